#pragma once
// A collision shape on an object. It belongs to the nearest Rigidbody on its object or above it and
// moves with that body (colliders on child objects form one compound body); without one it is static,
// and moving its transform by code moves it in the world at the next step. A trigger collider does not
// push: it reports onTriggerEnter/onTriggerExit when it starts and stops overlapping another collider,
// as long as one of the two has a body (kinematic counts).
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"

namespace stin {

class Rigidbody;
struct ColliderRecord;
template <class T>
class TypeBuilder;

// How the materials of two touching colliders combine; of two different modes the later one in this
// list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class Collider : public Component {
    STIN_COMPONENT(Collider)
    static void describe(TypeBuilder<Collider>& t);
    ~Collider() override;

    enum class Shape { Box, Sphere, Capsule, Mesh };
    virtual Shape shape() const = 0;

    // Offset of the shape from the object's origin, in the object's local (scaled) space.
    Vector3 center() const { return m_center; }
    void setCenter(const Vector3& c);
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool on);
    float friction() const { return m_friction; }
    void setFriction(float f);
    float bounciness() const { return m_bounciness; }
    void setBounciness(float b);
    PhysicMaterialCombine frictionCombine() const { return m_frictionCombine; }
    void setFrictionCombine(PhysicMaterialCombine c) { m_frictionCombine = c; }
    PhysicMaterialCombine bounceCombine() const { return m_bounceCombine; }
    void setBounceCombine(PhysicMaterialCombine c) { m_bounceCombine = c; }

    // The body this collider moves with; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape, from the object's current transform.
    virtual Bounds bounds() const = 0;
    Vector3 closestPointOnBounds(const Vector3& p) const { return bounds().closestPoint(p); }

    void onEnable() override;
    void onDisable() override;

protected:
    // A shape parameter changed: the physics world rebuilds the shape before its next step or query.
    void changed();

private:
    friend class PhysicsWorldImpl;
    ColliderRecord* m_record = nullptr;
    Vector3 m_center;
    bool m_isTrigger = false;
    float m_friction = 0.6f;
    float m_bounciness = 0.0f;
    PhysicMaterialCombine m_frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine m_bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace stin
