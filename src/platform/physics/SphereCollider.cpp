/*
 * Gives a sphere collider its radius property, its scaled radius and its world bounds. The
 * property writes through setRadius, so changed() runs after the new value is stored.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"

namespace stin {

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.property<float>("radius", [](const SphereCollider& c) { return c.radius(); },
                      [](SphereCollider& c, float v) { c.setRadius(v); }, true);
    t.range("radius", PhysicsLimits::kLength);
}
STIN_REGISTER_COMPONENT(SphereCollider)

void SphereCollider::setRadius(float r) {
    m_radius = r;
    changed();
}

// Signs are dropped: radius -0.5 at scale (1, -3, 2) gives 1.5.
float SphereCollider::scaledRadius(const Vector3& scale) const {
    return std::fabs(m_radius) * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

Bounds SphereCollider::bounds() const {
    const Transform& t = transform();
    float r = scaledRadius(t.lossyScale());
    return Bounds::fromExtents(t.transformPoint(center()), {r, r, r});
}

}  // namespace stin
