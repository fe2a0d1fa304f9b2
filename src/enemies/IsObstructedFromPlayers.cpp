#include "enemies/IsObstructedFromPlayers.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace stin {

void IsObstructedFromPlayers::describe(TypeBuilder<IsObstructedFromPlayers>& t) {
    STIN_FIELDS(t, maximumCheckDistance);
}
STIN_REGISTER_COMPONENT(IsObstructedFromPlayers)

bool IsObstructedFromPlayers::Evaluate(AIBehaviors& fsm) {
    const Vector3 eye = fsm.GetSightPosition(fsm.sightTransform);
    const float limit = maximumCheckDistance * maximumCheckDistance;
    for (const Ref<Transform>& p : objectFinder->GetTransforms()) {
        if (!p) continue;
        const Vector3 toPlayer = p->position() - eye;
        const float d2 = toPlayer.sqrMagnitude();
        if (d2 >= limit) continue;
        if (!Physics::raycast(eye, toPlayer.normalized(), std::sqrt(d2), fsm.raycastLayers)) return false;
    }
    return true;
}

}  // namespace stin
