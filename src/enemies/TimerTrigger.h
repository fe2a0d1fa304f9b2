#pragma once
// Fires once its time is up: duration after its owner's entry (a global one: after the last state
// change), spread by up to plusOrMinusDuration either way, more often near the middle.
#include "enemies/BaseTrigger.h"

namespace stin {

class TimerTrigger final : public BaseTrigger {
    STIN_COMPONENT(TimerTrigger)
    static void describe(TypeBuilder<TimerTrigger>& t);

    float duration = 1.0f;
    float plusOrMinusDuration = 0.0f;
    float timerExpiration = 0.0f;  // game time

    void Init(AIBehaviors& fsm) override;
    bool Evaluate(AIBehaviors& fsm) override;
    bool CanInvertResult() override { return false; }
    void ResetTimer(float currentTime, float newDuration) { timerExpiration = currentTime + newDuration; }
    bool DidTimeExpire(float currentTime) const { return timerExpiration < currentTime; }
};

// The expiration for random values r1, r2 in [0, 1]: a triangular spread around the duration.
float timerExpirationAt(float now, float duration, float plusOrMinusDuration, float r1, float r2);

}  // namespace stin
