/*
 * Describes a box shape to the type system and derives its scaled size and world bounds. Values
 * written through the property go through setSize(), so they reach changed() just as calls from
 * code do.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"

namespace stin {

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.property<Vector3>("size", [](const BoxCollider& c) { return c.size(); },
                        [](BoxCollider& c, Vector3 v) { c.setSize(v); }, true);
    t.range("size", PhysicsLimits::kLength);
}
STIN_REGISTER_COMPONENT(BoxCollider)

void BoxCollider::setSize(const Vector3& s) {
    m_size = s;
    changed();
}

Vector3 BoxCollider::scaledHalfExtents(const Vector3& scale) const {
    Vector3 h = Vector3::scale(m_size, scale) * 0.5f;
    // A mirrored object has a negative scale; half extents must stay positive.
    return {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
}

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    Vector3 h = scaledHalfExtents(t.lossyScale());
    Quaternion r = t.rotation();
    Vector3 ax = r * Vector3::right(), ay = r * Vector3::up(), az = r * Vector3::forward();
    // Each world axis sums what the three turned box axes reach along it: a unit cube turned 45
    // degrees about y gets about 0.707 in x and z, and 0.5 in y.
    Vector3 e{std::fabs(ax.x) * h.x + std::fabs(ay.x) * h.y + std::fabs(az.x) * h.z,
              std::fabs(ax.y) * h.x + std::fabs(ay.y) * h.y + std::fabs(az.y) * h.z,
              std::fabs(ax.z) * h.x + std::fabs(ay.z) * h.y + std::fabs(az.z) * h.z};
    return Bounds::fromExtents(t.transformPoint(center()), e);
}

}  // namespace stin
