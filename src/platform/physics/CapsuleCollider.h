#pragma once
#include "platform/physics/Collider.h"

namespace stin {

// A cylinder with half-sphere caps along one local axis.
class CapsuleCollider final : public Collider {
    STIN_COMPONENT(CapsuleCollider)
    static void describe(TypeBuilder<CapsuleCollider>& t);

    Shape shape() const override { return Shape::Capsule; }
    float radius() const { return m_radius; }
    void setRadius(float r);
    // End to end, caps included; never less than twice the radius.
    float height() const { return m_height; }
    void setHeight(float h);
    // The local axis it lies along: 0 x, 1 y, 2 z.
    int direction() const { return m_direction; }
    void setDirection(int axis);
    Bounds bounds() const override;

    // The radius and half the length of the straight part at the given lossy scale.
    void scaled(const Vector3& scale, float& radius, float& halfLength) const;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace stin
