/*
 * Connects a collider component to the physics world. onEnable() hands it to the active world and
 * onDisable() takes it out; in between, m_record is the link that shows it is registered. Shape
 * setters here and in the derived classes end in changed(), which marks that record for a rebuild.
 * Friction, bounciness and the combine modes skip this step.
 */
#include "platform/physics/Collider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace stin {

void Collider::describe(TypeBuilder<Collider>& t) {
    t.property<Vector3>("center", [](const Collider& c) { return c.center(); },
                        [](Collider& c, Vector3 v) { c.setCenter(v); }, true);
    t.property<bool>("isTrigger", [](const Collider& c) { return c.isTrigger(); },
                     [](Collider& c, bool v) { c.setIsTrigger(v); }, true);
    t.property<float>("friction", [](const Collider& c) { return c.friction(); },
                      [](Collider& c, float v) { c.setFriction(v); }, true);
    t.property<float>("bounciness", [](const Collider& c) { return c.bounciness(); },
                      [](Collider& c, float v) { c.setBounciness(v); }, true);
    t.property<PhysicMaterialCombine>("frictionCombine", [](const Collider& c) { return c.frictionCombine(); },
                                      [](Collider& c, PhysicMaterialCombine v) { c.setFrictionCombine(v); }, true);
    t.property<PhysicMaterialCombine>("bounceCombine", [](const Collider& c) { return c.bounceCombine(); },
                                      [](Collider& c, PhysicMaterialCombine v) { c.setBounceCombine(v); }, true);
    t.range("center", PhysicsLimits::kOffset);
    // Friction has no upper bound, while bounciness stops at 1.
    t.range("friction", FieldRange::atLeast(0));
    t.range("bounciness", FieldRange::between(0, 1));
    for (const char* f : {"frictionCombine", "bounceCombine"})
        t.range(f, FieldRange::of(PhysicMaterialCombine::Average, PhysicMaterialCombine::Maximum));
}
STIN_REGISTER_COMPONENT(Collider)

Collider::~Collider() {
    // Normally gone with onDisable; a collider torn down without it leaves silently.
    if (m_record) PhysicsWorldImpl::active()->remove(*this, false);
}

void Collider::changed() {
    // Without a record there is nothing to mark; the new value just stays in the member.
    if (m_record) PhysicsWorldImpl::active()->markDirty(*m_record);
}

void Collider::setCenter(const Vector3& c) {
    m_center = c;
    changed();
}

void Collider::setIsTrigger(bool on) {
    // Setting the same value again must not cost a rebuild.
    if (m_isTrigger == on) return;
    m_isTrigger = on;
    changed();
}

// Materials are read as contacts are made; nothing needs rebuilding.
void Collider::setFriction(float f) { m_friction = f; }
void Collider::setBounciness(float b) { m_bounciness = b; }

// The collider stores no body pointer of its own; each call asks the physics world code.
Rigidbody* Collider::attachedRigidbody() const { return PhysicsWorldImpl::bodyAbove(*this); }

void Collider::onEnable() {
    // With no active physics world the collider stays unregistered, and the m_record checks turn
    // later calls into no-ops.
    if (PhysicsWorldImpl* w = PhysicsWorldImpl::active()) w->add(*this);
}

void Collider::onDisable() {
    // Passes true where the destructor passes false: only the destructor's removal is the silent
    // one.
    if (m_record) PhysicsWorldImpl::active()->remove(*this, true);
}

}  // namespace stin
