/*
 * Compares the machine's health with healthThreshold. The two tests complement each other: at a
 * threshold of 50, a health of exactly 50 fires the low trigger and not the high one.
 */
#include "enemies/HealthTrigger.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void HealthTrigger::describe(TypeBuilder<HealthTrigger>& t) { STIN_FIELDS(t, healthThreshold); }
STIN_REGISTER_COMPONENT(HealthTrigger)
STIN_REGISTER_COMPONENT(HighHealthTrigger)
STIN_REGISTER_COMPONENT(LowHealthTrigger)

bool HighHealthTrigger::IsThresholdCrossed(AIBehaviors& fsm) { return fsm.health > healthThreshold; }
bool LowHealthTrigger::IsThresholdCrossed(AIBehaviors& fsm) { return fsm.health <= healthThreshold; }

}  // namespace stin
