#pragma once
// Fires in the frame in which a key went down (or up): a development aid on a keyboard.
#include "enemies/BaseTrigger.h"
#include "platform/core/Key.h"

namespace stin {

class KeyTrigger : public BaseTrigger {
    STIN_COMPONENT(KeyTrigger)
    static void describe(TypeBuilder<KeyTrigger>& t);

    Key keycode = Key::E;
};

class KeyDownTrigger final : public KeyTrigger {
    STIN_COMPONENT(KeyDownTrigger)
    bool Evaluate(AIBehaviors& fsm) override;
};

class KeyUpTrigger final : public KeyTrigger {
    STIN_COMPONENT(KeyUpTrigger)
    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
