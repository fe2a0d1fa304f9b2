/*
 * Counts m_TimeLeft down each frame and shows it on the marker, whose object is destroyed once the
 * time is below zero.
 */
#include "level/TimerPipe.h"

#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/ObjectiveMarker.h"

namespace stin {

void TimerPipe::describe(TypeBuilder<TimerPipe>& t) {
    STIN_FIELDS(t, m_Duration, m_CriticalTime, m_Waypoint, m_TimeLeft);
}

void TimerPipe::start() { m_TimeLeft = m_Duration; }

void TimerPipe::update() {
    ObjectiveMarker* marker = m_Waypoint;
    // Tested before the subtraction: with 0.01 left, a frame of 0.02 shows -0.01 and the next one
    // removes the marker.
    if (m_TimeLeft < 0.0f) {
        if (marker) World::current().destroy(&marker->gameObject());
        return;
    }
    m_TimeLeft -= Time::deltaTime;
    if (!marker) return;
    marker->setTimer(m_TimeLeft);
    if (m_TimeLeft <= m_CriticalTime) marker->setTextColor({1.0f, 0.0f, 0.0f, 1.0f});
}

STIN_REGISTER_COMPONENT(TimerPipe)

}  // namespace stin
