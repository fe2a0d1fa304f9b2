/*
 * Notes in a suspended routine's promise when it may go on; resuming it is left to whoever holds
 * the handle.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace stin {

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = Time::time + seconds;
    // Even wait(0) lasts until the next frame: begun in frame 10, it sets 11.
    h.promise().minFrame = Time::frameCount + 1;
    h.promise().waitsTime = true;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().resumeAt = Time::time;
    h.promise().minFrame = Time::frameCount + 1;
    h.promise().waitsTime = false;
}

}  // namespace stin
