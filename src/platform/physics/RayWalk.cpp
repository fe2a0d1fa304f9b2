#include "platform/physics/RayWalk.h"

#include <algorithm>
#include <cmath>

namespace stin {

namespace {

enum class Face { Hit, Miss, Unsure };

// Where the ray from `from` to `to` first enters the box; Unsure when it starts in or on the box, or
// enters it within the collision margin of an edge.
Face faceHit(const btCollisionObject& o, const btVector3& from, const btVector3& to, btScalar closest,
             btCollisionWorld::RayResultCallback& callback) {
    const auto& box = static_cast<const btBoxShape&>(*o.getCollisionShape());
    const btTransform& pose = o.getWorldTransform();
    const btVector3 a = pose.invXform(from), d = pose.invXform(to) - a;
    const btVector3 h = box.getHalfExtentsWithMargin();
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == btScalar(0)) {
            if (std::fabs(a[k]) >= h[k]) return Face::Miss;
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
    if (enter > leave || leave < 0 || enter > 1) return Face::Miss;
    if (axis < 0 || enter <= 0) return Face::Unsure;
    if (enter >= closest) return Face::Miss;
    const btVector3 at = a + d * enter;
    const btScalar flat = box.getMargin();
    for (int k = 0; k < 3; ++k)
        if (k != axis && std::fabs(at[k]) > h[k] - flat) return Face::Unsure;
    btVector3 normal(0, 0, 0);
    normal[axis] = d[axis] < 0 ? btScalar(1) : btScalar(-1);
    btCollisionWorld::LocalRayResult result(&o, nullptr, pose.getBasis() * normal, enter);
    callback.addSingleResult(result, true);
    return Face::Hit;
}

// As Bullet's own walk in btCollisionWorld::rayTest.
struct Walk final : btBroadphaseRayCallback {
    Walk(const btVector3& start, const btVector3& end, btCollisionWorld::RayResultCallback& results)
        : from(start), to(end), callback(results) {
        fromPose.setIdentity();
        fromPose.setOrigin(from);
        toPose.setIdentity();
        toPose.setOrigin(to);
        const btVector3 dir = (to - from).normalized();
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            m_signs[k] = m_rayDirectionInverse[k] < btScalar(0);
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (callback.m_closestHitFraction == btScalar(0)) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!callback.needsCollision(o->getBroadphaseHandle())) return true;
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
            faceHit(*o, from, to, callback.m_closestHitFraction, callback) != Face::Unsure)
            return true;
        btCollisionObjectWrapper wrap(nullptr, o->getCollisionShape(), o, o->getWorldTransform(), -1, -1);
        btCollisionWorld::rayTestSingleInternal(fromPose, toPose, &wrap, callback);
        return true;
    }

    btVector3 from, to;
    btTransform fromPose, toPose;
    btCollisionWorld::RayResultCallback& callback;
};

}  // namespace

void walkRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback) {
    Walk walk(from, to, callback);
    world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace stin
