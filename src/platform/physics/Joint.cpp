/*
 * Keeps a joint component in step with the physics world. Enabling adds it to the active world,
 * and disabling or destroying it takes it out again. Setters store the value first and then mark
 * the joint's record dirty; while m_record is null they only store it.
 */
#include "platform/physics/Joint.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

void Joint::describe(TypeBuilder<Joint>& t) {
    t.property<Ref<Rigidbody>>("connectedBody", [](const Joint& j) { return Ref<Rigidbody>(j.connectedBody()); },
                               [](Joint& j, Ref<Rigidbody> v) { j.setConnectedBody(v.get()); }, true);
    t.property<Vector3>("anchor", [](const Joint& j) { return j.anchor(); },
                        [](Joint& j, Vector3 v) { j.setAnchor(v); }, true);
    t.property<Vector3>("axis", [](const Joint& j) { return j.axis(); }, [](Joint& j, Vector3 v) { j.setAxis(v); },
                        true);
    t.property<bool>("enableCollision", [](const Joint& j) { return j.enableCollision(); },
                     [](Joint& j, bool v) { j.setEnableCollision(v); }, true);
    t.range("anchor", PhysicsLimits::kOffset);
}
STIN_REGISTER_COMPONENT(Joint)

Joint::~Joint() {
    // A set m_record implies an active world, so active() is used without a null check here, in
    // changed() and in onDisable().
    if (m_record) PhysicsWorldImpl::active()->remove(*this);
}

void Joint::changed(bool restPose) {
    if (m_record) PhysicsWorldImpl::active()->markDirty(*m_record, restPose);
}

Rigidbody* Joint::connectedBody() const { return m_connectedBody.get(); }

void Joint::setConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    changed(true);
}

void Joint::setAnchor(const Vector3& a) {
    m_anchor = a;
    changed(true);
}

void Joint::setAxis(const Vector3& a) {
    m_axis = a;
    changed(true);
}

// Passes false because this switch does not move the anchor, axis or bodies, so the rest pose
// stands.
void Joint::setEnableCollision(bool on) {
    m_enableCollision = on;
    changed(false);
}

void Joint::onEnable() {
    // With no active world the joint is simply not added, and m_record stays as it was.
    if (PhysicsWorldImpl* w = PhysicsWorldImpl::active()) w->add(*this);
}

void Joint::onDisable() {
    if (m_record) PhysicsWorldImpl::active()->remove(*this);
}

}  // namespace stin
