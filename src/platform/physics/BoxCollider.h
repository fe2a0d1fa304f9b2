#pragma once
#include "platform/physics/Collider.h"

namespace stin {

class BoxCollider final : public Collider {
    STIN_COMPONENT(BoxCollider)
    static void describe(TypeBuilder<BoxCollider>& t);

    Shape shape() const override { return Shape::Box; }
    // Edge lengths in the object's local space (the object's scale applies on top).
    Vector3 size() const { return m_size; }
    void setSize(const Vector3& s);
    Bounds bounds() const override;
    // Half the edge lengths at the given lossy scale.
    Vector3 scaledHalfExtents(const Vector3& scale) const;

private:
    Vector3 m_size = Vector3::one();
};

}  // namespace stin
