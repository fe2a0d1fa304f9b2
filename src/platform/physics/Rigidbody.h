#pragma once
// A body moved by the physics world. Each fixed step, in this order: gravity (0, -9.81, 0) when
// useGravity, then the forces added since the last step, then drag: v <- v * max(0, 1 - drag * dt), and
// the same for the angular velocity with angularDrag. Forces added during a step's hooks take effect in
// that step; reading the velocity right after adding one still gives the old value.
// A kinematic body is not moved by forces: it follows its transform, and pushes dynamic bodies as it goes.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace stin {

struct BodyRecord;
template <class T>
class TypeBuilder;

enum class ForceMode {
    Force,           // mass * distance / time^2, applied over the step
    Acceleration,    // distance / time^2, over the step, whatever the mass
    Impulse,         // mass * distance / time, at once
    VelocityChange,  // distance / time, at once, whatever the mass
};

class Rigidbody final : public Component {
    STIN_COMPONENT(Rigidbody)
    static void describe(TypeBuilder<Rigidbody>& t);
    ~Rigidbody() override;

    float mass() const { return m_mass; }
    void setMass(float m);
    float drag() const { return m_drag; }
    void setDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float d);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool on);
    bool isKinematic() const { return m_isKinematic; }
    // Switching either way stops the body; set its velocity after switching.
    void setIsKinematic(bool on);
    bool freezeRotation() const { return m_freezeRotation; }
    void setFreezeRotation(bool on);
    // Radians per second; the angular velocity never exceeds it.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void setMaxAngularVelocity(float w);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& w);

    // In the object's unrotated, unscaled frame: by default the volume-weighted centre of its colliders.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);
    void resetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A force at a world point, turning the body about its centre of mass as well.
    void addForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // A push from `centre` toward the body's centre of mass: strength at the centre, fading linearly to
    // nothing at `radius` (full strength everywhere when radius is 0). The direction is taken from a
    // point `upwardsModifier` below the centre, so the push also lifts.
    void addExplosionForce(float strength, const Vector3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorldImpl;
    void changed();
    BodyRecord* m_record = nullptr;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = 7.0f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_freezeRotation = false;
    bool m_explicitCenterOfMass = false;
    Vector3 m_centerOfMass;
};

}  // namespace stin
