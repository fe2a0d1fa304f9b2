/*
 * Keeps a destination for the machine: the player's Transform while one is in sight, otherwise the
 * last recorded position. Reason refreshes the sighting and the follow mode, and Action turns them
 * into a speed and a move; Reason itself never leaves the state.
 */
#include "enemies/FollowState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void FollowState::describe(TypeBuilder<FollowState>& t) {
    STIN_FIELDS(t, targetToFollow, chaseSpeed, startChaseDistance, breakChaseDistance, chaseDuration, horizontalMove,
                verticalMove, stopWhenTargetReached, passingDistance, lastSightedPlayer, lastSightedPlayerLocation,
                curFollowMode);
}
STIN_REGISTER_COMPONENT(FollowState)

void FollowState::Init(AIBehaviors& fsm) {
    fsm.PlayAudio();
    // Until a first sighting the destination is the spot where the state was entered.
    lastSightedPlayerLocation = fsm.transform().position();
}

bool FollowState::Reason(AIBehaviors& fsm) {
    // Compared with squared limits below. With the default distances, a player at 9 starts the
    // chase, at 15 leaves it as it was, and at 21 ends it.
    float d2 = 0.0f;
    Transform* seen = fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms(), d2, false, nullptr);
    if (!seen) {
        // The last position and the mode are kept, so an enemy that was chasing goes on to that
        // spot at chaseSpeed.
        lastSightedPlayer = nullptr;
        return true;
    }
    // Between the two distances the mode stays as it was.
    if (d2 > breakChaseDistance * breakChaseDistance)
        curFollowMode = FollowMode::Normal;
    else if (d2 < startChaseDistance * startChaseDistance)
        curFollowMode = FollowMode::Chase;
    lastSightedPlayer = seen;
    lastSightedPlayerLocation = seen->position();
    return true;
}

void FollowState::Action(AIBehaviors& fsm) {
    const float speed = curFollowMode == FollowMode::Chase ? chaseSpeed : movementSpeed;
    if (Transform* p = lastSightedPlayer.get())
        fsm.MoveAgent(p, speed, rotationSpeed);
    else
        fsm.MoveAgent(lastSightedPlayerLocation, speed, rotationSpeed);
}

}  // namespace stin
