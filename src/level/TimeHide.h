#pragma once
// A notice that hides itself after Timed seconds. Shown over a paused game it runs time at normal speed
// meanwhile, so that it can count, and then leaves the game almost (not exactly) stopped.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace stin {

class TimeHide final : public Component {
    STIN_COMPONENT(TimeHide)
    static void describe(TypeBuilder<TimeHide>& t);

    void onEnable() override;
    void Hide();
    Routine RemoveAfterSeconds(float seconds);

    float Timed = 3.0f;
    bool Pause = false;  // this notice switched a paused game to running time
};

}  // namespace stin
