/*
 * Runs a wait on game time. A tick without a player in sight sets the deadline, later ones compare
 * against it, and a sighting clears timerStarted so that the next loss sets a new one.
 */
#include "enemies/NoPlayerInSightTrigger.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void NoPlayerInSightTrigger::describe(TypeBuilder<NoPlayerInSightTrigger>& t) {
    STIN_FIELDS(t, triggerAfterTime, triggerTime, timerStarted);
}
STIN_REGISTER_COMPONENT(NoPlayerInSightTrigger)

bool NoPlayerInSightTrigger::Evaluate(AIBehaviors& fsm) {
    const float now = static_cast<float>(Time::time);
    if (fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms())) {
        timerStarted = false;
        return false;
    }
    if (!timerStarted) {
        triggerTime = now + triggerAfterTime;
        timerStarted = true;
        // Even with a wait of 0 it cannot fire on the tick that starts the timer.
        return false;
    }
    return now > triggerTime;
}

}  // namespace stin
