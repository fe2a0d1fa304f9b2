/*
 * Keeps an object's pose relative to its parent and works out the world pose from it on demand.
 * World setters turn their argument into the parent's space and end in a local setter, which marks
 * this transform and those below it stale. A read then refreshes the one part it needs through the
 * parent's own getters, so the walk up stops at the first fresh parent. setParent also tells the
 * World, as activity is inherited along the same tree.
 */
#include "platform/core/Transform.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void Transform::describe(TypeBuilder<Transform>& t) {
    t.property<Vector3>("position", [](const Transform& x) { return x.position(); },
                        [](Transform& x, Vector3 v) { x.setPosition(v); });
    t.property<Vector3>("localPosition", [](const Transform& x) { return x.localPosition(); },
                        [](Transform& x, Vector3 v) { x.setLocalPosition(v); });
    t.property<Quaternion>("rotation", [](const Transform& x) { return x.rotation(); },
                           [](Transform& x, Quaternion q) { x.setRotation(q); });
    t.property<Quaternion>("localRotation", [](const Transform& x) { return x.localRotation(); },
                           [](Transform& x, Quaternion q) { x.setLocalRotation(q); });
    t.property<Vector3>("eulerAngles", [](const Transform& x) { return x.eulerAngles(); },
                        [](Transform& x, Vector3 v) { x.setEulerAngles(v); });
    t.property<Vector3>("localScale", [](const Transform& x) { return x.localScale(); },
                        [](Transform& x, Vector3 v) { x.setLocalScale(v); });
    t.property<Vector3>("forward", [](const Transform& x) { return x.forward(); }, nullptr);
}
STIN_REGISTER_COMPONENT(Transform)

void Transform::markStale() {
    m_stale = AllStale;
    for (Transform* c : m_children) c->moved();
}

void Transform::recomputePosition() const {
    // Reading the parent's matrix clears its matrix bit, so the parent no longer counts as all
    // stale and its next move comes down here again.
    m_position = m_parent ? m_parent->localToWorldMatrix().multiplyPoint3x4(m_localPosition) : m_localPosition;
    m_stale &= static_cast<unsigned char>(~PositionStale);
}

void Transform::recomputeRotation() const {
    if (m_parent) {
        m_rotation = m_parent->rotation() * m_localRotation;
        // Multiplied axis by axis, whatever the rotations: under a parent scaled (2, 1, 1), a
        // child of scale 1 turned 90° about z still reports 2 on x.
        m_lossyScale = Vector3::scale(m_parent->lossyScale(), m_localScale);
    } else {
        m_rotation = m_localRotation;
        m_lossyScale = m_localScale;
    }
    m_stale &= static_cast<unsigned char>(~RotationStale);
}

void Transform::recomputeMatrix() const {
    const Matrix4x4 local = Matrix4x4::trs(m_localPosition, m_localRotation, m_localScale);
    m_localToWorld = m_parent ? m_parent->localToWorldMatrix().affineProduct(local) : local;
    m_stale &= static_cast<unsigned char>(~MatrixStale);
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    if (!(m_stale & InverseStale)) return m_worldToLocal;
    // The local pose undone: unmove, unturn, unscale.
    const Quaternion inv = Quaternion::inverse(m_localRotation);
    Matrix4x4 local = Matrix4x4::rotate(inv);
    const Vector3 s = m_localScale;
    const Vector3 unscale{s.x != 0 ? 1 / s.x : 0, s.y != 0 ? 1 / s.y : 0, s.z != 0 ? 1 / s.z : 0};
    const Vector3 back = inv * -m_localPosition;
    // Unscaling comes last, so it multiplies whole rows. With position (4, 0, 0), scale 2 and no
    // turn, the x offset is -4 * 0.5 = -2, and a world x of 6 maps to 6 * 0.5 - 2 = 1.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) local.at(row, col) *= unscale[row];
        local.at(row, 3) = back[row] * unscale[row];
    }
    m_worldToLocal = m_parent ? local.affineProduct(m_parent->worldToLocalMatrix()) : local;
    m_stale &= static_cast<unsigned char>(~InverseStale);
    return m_worldToLocal;
}

void Transform::setPosition(const Vector3& p) { setLocalPosition(m_parent ? m_parent->inverseTransformPoint(p) : p); }

void Transform::setRotation(const Quaternion& q) {
    setLocalRotation(m_parent ? Quaternion::inverse(m_parent->rotation()) * q : q);
}

void Transform::translate(const Vector3& d, Space space) {
    // Self turns d but does not scale it, so the distance moved is d's length in world units.
    setPosition(position() + (space == Space::Self ? transformDirection(d) : d));
}

void Transform::rotate(const Vector3& euler, Space space) {
    Quaternion e = Quaternion::euler(euler);
    if (space == Space::Self)
        setLocalRotation(m_localRotation * e);
    else
        setRotation(e * rotation());
}

void Transform::rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion r = Quaternion::angleAxis(degrees, axis);
    if (space == Space::Self)
        setRotation(rotation() * r);
    else
        setRotation(r * rotation());
}

void Transform::rotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::angleAxis(degrees, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const Vector3& target, const Vector3& up) {
    Vector3 d = target - position();
    // Closer than a millionth of a unit there is no usable direction, and the rotation stays as it
    // was.
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quaternion::lookRotation(d, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // A parent from below this transform would close a loop, and walks up the parents, such as
    // root(), would never end.
    if (parent == m_parent || parent == this || (parent && parent->isChildOf(*this))) return;
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    ++World::s_treeRevision;
    if (m_parent) m_parent->m_children.push_back(this);
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        Vector3 ps = m_parent ? m_parent->lossyScale() : Vector3::one();
        // A world scale of 3 under a parent scaled 2 becomes 1.5; where the parent's axis is 0 the
        // world number is kept, to avoid dividing by zero.
        m_localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                        ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    // With worldPositionStays false the local pose is unchanged, yet the world pose cached under
    // the old parent is out of date.
    moved();
    // Last, because it may run hooks, which then find the tree already changed.
    gameObject().world().propagateActive(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

int Transform::siblingIndex() const {
    if (!m_parent) return 0;
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

// An empty path gives this transform. Each level takes the first living child of that name and
// does not come back for another: with two children "A", of which only the second has a "B", "A/B"
// gives null.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->m_children)
            if (!c->gameObject().m_dying && c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace stin
