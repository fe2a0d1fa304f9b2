/*
 * Passes the active state and the marker from one checkpoint to the next when its trigger is
 * entered.
 */
#include "level/Checkpoint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/ObjectiveMarker.h"

namespace stin {

void Checkpoint::describe(TypeBuilder<Checkpoint>& t) {
    STIN_FIELDS(t, m_Waypoint, m_NextCheckpoint, m_StartEnabled);
    t.op("Enable", &Checkpoint::Enable);
}

void Checkpoint::start() {
    Enable(m_StartEnabled);
    gameObject().setActive(m_StartEnabled);
}

void Checkpoint::Enable(bool value) {
    // Without a marker this does nothing, so a checkpoint can work unmarked.
    if (ObjectiveMarker* marker = m_Waypoint) value ? marker->show() : marker->hide();
}

void Checkpoint::onTriggerEnter(Collider&) {
    // The last link has no next, so the chain ends with this one going inactive.
    if (Checkpoint* next = m_NextCheckpoint) {
        next->Enable(true);
        next->gameObject().setActive(true);
    }
    Enable(false);
    gameObject().setActive(false);
}

STIN_REGISTER_COMPONENT(Checkpoint)

}  // namespace stin
