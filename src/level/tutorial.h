#pragma once
// A hint trigger of the tutorials: the hero walking in shows the hint named after the trigger's object
// over the HUD, with the control it talks about shown and a second control blinking beside it. The same
// component on the options page, with a Checkbox, is the switch that turns every hint off ("tutorial" = 1);
// it shows its own parent only while hints are on, so the Checkbox belongs outside that parent.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class Text;
class Toggle;

class tutorial final : public Component {
    STIN_COMPONENT(tutorial)
    static void describe(TypeBuilder<tutorial>& t);

    void start() override;
    void onTriggerEnter(Collider& entering) override;

    // Each change of the hints switch.
    void UplneVypnout();
    // Clears the hint.
    void zrusit();
    // Stops the blinking.
    void zrusitInvoke();
    // The climb control was used: the keep-climbing hint hides its control once it has been armed.
    void splhani();
    void Repeating();
    void blikaniOff();

    Ref<Text> TypLabel;     // the hint; its first six children point at controls
    Ref<GameObject> Button;  // the control the hint is about
    Ref<GameObject> Button2;  // blinks (animator bool "Blikat") while Button shows
    bool okno = false;
    bool okno2 = false;
    bool vypnout = false;
    Ref<Toggle> Checkbox;
    bool on = false;

    static constexpr int kPointers = 6;

private:
    void hideLabel();
    void hidePointers();
    void setBlinking(bool blink);
};

}  // namespace stin
