/*
 * Steers the machine toward an object or a computed point, chosen by fleeMode. Init prepares the
 * squared threshold and the list of tagged objects, Action picks the destination, and Reason tests
 * for arrival at currentTarget. Only the two modes that head for an object write currentTarget;
 * the other two leave it untouched and just keep moving while it is empty.
 */
#include "enemies/FleeState.h"

#include "enemies/AIBehaviors.h"
#include "enemies/NearestTagged.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void FleeState::describe(TypeBuilder<FleeState>& t) {
    STIN_FIELDS(t, startFleeDistance, fleeMode, fleeTargetTag, fleeToTarget, fleeDirection, directionSeekDistance,
                currentTarget, fleeTargetReachedState, distanceToTargetThreshold, sqrDistanceToTargetThreshold,
                fleeToObjects);
}
STIN_REGISTER_COMPONENT(FleeState)

void FleeState::Init(AIBehaviors& fsm) {
    // Recomputed on each entry, so a changed distanceToTargetThreshold counts from the next one. A
    // threshold of 3 is stored as 9, to match the squared distance in Reason.
    sqrDistanceToTargetThreshold = distanceToTargetThreshold * distanceToTargetThreshold;
    fsm.PlayAudio();
    fleeToObjects.clear();
    for (GameObject* o : fsm.gameObject().world().findObjectsWithTag(fleeTargetTag)) fleeToObjects.emplace_back(o);
}

bool FleeState::Reason(AIBehaviors& fsm) {
    Transform* target = currentTarget.get();
    // Having no target counts as not arrived. The limit itself is still outside: with a threshold
    // of 1, a distance of exactly 1 keeps the state running.
    if (!target || (target->position() - fsm.transform().position()).sqrMagnitude() >= sqrDistanceToTargetThreshold)
        return true;
    fsm.ChangeActiveState(fleeTargetReachedState);
    return false;
}

void FleeState::Action(AIBehaviors& fsm) {
    const Vector3 here = fsm.transform().position();
    switch (fleeMode) {
    case FleeMode::NearestTaggedObject: {
        std::vector<GameObject*> candidates;
        for (const Ref<GameObject>& o : fleeToObjects)
            if (o) candidates.push_back(o.get());
        // Measured from the object that carries this state.
        GameObject* nearest = nearestTagged(candidates, transform().position());
        if (!nearest) return;
        currentTarget = &nearest->transform();
        fsm.MoveAgent(currentTarget.get(), movementSpeed, rotationSpeed);
        return;
    }
    case FleeMode::FixedTarget:
        if (!fleeToTarget) {
            Log::warning("Flee To Target isn't set for FleeState");
            return;
        }
        currentTarget = fleeToTarget;
        fsm.MoveAgent(currentTarget.get(), movementSpeed, rotationSpeed);
        return;
    case FleeMode::Direction:
        fsm.MoveAgent(here + fleeDirection * directionSeekDistance, movementSpeed, rotationSpeed);
        return;
    case FleeMode::AwayFromNearestPlayer:
        // With the player at (0, 0, 0), the enemy at (3, 0, 4) and directionSeekDistance 10, the
        // unit vector away is (0.6, 0, 0.8) and the destination (9, 0, 12).
        if (Transform* c = fsm.GetClosestPlayer(objectFinder->GetTransforms()))
            fsm.MoveAgent(here + (here - c->position()).normalized() * directionSeekDistance, movementSpeed,
                          rotationSpeed);
        return;
    }
}

}  // namespace stin
