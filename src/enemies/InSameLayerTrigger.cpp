/*
 * Compares layer numbers for equality, with no distance or sight test, and stops at the first
 * match. Null entries are skipped, so an empty list gives false.
 */
#include "enemies/InSameLayerTrigger.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

STIN_REGISTER_COMPONENT(InSameLayerTrigger)

bool InSameLayerTrigger::Evaluate(AIBehaviors& fsm) {
    const int layer = fsm.gameObject().layer();
    for (const Ref<Transform>& p : objectFinder->GetTransforms())
        if (p && p->gameObject().layer() == layer) return true;
    return false;
}

}  // namespace stin
