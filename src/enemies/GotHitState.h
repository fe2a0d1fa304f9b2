#pragma once
// The state a hit sends the enemy to (through the machine's GotHit), unless it is dead. Its cooldown
// keeps further hits from entering it again while it runs; they still cost health.
#include "enemies/CooldownableState.h"

namespace stin {

class GotHitState : public CooldownableState {
    STIN_COMPONENT(GotHitState)
    static void describe(TypeBuilder<GotHitState>& t);

    bool hitMovesPosition = true;    // no effect
    float movePositionAmount = 1.0f; // no effect

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
    // False while the machine's current state is a DeadState or derives from one.
    virtual bool CanGetHit(AIBehaviors& fsm);
};

}  // namespace stin
