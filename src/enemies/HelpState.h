#pragma once
// Answering an ally's call: going to the point it called from, and on to the reached state once there.
#include "enemies/BaseState.h"

namespace stin {

class HelpState : public BaseState {
    STIN_COMPONENT(HelpState)
    static void describe(TypeBuilder<HelpState>& t);

    float withinHelpPointDistance = 1.0f;
    Vector3 helpPoint;  // written by the caller
    Ref<BaseState> helpPointReachedState;

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
};

}  // namespace stin
