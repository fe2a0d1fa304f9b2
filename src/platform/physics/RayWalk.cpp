#include "platform/physics/RayWalk.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/ShapeFactory.h"

namespace stin {

namespace {

enum class Answer { Hit, Miss, Unsure };

void report(const btCollisionObject& o, const btVector3& worldNormal, btScalar fraction,
            btCollisionWorld::RayResultCallback& callback) {
    btCollisionWorld::LocalRayResult result(&o, nullptr, worldNormal, fraction);
    callback.addSingleResult(result, true);
}

// Where the ray from `from` to `to` first enters the box; Unsure when it starts in or on the box, or
// enters it within the collision margin of an edge.
Answer faceHit(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar closest,
               btCollisionWorld::RayResultCallback& callback) {
    const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
    const btTransform& pose = o.getWorldTransform();
    const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == btScalar(0)) {
            if (std::fabs(a[k]) >= h[k]) return Answer::Miss;
            continue;
        }
        btScalar t0 = (-h[k] - a[k]) / d[k], t1 = (h[k] - a[k]) / d[k];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = k;
        }
        leave = std::min(leave, t1);
    }
    // Bullet's rounded box lies inside the sharp one: missing this misses that.
    if (enter > leave || leave < 0 || enter > 1) return Answer::Miss;
    if (axis < 0 || enter <= 0) return Answer::Unsure;
    if (enter >= closest) return Answer::Miss;
    const btVector3 at = a + d * enter;
    const btScalar flat = box.getMargin();
    for (int k = 0; k < 3; ++k)
        if (k != axis && std::fabs(at[k]) > h[k] - flat) return Answer::Unsure;
    btVector3 normal(0, 0, 0);
    normal[axis] = d[axis] < 0 ? btScalar(1) : btScalar(-1);
    report(o, pose.getBasis() * normal, enter, callback);
    return Answer::Hit;
}

// Where along the unit direction u the line from m meets the sphere of radius r round the origin, as
// [enter, leave]; false when it passes by. The miss distance is taken square, not the difference of two
// large squares, so that a ray from afar keeps its precision.
bool ballSpan(const btVector3& m, const btVector3& u, btScalar r, btScalar& enter, btScalar& leave) {
    const btScalar b = m.dot(u);
    const btScalar disc = r * r - (m - u * b).length2();
    if (disc < 0) return false;
    const btScalar root = btSqrt(disc);
    enter = -b - root;
    leave = -b + root;
    return true;
}

// A capsule is the segment from -h to h along its up axis swept by its radius, a sphere one with no
// segment; Bullet's convex cast rounds them by exactly that radius, so the answer is exact. A ray from
// outside enters the capsule where it first meets the cylinder's side or one of the end balls; a part
// met only behind the start is not in the way. A start that lies on the surface but for rounding is
// left to Bullet.
Answer roundHit(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar closest,
                btCollisionWorld::RayResultCallback& callback) {
    const btCollisionShape& shape = *o.getCollisionShape();
    const btTransform& pose = o.getWorldTransform();
    const btVector3 a = pose.invXform(from);
    if (shapeContainsLocal(shape, a)) return Answer::Miss;
    btScalar r, h = 0;
    int up = 1;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        r = capsule.getRadius();
        h = capsule.getHalfHeight();
        up = capsule.getUpAxis();
    } else {
        r = static_cast<const btSphereShape&>(shape).getRadius();
    }
    btVector3 u = (to - from) * pose.getBasis();
    const btScalar length = u.length();
    if (length == btScalar(0)) return Answer::Unsure;
    u /= length;
    btScalar enter = BT_LARGE_FLOAT, s0, s1;
    btVector3 m = a, v = u;
    m[up] = 0;
    v[up] = 0;
    const btScalar vv = v.length2();
    if (h > 0 && vv > 0) {
        const btScalar disc = vv * r * r - m.cross(v).length2();
        if (disc >= 0) {
            const btScalar b = -m.dot(v), root = btSqrt(disc);
            s0 = (b - root) / vv;
            s1 = (b + root) / vv;
            if (s0 >= 0 && std::fabs(a[up] + s0 * u[up]) <= h) enter = s0;
            else if (s0 < 0 && s1 >= 0 && std::fabs(a[up]) <= h) return Answer::Unsure;
        }
    }
    btVector3 end(0, 0, 0);
    end[up] = h;
    for (int side = 0; side < (h > 0 ? 2 : 1); ++side) {
        if (!ballSpan(a - (side ? -end : end), u, r, s0, s1)) continue;
        if (s0 >= 0) enter = std::min(enter, s0);
        else if (s1 >= 0) return Answer::Unsure;
    }
    if (enter > length) return Answer::Miss;
    const btScalar fraction = enter / length;
    if (fraction >= closest) return Answer::Miss;
    btVector3 out = a + u * enter;
    out[up] -= btClamped(out[up], -h, h);
    report(o, pose.getBasis() * out.normalized(), fraction, callback);
    return Answer::Hit;
}

