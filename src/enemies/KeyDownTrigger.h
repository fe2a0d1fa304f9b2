#pragma once
// Fires in the frame in which the key went down: a development aid on a keyboard.
#include "enemies/BaseTrigger.h"
#include "platform/core/Key.h"

namespace stin {

class KeyDownTrigger final : public BaseTrigger {
    STIN_COMPONENT(KeyDownTrigger)
    static void describe(TypeBuilder<KeyDownTrigger>& t);

    Key keycode = Key::E;

    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
