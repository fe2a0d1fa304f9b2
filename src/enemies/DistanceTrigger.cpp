/*
 * Compares each listed player's distance with the threshold and combines the answers as Any or
 * All; the subclasses supply the comparison, the default mode and the answer for an empty list.
 */
#include "enemies/DistanceTrigger.h"

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void DistanceTrigger::describe(TypeBuilder<DistanceTrigger>& t) { STIN_FIELDS(t, distanceThreshold, negotiationMode); }
STIN_REGISTER_COMPONENT(DistanceTrigger)
STIN_REGISTER_COMPONENT(BeyondDistanceTrigger)
STIN_REGISTER_COMPONENT(WithinDistanceTrigger)

DistanceNegotiation DistanceTrigger::GetNegotiationMode() {
    return negotiationMode == DistanceNegotiation::Default ? GetDefaultNegotiationMode() : negotiationMode;
}

bool DistanceTrigger::Evaluate(AIBehaviors& fsm) {
    const auto& list = objectFinder->GetTransforms();
    if (list.empty()) return ResultForNoTaggedObjectsFound();
    const DistanceNegotiation mode = GetNegotiationMode();
    const Vector3 enemy = fsm.transform().position();
    // Both sides are squared, which spares a root: a threshold of 5 is compared as 25.
    const float threshold = distanceThreshold * distanceThreshold;
    bool anyPassed = false;
    for (const Ref<Transform>& t : list) {
        const bool passes = Compare((t->position() - enemy).sqrMagnitude(), threshold);
        if (mode == DistanceNegotiation::Any && passes) return true;
        if (mode == DistanceNegotiation::All && !passes) return false;
        anyPassed |= passes;
    }
    // Any gets here only if nobody passed, so false; All only if everybody did, so true.
    return anyPassed;
}

}  // namespace stin
