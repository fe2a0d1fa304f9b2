#pragma once
// A label that shows a slider's value as a percentage: its slider's change handler calls
// SetSliderValue, and 0.125 reads "12 %" (whole percents, halves to even).
#include <string>

#include "platform/core/Component.h"

namespace stin {

class Text;

class ProcentaSlider final : public Component {
    STIN_COMPONENT(ProcentaSlider)
    static void describe(TypeBuilder<ProcentaSlider>& t);

    void SetSliderValue(float sliderValue);
    static std::string percentText(float sliderValue);

    Ref<Text> textComponent;
};

}  // namespace stin
