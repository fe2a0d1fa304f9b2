#pragma once
// Following the closest player in sight, or going to where one was last seen; chasing at chaseSpeed
// once it comes within startChaseDistance, until it is beyond breakChaseDistance.
#include "enemies/BaseState.h"

namespace stin {

enum class FollowMode : int { Normal = 0, Chase = 1 };

class FollowState : public BaseState {
    STIN_COMPONENT(FollowState)
    static void describe(TypeBuilder<FollowState>& t);

    Ref<Transform> targetToFollow;   // no effect
    float chaseSpeed = 1.0f;
    float startChaseDistance = 10.0f;
    float breakChaseDistance = 20.0f;
    float chaseDuration = 10.0f;     // no effect
    bool horizontalMove = true;      // no effect
    bool verticalMove = false;       // no effect
    bool stopWhenTargetReached = true;  // no effect
    float passingDistance = 10.0f;   // no effect
    Ref<Transform> lastSightedPlayer;
    Vector3 lastSightedPlayerLocation;
    FollowMode curFollowMode = FollowMode::Normal;

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
};

}  // namespace stin
