#pragma once
// A volume that stops the blinking of a group of highlighted controls when the hero walks in, once. With
// hints switched off it is gone from the start, so the controls it would stop never blink through it.
#include "platform/core/Component.h"

namespace stin {

class HideTrigger final : public Component {
    STIN_COMPONENT(HideTrigger)
    static void describe(TypeBuilder<HideTrigger>& t);

    void awake() override;
    void onTriggerEnter(Collider& other) override;

    Ref<Transform> Tutorial;  // its children's animators play "stop"
};

}  // namespace stin
