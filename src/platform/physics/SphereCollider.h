#pragma once
#include "platform/physics/Collider.h"

namespace stin {

class SphereCollider final : public Collider {
    STIN_COMPONENT(SphereCollider)
    static void describe(TypeBuilder<SphereCollider>& t);

    Shape shape() const override { return Shape::Sphere; }
    // Scaled by the largest of the object's scale axes.
    float radius() const { return m_radius; }
    void setRadius(float r);
    Bounds bounds() const override;
    float scaledRadius(const Vector3& scale) const;

private:
    float m_radius = 0.5f;
};

}  // namespace stin
