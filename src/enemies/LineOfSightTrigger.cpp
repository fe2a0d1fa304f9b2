/*
 * Leaves the whole sight test to the machine, handing it the player list and an optional
 * replacement for the eye transform; a non-null player means fire.
 */
#include "enemies/LineOfSightTrigger.h"

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void LineOfSightTrigger::describe(TypeBuilder<LineOfSightTrigger>& t) { STIN_FIELDS(t, sightTransformOverride); }
STIN_REGISTER_COMPONENT(LineOfSightTrigger)

bool LineOfSightTrigger::Evaluate(AIBehaviors& fsm) {
    return fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms(), true, sightTransformOverride) != nullptr;
}

}  // namespace stin
