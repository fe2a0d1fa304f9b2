#include "level/ProcentaSlider.h"

#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace stin {

void ProcentaSlider::describe(TypeBuilder<ProcentaSlider>& t) {
    STIN_FIELDS(t, textComponent);
    t.op("SetSliderValue", &ProcentaSlider::SetSliderValue);
}

std::string ProcentaSlider::percentText(float sliderValue) {
    // The default rounding mode takes halves to the even neighbour.
    const float percent = std::nearbyint(sliderValue * 100.0f);
    // Whole numbers print without a fraction; no "-0" for a value just below zero.
    return std::to_string(static_cast<long long>(percent)) + " %";
}

void ProcentaSlider::SetSliderValue(float sliderValue) {
    if (Text* label = textComponent) label->text = percentText(sliderValue);
}

STIN_REGISTER_COMPONENT(ProcentaSlider)

}  // namespace stin
