/*
 * Sets a randomly spread expiry time in Init and fires once game time has passed it.
 */
#include "enemies/TimerTrigger.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void TimerTrigger::describe(TypeBuilder<TimerTrigger>& t) {
    STIN_FIELDS(t, duration, plusOrMinusDuration, timerExpiration);
}
STIN_REGISTER_COMPONENT(TimerTrigger)

float timerExpirationAt(float now, float duration, float plusOrMinusDuration, float r1, float r2) {
    // At time 100 with duration 10, spread 2 and draws 0.75 and 0.25, this gives 100 + 10 + 1 =
    // 111.
    return now + duration + plusOrMinusDuration * (r1 - r2);
}

void TimerTrigger::Init(AIBehaviors&) {
    const float r1 = Random::value();
    const float r2 = Random::value();
    timerExpiration = timerExpirationAt(static_cast<float>(Time::time), duration, plusOrMinusDuration, r1, r2);
}

bool TimerTrigger::Evaluate(AIBehaviors&) { return DidTimeExpire(static_cast<float>(Time::time)); }

}  // namespace stin
