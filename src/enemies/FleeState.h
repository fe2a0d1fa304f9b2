#pragma once
// Running: to the nearest tagged object, to a fixed target, in a direction, or away from the nearest
// player; on to the reached state once at a target.
#include <string>
#include <vector>

#include "enemies/BaseState.h"

namespace stin {

enum class FleeMode : int { NearestTaggedObject = 0, FixedTarget = 1, Direction = 2, AwayFromNearestPlayer = 3 };

class FleeState : public BaseState {
    STIN_COMPONENT(FleeState)
    static void describe(TypeBuilder<FleeState>& t);

    float startFleeDistance = 5.0f;  // no effect
    FleeMode fleeMode = FleeMode::AwayFromNearestPlayer;
    std::string fleeTargetTag = "Untagged";
    Ref<Transform> fleeToTarget;
    Vector3 fleeDirection;
    float directionSeekDistance = 1.0f;
    Ref<Transform> currentTarget;
    Ref<BaseState> fleeTargetReachedState;
    float distanceToTargetThreshold = 1.0f;
    float sqrDistanceToTargetThreshold = 0.0f;
    std::vector<Ref<GameObject>> fleeToObjects;  // found on entry

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
};

}  // namespace stin
