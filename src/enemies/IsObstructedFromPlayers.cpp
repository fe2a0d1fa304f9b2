#include "enemies/IsObstructedFromPlayers.h"

#include <algorithm>
#include <cmath>

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace stin {

void IsObstructedFromPlayers::describe(TypeBuilder<IsObstructedFromPlayers>& t) {
    STIN_FIELDS(t, maximumCheckDistance);
}
STIN_REGISTER_COMPONENT(IsObstructedFromPlayers)

namespace {

// A player's position is at its feet, on the floor: the line stops this short of it, so that the floor
// under the player is not taken for something in between.
constexpr float kShortOfFeet = 0.05f;

}  // namespace

bool IsObstructedFromPlayers::Evaluate(AIBehaviors& fsm) {
    const Vector3 eye = fsm.GetSightPosition(fsm.sightTransform);
    const float limit = maximumCheckDistance * maximumCheckDistance;
    for (const Ref<Transform>& p : objectFinder->GetTransforms()) {
        if (!p) continue;
        const Vector3 toPlayer = p->position() - eye;
        const float d2 = toPlayer.sqrMagnitude();
        if (d2 >= limit) continue;
        const float length = std::max(0.0f, std::sqrt(d2) - kShortOfFeet);
        if (!Physics::raycast(eye, toPlayer.normalized(), length, fsm.raycastLayers)) return false;
    }
    return true;
}

}  // namespace stin