Answer directHit(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar closest,
                 btCollisionWorld::RayResultCallback& callback) {
    switch (o.getCollisionShape()->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: return faceHit(o, from, to, closest, callback);
        case CAPSULE_SHAPE_PROXYTYPE:
        case SPHERE_SHAPE_PROXYTYPE: return roundHit(o, from, to, closest, callback);
        default: return Answer::Unsure;
    }
}

// As Bullet's own walk in btCollisionWorld::rayTest and btDbvt::rayTestInternal: the same boxes tested
// in the same order, but a box that the ray enters beyond the nearest hit found so far is passed over.
// Nothing in it could be taken, since a hit counts only when it is nearer than the nearest; boxes hold
// their shapes with room to spare, and the slack covers rounding.
class Walk {
public:
    Walk(const btVector3& start, const btVector3& end, btCollisionWorld::RayResultCallback& results)
        : m_from(start), m_to(end), m_callback(results) {
        const btVector3 dir = (m_to - m_from).normalized();
        for (int k = 0; k < 3; ++k) {
            m_inverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            m_signs[k] = m_inverse[k] < btScalar(0);
        }
        m_length = dir.dot(m_to - m_from);
        m_low = m_from;
        m_low.setMin(m_to);
        m_high = m_from;
        m_high.setMax(m_to);
    }

    void tree(const btDbvt& tree) {
        if (!tree.m_root) return;
        // One stack for every walk: queries run on the game thread only.
        static std::vector<const btDbvtNode*> stack(128);
        std::size_t depth = 0;
        stack[depth++] = tree.m_root;
        while (depth) {
            const btDbvtNode* node = stack[--depth];
            const btVector3& lo = node->volume.Mins();
            const btVector3& hi = node->volume.Maxs();
            // Apart from the ray's own box: the slab test below could only say no.
            if (lo.x() > m_high.x() || hi.x() < m_low.x() || lo.y() > m_high.y() || hi.y() < m_low.y() ||
                lo.z() > m_high.z() || hi.z() < m_low.z())
                continue;
            const btVector3 bounds[2] = {lo, hi};
            btScalar enter = 1;
            if (!btRayAabb2(m_from, m_inverse, m_signs, bounds, enter, 0, m_length)) continue;
            if (enter > m_callback.m_closestHitFraction * m_length * (1 + kSlack) + kSlack) continue;
            if (node->isinternal()) {
                if (depth + 2 > stack.size()) stack.resize(stack.size() * 2);
                stack[depth++] = node->childs[0];
                stack[depth++] = node->childs[1];
            } else {
                test(*static_cast<const btBroadphaseProxy*>(node->data));
            }
        }
    }

private:
    static constexpr btScalar kSlack = 1e-4f;

    void test(const btBroadphaseProxy& proxy) {
        if (m_callback.m_closestHitFraction == btScalar(0)) return;
        auto* o = static_cast<btCollisionObject*>(proxy.m_clientObject);
        if (!m_callback.needsCollision(o->getBroadphaseHandle())) return;
        if (directHit(*o, m_from, m_to, m_callback.m_closestHitFraction, m_callback) != Answer::Unsure) return;
        btCollisionObjectWrapper wrap(nullptr, o->getCollisionShape(), o, o->getWorldTransform(), -1, -1);
        const btTransform fromPose(btMatrix3x3::getIdentity(), m_from), toPose(btMatrix3x3::getIdentity(), m_to);
        btCollisionWorld::rayTestSingleInternal(fromPose, toPose, &wrap, m_callback);
    }

    btVector3 m_from, m_to, m_inverse, m_low, m_high;
    unsigned int m_signs[3];
    btScalar m_length;
    btCollisionWorld::RayResultCallback& m_callback;
};

}  // namespace

void walkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    Walk walk(from, to, callback);
    walk.tree(broadphase.m_sets[0]);
    walk.tree(broadphase.m_sets[1]);
}

}  // namespace stin
