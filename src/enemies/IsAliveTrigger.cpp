/*
 * Reads the machine's health afresh on each evaluation and keeps no state; exactly 0 no longer
 * counts as alive.
 */
#include "enemies/IsAliveTrigger.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

STIN_REGISTER_COMPONENT(IsAliveTrigger)

bool IsAliveTrigger::Evaluate(AIBehaviors& fsm) { return fsm.health > 0.0f; }

}  // namespace stin
