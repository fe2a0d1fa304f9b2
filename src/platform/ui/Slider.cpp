#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/UiCalls.h"

namespace stin {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.inherit<Selectable>();
    t.field("minValue", &Slider::minValue);
    t.field("maxValue", &Slider::maxValue);
    t.field("wholeNumbers", &Slider::wholeNumbers);
    t.property<float>("value", [](const Slider& s) { return s.m_value; }, [](Slider& s, float v) { s.setValueWithoutNotify(v); },
                      true);
    t.field("backgroundColor", &Slider::backgroundColor);
    t.field("fillColor", &Slider::fillColor);
    t.field("handleColor", &Slider::handleColor);
    t.field("showHandle", &Slider::showHandle);
    describeUiCalls(t, "onValueChanged", &Slider::onValueChangedTargets, &Slider::onValueChangedOps,
                    &Slider::onValueChangedArgs);
}
STIN_REGISTER_COMPONENT(Slider)

float Slider::constrain(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    v = constrain(v);
    if (v == m_value) return;
    m_value = v;
    runUiCalls(*this, "onValueChanged", onValueChangedTargets, onValueChangedOps, onValueChangedArgs, m_value);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : Mathf::clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::onDrag(const Vector2& at, const Rect& rect) {
    if (rect.width <= 0.0f) return;
    setNormalizedValue(Mathf::clamp01((at.x - rect.x) / rect.width));
}

}  // namespace stin
