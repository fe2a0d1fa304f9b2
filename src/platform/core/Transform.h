#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"

namespace stin {

enum class Space { World, Self };

// Position, rotation and scale of an object relative to its parent. Every object has exactly one.
// The world pose is kept until this transform or one of its parents changes, so reading it costs a
// walk up the parents at most once per change, not once per read.
class Transform final : public Component {
    STIN_COMPONENT(Transform)
    static void describe(TypeBuilder<Transform>& t);

    Vector3 localPosition() const { return m_localPosition; }
    Quaternion localRotation() const { return m_localRotation; }
    Vector3 localScale() const { return m_localScale; }
    void setLocalPosition(const Vector3& p) {
        m_localPosition = p;
        moved();
    }
    void setLocalRotation(const Quaternion& q) {
        m_localRotation = q.normalized();
        moved();
    }
    void setLocalScale(const Vector3& s) {
        m_localScale = s;
        moved();
    }
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) {
        m_localRotation = Quaternion::euler(e);
        moved();
    }

    Vector3 position() const {
        if (m_stale & PositionStale) recomputePosition();
        return m_position;
    }
    Quaternion rotation() const {
        if (m_stale & RotationStale) recomputeRotation();
        return m_rotation;
    }
    Vector3 lossyScale() const {
        if (m_stale & RotationStale) recomputeRotation();
        return m_lossyScale;
    }
    // This object's space to the world's, with every parent's scale and rotation.
    const Matrix4x4& localToWorldMatrix() const {
        if (m_stale & MatrixStale) recomputeMatrix();
        return m_localToWorld;
    }
    // The world's space to this object's; an axis scaled to 0 maps to 0 rather than to infinity.
    const Matrix4x4& worldToLocalMatrix() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::euler(e)); }
    void setPositionAndRotation(const Vector3& p, const Quaternion& q) {
        setPosition(p);
        setRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void setForward(const Vector3& f) { setRotation(Quaternion::lookRotation(f)); }

    Vector3 transformPoint(const Vector3& p) const { return localToWorldMatrix().multiplyPoint3x4(p); }
    Vector3 inverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().multiplyPoint3x4(p); }
    Vector3 transformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 inverseTransformDirection(const Vector3& d) const { return Quaternion::inverse(rotation()) * d; }
    Vector3 transformVector(const Vector3& v) const { return localToWorldMatrix().multiplyVector(v); }
    Vector3 inverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().multiplyVector(v); }

    void translate(const Vector3& d, Space space = Space::Self);
    void rotate(const Vector3& euler, Space space = Space::Self);
    void rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void lookAt(const Vector3& target, const Vector3& up = Vector3::up());

    Transform* parent() const { return m_parent; }
    // Keeps the world pose unless worldPositionStays is false.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* child(int i) const { return m_children.at(static_cast<std::size_t>(i)); }
    int siblingIndex() const;
    bool isChildOf(const Transform& other) const;
    // A child by name or by path "A/B/C" below this one.
    Transform* find(std::string_view path) const;

private:
    friend class World;
    // Each part of the world pose is worked out when first read after a change: a position read needs
    // the parent's matrix but not this transform's own.
    enum Stale : unsigned char {
        PositionStale = 1,
        RotationStale = 2,  // and the lossy scale
        MatrixStale = 4,
        InverseStale = 8,
        AllStale = 15
    };
    // A stale part implies the same part stale below, so a move stops at the first child all stale.
    void moved() {
        if (m_stale != AllStale) markStale();
    }
    void markStale();
    void recomputePosition() const;
    void recomputeRotation() const;
    void recomputeMatrix() const;

    Vector3 m_localPosition;
    Quaternion m_localRotation;
    Vector3 m_localScale = Vector3::one();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable unsigned char m_stale = AllStale;
    mutable Vector3 m_position;
    mutable Quaternion m_rotation;
    mutable Vector3 m_lossyScale = Vector3::one();
    mutable Matrix4x4 m_localToWorld;
    mutable Matrix4x4 m_worldToLocal;
};

}  // namespace stin
