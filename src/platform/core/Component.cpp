/*
 * Passes a component's timers, routines and on/off changes to the World its object belongs to, and
 * finds operations by name through its type. The world is reached through m_gameObject, so the
 * component must be attached to an object first.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace stin {

Component::~Component() = default;

void Component::setEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    World& w = m_gameObject->world();
    // The new flag is kept, but no change of running state is asked for while hooks are held or
    // before awake.
    if (w.hooksHeld() || !m_awoken) return;
    w.setRunning(*this, on && m_gameObject->activeInHierarchy());
}

void Component::invoke(std::string_view op, float delay) { m_gameObject->world().addInvoke(*this, op, delay, -1.0); }
void Component::invokeRepeating(std::string_view op, float delay, float every) {
    m_gameObject->world().addInvoke(*this, op, delay, every);
}
void Component::cancelInvoke(std::string_view op) { m_gameObject->world().cancelInvokes(*this, op, false); }
void Component::cancelInvoke() { m_gameObject->world().cancelInvokes(*this, {}, true); }
bool Component::isInvoking(std::string_view op) const { return m_gameObject->world().invoking(*this, op, false); }
bool Component::isInvoking() const { return m_gameObject->world().invoking(*this, {}, true); }

// release() gives the routine up to the world.
void Component::startRoutine(Routine routine) { m_gameObject->world().addRoutine(*this, routine.release()); }
void Component::stopAllRoutines() { m_gameObject->world().stopRoutines(*this); }

bool Component::call(std::string_view op, const Arg& arg) {
    const OpInfo* info = type().op(op);
    if (!info) return false;
    info->call(*this, arg);
    return true;
}

}  // namespace stin
