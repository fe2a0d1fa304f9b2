/*
 * Runs a routine from onEnable that switches the object off after a wait; Hide does it early.
 * Pause tells the routine that onEnable raised the time scale.
 */
#include "level/TimeHide.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {
// A threshold instead of zero, so that the 0.0001 left by an earlier notice also counts as paused.
constexpr float kPausedBelow = 0.1f;
constexpr float kAlmostStopped = 0.0001f;
}  // namespace

void TimeHide::describe(TypeBuilder<TimeHide>& t) {
    STIN_FIELDS(t, Timed, Pause);
    t.op("Hide", &TimeHide::Hide);
}

void TimeHide::onEnable() {
    if (Time::timeScale < kPausedBelow) {
        Pause = true;
        Time::timeScale = 1.0f;
    }
    startRoutine(RemoveAfterSeconds(Timed));
}

Routine TimeHide::RemoveAfterSeconds(float seconds) {
    co_await wait(seconds);
    if (Pause) {
        Pause = false;
        Time::timeScale = kAlmostStopped;
    }
    // Last: deactivating ends this routine.
    gameObject().setActive(false);
}

void TimeHide::Hide() {
    stopAllRoutines();
    gameObject().setActive(false);
}

STIN_REGISTER_COMPONENT(TimeHide)

}  // namespace stin
