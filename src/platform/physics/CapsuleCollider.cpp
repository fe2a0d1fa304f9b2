/*
 * Describes a capsule to the type system and works out its world size. The setters store raw local
 * values and call changed(); scale is applied only in scaled(), which bounds() builds on.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsLimits.h"

namespace stin {

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.property<float>("radius", [](const CapsuleCollider& c) { return c.radius(); },
                      [](CapsuleCollider& c, float v) { c.setRadius(v); }, true);
    t.property<float>("height", [](const CapsuleCollider& c) { return c.height(); },
                      [](CapsuleCollider& c, float v) { c.setHeight(v); }, true);
    t.property<int>("direction", [](const CapsuleCollider& c) { return c.direction(); },
                    [](CapsuleCollider& c, int v) { c.setDirection(v); }, true);
    for (const char* f : {"radius", "height"}) t.range(f, PhysicsLimits::kLength);
    t.range("direction", FieldRange::between(0, 2));
}
STIN_REGISTER_COMPONENT(CapsuleCollider)

void CapsuleCollider::setRadius(float r) {
    m_radius = r;
    changed();
}

void CapsuleCollider::setHeight(float h) {
    m_height = h;
    changed();
}

void CapsuleCollider::setDirection(int axis) {
    // m_direction indexes vector components in scaled() and bounds(), so a bad axis is refused
    // here and the old one kept.
    if (axis < 0 || axis > 2) {
        Log::error("CapsuleCollider on \"" + gameObject().name() + "\": direction " + std::to_string(axis) +
                   " is not 0 (x), 1 (y) or 2 (z); keeping " + std::to_string(m_direction));
        return;
    }
    m_direction = axis;
    changed();
}

void CapsuleCollider::scaled(const Vector3& scale, float& radius, float& halfLength) const {
    Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // A capsule stays round, so the larger of the two cross scales sets the radius. Radius 0.5,
    // height 2 along y at scale (1, 2, 3) gives radius 1.5 and half length 2 - 1.5 = 0.5.
    float across = std::max(s[(m_direction + 1) % 3], s[(m_direction + 2) % 3]);
    radius = std::fabs(m_radius) * across;
    // When the caps use up the whole height this stops at 0, and the shape is a sphere.
    halfLength = std::max(0.0f, std::fabs(m_height) * s[m_direction] * 0.5f - radius);
}

Bounds CapsuleCollider::bounds() const {
    const Transform& t = transform();
    float radius, halfLength;
    scaled(t.lossyScale(), radius, halfLength);
    Vector3 axis;
    axis[m_direction] = 1.0f;
    axis = t.rotation() * axis;
    // The straight part's reach along each world axis, plus the radius, which is the same in every
    // direction.
    Vector3 e{std::fabs(axis.x) * halfLength + radius, std::fabs(axis.y) * halfLength + radius,
              std::fabs(axis.z) * halfLength + radius};
    return Bounds::fromExtents(t.transformPoint(center()), e);
}

}  // namespace stin
