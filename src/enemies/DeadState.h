#pragma once
// The end: the enemy stops where it stands and, with destroyAfterTime above 0, is removed that many
// seconds later. Hits have no effect while it is current.
#include "enemies/BaseState.h"

namespace stin {

class DeadState : public BaseState {
    STIN_COMPONENT(DeadState)
    static void describe(TypeBuilder<DeadState>& t);

    float destroyAfterTime = 0.0f;
    bool destroyThis = false;
    float destroyTime = 0.0f;

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
};

}  // namespace stin
