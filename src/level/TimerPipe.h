#pragma once
// A countdown shown on an objective marker: the marker's timer counts m_Duration down in game time,
// its text turns red from m_CriticalTime left on, and the marker is removed once the time has run out.
#include "platform/core/Component.h"

namespace stin {

class ObjectiveMarker;

class TimerPipe final : public Component {
    STIN_COMPONENT(TimerPipe)
    static void describe(TypeBuilder<TimerPipe>& t);

    void start() override;
    void update() override;

    float m_Duration = 120.0f;
    float m_CriticalTime = 10.0f;
    Ref<ObjectiveMarker> m_Waypoint;
    float m_TimeLeft = -1.0f;
};

}  // namespace stin
