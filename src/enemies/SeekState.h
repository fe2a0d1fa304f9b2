#pragma once
// Going to a tagged item (the nearest when it has none yet), and on to the reached state once there.
#include <string>

#include "enemies/BaseState.h"

namespace stin {

class SeekState : public BaseState {
    STIN_COMPONENT(SeekState)
    static void describe(TypeBuilder<SeekState>& t);

    bool specifySeekTarget = false;
    std::string seekItemsWithTag = "Untagged";
    Ref<Transform> seekTarget;  // kept across entries
    Ref<BaseState> seekTargetReachedState;
    float distanceToTargetThreshold = 0.25f;
    float sqrDistanceToTargetThreshold = 0.0f;
    bool destroyTargetWhenReached = false;

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
};

}  // namespace stin
