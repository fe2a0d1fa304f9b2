#pragma once
// Fires once no listed player has been in sight for triggerAfterTime seconds. The wait survives state
// changes: a single tick with a player in sight starts it again.
#include "enemies/BaseTrigger.h"

namespace stin {

class NoPlayerInSightTrigger final : public BaseTrigger {
    STIN_COMPONENT(NoPlayerInSightTrigger)
    static void describe(TypeBuilder<NoPlayerInSightTrigger>& t);

    float triggerAfterTime = 0.0f;
    float triggerTime = 0.0f;  // game time after which it fires
    bool timerStarted = false;

    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
