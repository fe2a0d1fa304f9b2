/*
 * Finds a target by tag when it holds none, walks to it in Action, and lets Reason switch state on
 * arrival.
 */
#include "enemies/SeekState.h"

#include "enemies/AIBehaviors.h"
#include "enemies/NearestTagged.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void SeekState::describe(TypeBuilder<SeekState>& t) {
    STIN_FIELDS(t, specifySeekTarget, seekItemsWithTag, seekTarget, seekTargetReachedState, distanceToTargetThreshold,
                sqrDistanceToTargetThreshold, destroyTargetWhenReached);
}
STIN_REGISTER_COMPONENT(SeekState)

void SeekState::Init(AIBehaviors& fsm) {
    // Squared once per entry, so a threshold changed during the state counts from the next Init;
    // 0.25 becomes 0.0625.
    sqrDistanceToTargetThreshold = distanceToTargetThreshold * distanceToTargetThreshold;
    fsm.PlayAudio();
}

bool SeekState::Reason(AIBehaviors& fsm) {
    Transform* target = seekTarget.get();
    const Vector3 here = fsm.transform().position();
    // Also taken when the earlier target was destroyed. Arrival is not tested until the next call,
    // and finding nothing just means searching again then.
    if (!target) {
        GameObject* nearest = nearestTagged(fsm.gameObject().world().findObjectsWithTag(seekItemsWithTag), here);
        seekTarget = nearest ? &nearest->transform() : nullptr;
        return true;
    }
    if ((target->position() - here).sqrMagnitude() >= sqrDistanceToTargetThreshold) return true;
    if (destroyTargetWhenReached) fsm.gameObject().world().destroy(&target->gameObject());
    fsm.ChangeActiveState(seekTargetReachedState);
    return false;
}

void SeekState::Action(AIBehaviors& fsm) {
    if (Transform* target = seekTarget.get()) fsm.MoveAgent(target, movementSpeed, rotationSpeed);
}

}  // namespace stin
