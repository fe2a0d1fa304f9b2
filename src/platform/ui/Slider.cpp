/*
 * Keeps a value inside its limits and reports its changes. A pointer position becomes a fraction,
 * then a value, which setValue constrains and compares before it runs the scene's calls.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiCalls.h"

namespace stin {

void Slider::describe(TypeBuilder<Slider>& t) {
    // The setter of value constrains against the limits held at that moment, so a value set before
    // its limits is clamped to the old ones.
    STIN_FIELDS(t, minValue, maxValue, wholeNumbers);
    t.property<float>("value", [](const Slider& s) { return s.m_value; }, [](Slider& s, float v) { s.setValueWithoutNotify(v); },
                      true);
    STIN_FIELDS(t, backgroundColor, fillColor, handleColor, showHandle);
    describeUiCalls(t, "onValueChanged", &Slider::onValueChangedTargets, &Slider::onValueChangedOps,
                    &Slider::onValueChangedArgs);
}
STIN_REGISTER_COMPONENT(Slider)

float Slider::constrain(float v) const {
    // The limits may be given in reverse, and the clamp needs them in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = constrain(v);
    // Compared after constraining, so dragging on past an end calls nothing.
    if (v == m_value) return;
    m_value = v;
    runUiCalls(*this, "onValueChanged", onValueChangedTargets, onValueChangedOps, onValueChangedArgs, m_value);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : Mathf::clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::onDrag(const Vector2& at, const Rect& rect) {
    if (rect.width <= 0.0f) return;
    // A press at x 150 on a slider starting at 100 and 200 wide gives 0.25.
    setNormalizedValue(Mathf::clamp01((at.x - rect.x) / rect.width));
}

}  // namespace stin
