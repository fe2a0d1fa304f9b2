#pragma once
// Standing still; turning toward the closest player when rotatesTowardTarget is set.
#include "enemies/BaseState.h"

namespace stin {

class IdleState : public BaseState {
    STIN_COMPONENT(IdleState)
    static void describe(TypeBuilder<IdleState>& t);

    bool rotatesTowardTarget = false;
    Ref<GameObject> targetRotationObject;  // made on every entry, one unit ahead, removed on exit

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors& fsm) override;
    bool RotatesTowardTarget() override { return rotatesTowardTarget; }
};

}  // namespace stin
