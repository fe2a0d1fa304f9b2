/*
 * Keeps a body's settings and passes them on to its record in the physics world, which holds the
 * Bullet body. Settings that shape the Bullet body mark the record dirty for the next flush, while
 * drag and gravity are only stored. Velocities go straight to the Bullet body, and forces add up
 * in the record for the coming step. The record pointer tells whether the body is registered:
 * without it, velocities read as zero, and pushes and velocity changes are dropped rather than
 * kept for later.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsLimits.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace stin {

namespace {
constexpr FieldRange kNotNegative = FieldRange::atLeast(0);

// Bad numbers from scenes or game code are refused with one line; the body keeps its old value.
bool accept(const Rigidbody& r, const char* field, float v, const FieldRange& range) {
    // Finiteness is tested apart from the range, so infinity is refused even where the range has
    // only a lower bound.
    if (std::isfinite(v) && range.contains(v)) return true;
    Log::error("Rigidbody on \"" + r.gameObject().name() + "\": " + field + " must be a number " + range.text() + ", not " +
               std::to_string(v) + "; kept as it was");
    return false;
}
}  // namespace

// The setters given here are the same ones game code calls, so values from scenes meet the same
// checks and mark the record in the same way. A null setter goes with values that are only
// computed.
void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.property<float>("mass", [](const Rigidbody& r) { return r.mass(); }, [](Rigidbody& r, float v) { r.setMass(v); },
                      true);
    t.property<float>("drag", [](const Rigidbody& r) { return r.drag(); }, [](Rigidbody& r, float v) { r.setDrag(v); },
                      true);
    t.property<float>("angularDrag", [](const Rigidbody& r) { return r.angularDrag(); },
                      [](Rigidbody& r, float v) { r.setAngularDrag(v); }, true);
    t.property<bool>("useGravity", [](const Rigidbody& r) { return r.useGravity(); },
                     [](Rigidbody& r, bool v) { r.setUseGravity(v); }, true);
    t.property<bool>("isKinematic", [](const Rigidbody& r) { return r.isKinematic(); },
                     [](Rigidbody& r, bool v) { r.setIsKinematic(v); }, true);
    t.property<bool>("freezeRotation", [](const Rigidbody& r) { return r.freezeRotation(); },
                     [](Rigidbody& r, bool v) { r.setFreezeRotation(v); }, true);
    t.property<float>("maxAngularVelocity", [](const Rigidbody& r) { return r.maxAngularVelocity(); },
                      [](Rigidbody& r, float v) { r.setMaxAngularVelocity(v); }, true);
    t.property<Vector3>("velocity", [](const Rigidbody& r) { return r.velocity(); },
                        [](Rigidbody& r, Vector3 v) { r.setVelocity(v); });
    t.property<Vector3>("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); },
                        [](Rigidbody& r, Vector3 v) { r.setAngularVelocity(v); });
    t.property<Vector3>("centerOfMass", [](const Rigidbody& r) { return r.centerOfMass(); },
                        [](Rigidbody& r, Vector3 v) { r.setCenterOfMass(v); });
    t.property<Vector3>("worldCenterOfMass", [](const Rigidbody& r) { return r.worldCenterOfMass(); }, nullptr);
    t.property<bool>("isSleeping", [](const Rigidbody& r) { return r.isSleeping(); }, nullptr);
    t.range("mass", PhysicsLimits::kMass);
    for (const char* f : {"drag", "angularDrag", "maxAngularVelocity"}) t.range(f, kNotNegative);
    t.range("velocity", PhysicsLimits::kSpeed);
    t.range("centerOfMass", PhysicsLimits::kOffset);
    t.onePerObject();
}
STIN_REGISTER_COMPONENT(Rigidbody)

Rigidbody::~Rigidbody() {
    // A body destroyed while still registered must leave the world here, since its record holds a
    // plain pointer back to it.
    if (m_record) PhysicsWorldImpl::active()->remove(*this);
}

void Rigidbody::changed() {
    // Without a record there is nothing to mark: a new record starts out dirty and is built from
    // the fields as they then stand.
    if (m_record) PhysicsWorldImpl::active()->markDirty(*m_record);
}

void Rigidbody::setMass(float m) {
    if (!accept(*this, "mass", m, PhysicsLimits::kMass)) return;
    m_mass = m;
    changed();
}

// Drag and gravity are read by every step; nothing needs rebuilding.
void Rigidbody::setDrag(float d) {
    if (accept(*this, "drag", d, kNotNegative)) m_drag = d;
}

void Rigidbody::setAngularDrag(float d) {
    if (accept(*this, "angularDrag", d, kNotNegative)) m_angularDrag = d;
}

void Rigidbody::setUseGravity(bool on) {
    m_useGravity = on;
    // A sleeping body would otherwise hang where it is after gravity is turned on.
    wakeUp();
}

void Rigidbody::setMaxAngularVelocity(float w) {
    if (accept(*this, "maxAngularVelocity", w, kNotNegative)) m_maxAngularVelocity = w;
}

void Rigidbody::setIsKinematic(bool on) {
    // Setting the same value again must not stop a moving body or cause a rebuild.
    if (m_isKinematic == on) return;
    m_isKinematic = on;
    if (m_record) {
        m_record->rigid->setLinearVelocity(btVector3(0, 0, 0));
        m_record->rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    changed();
}

void Rigidbody::setFreezeRotation(bool on) {
    if (m_freezeRotation == on) return;
    m_freezeRotation = on;
    // Spin is dropped at once; turning the freeze off does not bring it back.
    if (on && m_record) m_record->rigid->setAngularVelocity(btVector3(0, 0, 0));
    changed();
}

Vector3 Rigidbody::velocity() const { return m_record ? fromBt(m_record->rigid->getLinearVelocity()) : Vector3{}; }

void Rigidbody::setVelocity(const Vector3& v) {
    if (!m_record) return;
    m_record->rigid->setLinearVelocity(toBt(v));
    wakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    return m_record ? fromBt(m_record->rigid->getAngularVelocity()) : Vector3{};
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    if (!m_record || m_freezeRotation) return;
    m_record->rigid->setAngularVelocity(toBt(w));
    wakeUp();
}

Vector3 Rigidbody::centerOfMass() const {
    if (m_explicitCenterOfMass || !m_record) return m_centerOfMass;
    // The record's centre may be out of date after a change, so pending work is built before it is
    // read.
    PhysicsWorldImpl::active()->flush();
    return m_record->com;
}

void Rigidbody::setCenterOfMass(const Vector3& local) {
    m_centerOfMass = local;
    m_explicitCenterOfMass = true;
    changed();
}

void Rigidbody::resetCenterOfMass() {
    m_explicitCenterOfMass = false;
    changed();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // The centre is kept in the unscaled frame, so only rotation and position apply: (0, 0.5, 0)
    // on an unrotated object at (2, 0, 0) gives (2, 0.5, 0).
    return t.position() + t.rotation() * centerOfMass();
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    if (!m_record || m_isKinematic) return;
    BodyRecord& r = *m_record;
    // Each mode has its own sum, so calls between two steps add up: forces of 10 and 5 along one
    // axis count as 15.
    switch (mode) {
        case ForceMode::Force: r.force += force; break;
        case ForceMode::Acceleration: r.acceleration += force; break;
        case ForceMode::Impulse: r.impulse += force; break;
        case ForceMode::VelocityChange: r.velocityChange += force; break;
    }
    wakeUp();
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    if (!m_record || m_isKinematic || m_freezeRotation) return;
    BodyRecord& r = *m_record;
    switch (mode) {
        case ForceMode::Force: r.torque += torque; break;
        case ForceMode::Acceleration: r.angularAcceleration += torque; break;
        case ForceMode::Impulse: r.angularImpulse += torque; break;
        case ForceMode::VelocityChange: r.angularVelocityChange += torque; break;
    }
    wakeUp();
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    addForce(force, mode);
    // The push also turns the body by lever arm cross force: 10 along z at 2 along x from the
    // centre gives a torque of -20 about y. With rotation frozen, addTorque drops this part and
    // only the push remains.
    addTorque(Vector3::cross(position - worldCenterOfMass(), force), mode);
}

void Rigidbody::addExplosionForce(float strength, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 body = worldCenterOfMass();
    float distance = Vector3::distance(body, centre);
    // A radius of zero or less means no limit and full strength at any distance.
    if (radius > 0.0f && distance >= radius) return;
    // Strength falls off linearly to nothing at the radius: 100 with radius 10 at distance 4 gives
    // 60.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // The modifier lowers the centre for the direction only, tilting the push upwards; the falloff
    // still uses the real distance.
    Vector3 direction = (body - (centre - Vector3::up() * upwardsModifier)).normalized();
    if (direction == Vector3::zero()) direction = Vector3::up();
    addForce(direction * (strength * falloff), mode);
}

// Kinematic bodies never count as asleep, matching wakeUp, which leaves them alone.
bool Rigidbody::isSleeping() const { return m_record && !m_isKinematic && !m_record->rigid->isActive(); }

void Rigidbody::wakeUp() {
    if (m_record && !m_isKinematic) m_record->rigid->activate(true);
}

void Rigidbody::onEnable() {
    // With no active world the body stays unregistered.
    if (PhysicsWorldImpl* w = PhysicsWorldImpl::active()) w->add(*this);
}

void Rigidbody::onDisable() {
    if (m_record) PhysicsWorldImpl::active()->remove(*this);
}

}  // namespace stin
