#pragma once
// Fires in the frame in which the key went up: a development aid on a keyboard.
#include "enemies/BaseTrigger.h"
#include "platform/core/Key.h"

namespace stin {

class KeyUpTrigger final : public BaseTrigger {
    STIN_COMPONENT(KeyUpTrigger)
    static void describe(TypeBuilder<KeyUpTrigger>& t);

    Key keycode = Key::E;

    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
