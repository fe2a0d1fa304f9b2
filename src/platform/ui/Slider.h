#pragma once
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"

namespace stin {

// A value between minValue and maxValue set by pressing and dragging along it from left to right.
// Every change of the value, by the pointer or by setValue, calls onValueChanged with the new value.
class Slider final : public Selectable {
    STIN_COMPONENT(Slider)
public:
    static void describe(TypeBuilder<Slider>& t);

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Color backgroundColor{0.2f, 0.2f, 0.2f, 0.8f};
    Color fillColor{0.9f, 0.9f, 0.9f, 1.0f};
    Color handleColor = Color::white();
    bool showHandle = true;  // off for bars that only show a value (loading, experience)

    std::vector<Ref<GameObject>> onValueChangedTargets;
    std::vector<std::string> onValueChangedOps;
    std::vector<std::string> onValueChangedArgs;

    float value() const { return m_value; }
    void setValue(float v);
    void setValueWithoutNotify(float v) { m_value = constrain(v); }
    // 0..1 along the slider.
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

protected:
    void onPress(const Vector2& at, const Rect& rect) override { onDrag(at, rect); }
    void onDrag(const Vector2& at, const Rect& rect) override;

private:
    float constrain(float v) const;
    float m_value = 0.0f;
};

}  // namespace stin
