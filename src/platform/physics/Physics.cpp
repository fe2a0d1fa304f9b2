/*
 * Answers ray, sweep and overlap queries against the active physics world. The public functions
 * build a Filter and go through ray(), sweep() or overlap(), which first flush waiting changes
 * through ready() and then let Bullet report candidates to a collector. A collector filters twice,
 * first by whole collision object and then by single collider. Rays and sweeps gather their
 * results in Hits, either as the nearest hit or as a list sorted by distance. Without an active
 * world, queries find nothing.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RayWalk.h"
#include "platform/physics/ShapeFactory.h"

namespace stin {

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace {

// Bullet needs an end point; an unlimited query reaches this far, well past any level.
constexpr float kMaxReach = 1.0e4f;

// Raised in ray() only, once a query has proved able to hit something; sweeps and overlaps are not
// counted.
std::uint64_t g_raysCast = 0;

// What a query may hit. casterBody is looked up once when the filter is built, so the test for
// each candidate is just a pointer comparison.
struct Filter {
    int mask;
    bool triggers;
    const GameObject* caster = nullptr;
    const BodyRecord* casterBody = nullptr;
};

Filter queryFilter(LayerMask mask, const GameObject* caster) {
    return {mask.value, false, caster, caster ? PhysicsWorldImpl::bodyRecordAbove(caster->transform()) : nullptr};
}

// Coarse test for a whole collision object, made before any shape is tested. info->layers is a set
// of bits: a compound with children on layers 3 and 5 passes a mask of 1 << 5, and the
// ColliderRecord overload must then reject the child on layer 3.
bool passes(const btBroadphaseProxy* proxy, Filter f) {
    const ObjectInfo* info = PhysicsWorldImpl::infoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!info || !(info->layers & f.mask) || (!f.triggers && info->trigger)) return false;
    if (!f.caster) return true;
    // The body test drops all of the caster's compound at once. The test below handles an object
    // with a single collider, comparing the game object that holds it.
    if (f.casterBody && info->body == f.casterBody) return false;
    return !info->collider || &info->collider->component->gameObject() != f.caster;
}

// A compound body's objects may sit on several layers.
bool passes(const ColliderRecord& c, Filter f) { return ((f.mask >> c.layer) & 1) && (f.triggers || !c.trigger); }

// For a compound Bullet puts the child's index in m_triangleIndex. For a plain mesh the same field
// is a triangle number, so -1 is returned there to keep it from being taken for a child.
int childIndex(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
    return info && o->getCollisionShape()->isCompound() ? info->m_triangleIndex : -1;
}

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Flushes waiting changes so that a query sees colliders and bodies added since the last step.
// Returns null when no world is active.
PhysicsWorldImpl* ready() {
    PhysicsWorldImpl* w = PhysicsWorldImpl::active();
    if (w) w->flush();
    return w;
}

// Hits in one list: the nearest only, or every collider once at its nearest point.
class Hits {
public:
    // A null list selects nearest-only mode, and the result is then read through found() and
    // nearest().
    explicit Hits(std::vector<RaycastHit>* all) : m_all(all) {}
    // The fraction at which later hits stop mattering.
    float add(const RaycastHit& hit, float fraction, float closest) {
        // Overwrites without comparing, so it relies on being called only for hits nearer than the
        // last fraction returned. Returning the new fraction shortens the rest of the search.
        if (!m_all) {
            m_nearest = hit;
            m_found = true;
            return fraction;
        }
        // One collider can be hit several times, for instance on several triangles of a mesh. Hits
        // at 4 and then 2.5 leave a single entry at 2.5.
        auto same = std::find_if(m_all->begin(), m_all->end(),
                                 [&](const RaycastHit& h) { return h.collider == hit.collider; });
        if (same == m_all->end()) m_all->push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
        // The limit stays as it was, so colliders behind this one are still reported.
        return closest;
    }
    bool found() const { return m_found; }
    const RaycastHit& nearest() const { return m_nearest; }

private:
    std::vector<RaycastHit>* m_all;
    RaycastHit m_nearest;
    bool m_found = false;
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorldImpl& w, const btVector3& start, const btVector3& end, float distance, Filter f,
                 std::vector<RaycastHit>* all)
        : world(w), from(start), to(end), length(distance), filter(f), hits(all) {
        // The first flag makes rays ignore the back of mesh triangles; the second selects Bullet's
        // GJK cast for convex shapes.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_collisionObject;
        ColliderRecord* c = PhysicsWorldImpl::colliderOf(o, childIndex(o, r.m_localShapeInfo));
        // Handing back the unchanged fraction drops this hit without shortening the ray, so a
        // collider behind it can still be found. The next line does the same for a collider that
        // contains the start point.
        if (!c || !passes(*c, filter)) return m_closestHitFraction;
        if (shapeContains(*c->shape, world.shapeTransform(*c), from)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The fraction runs from 0 to 1 along the ray, so 0.25 on a ray of length 20 is a distance
        // of 5.
        RaycastHit hit{fromBt(from.lerp(to, r.m_hitFraction)), fromBt(n.normalized()), r.m_hitFraction * length,
                       c->component};
        m_closestHitFraction = hits.add(hit, r.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }
    const PhysicsWorldImpl& world;
    btVector3 from, to;
    float length;
    Filter filter;
    Hits hits;
};

// Sweep counterpart of RayCollector. It needs no world or end points, because Bullet supplies the
// hit point itself.
struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(float distance, Filter f, std::vector<RaycastHit>* all) : length(distance), filter(f), hits(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, filter); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* o = r.m_hitCollisionObject;
        ColliderRecord* c = PhysicsWorldImpl::colliderOf(o, childIndex(o, r.m_localShapeInfo));
        // A shape that starts out overlapping a collider does not report it.
        if (!c || !passes(*c, filter) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : o->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is in world space in Bullet's sweep results, so it is
        // not transformed.
        RaycastHit hit{fromBt(r.m_hitPointLocal), fromBt(n.normalized()), r.m_hitFraction * length, c->component};
        m_closestHitFraction = hits.add(hit, r.m_hitFraction, m_closestHitFraction);
        return m_closestHitFraction;
    }
    float length;
    Filter filter;
    Hits hits;
};

// Returns the reach, or 0 when the query cannot hit anything.
float reach(const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit) {
    unit = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!finite(origin) || unit == Vector3::zero() || !(maxDistance > 0.0f)) return 0.0f;
    // Turns the default infinite distance into a finite end point, which Bullet's arithmetic
    // needs.
    return std::min(maxDistance, kMaxReach);
}

// Shared by all ray and line queries. Give at most one of nearest and all; with both null only the
// yes or no answer is kept. A list must come in empty, since its contents decide the return value.
bool ray(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter, RaycastHit* nearest,
         std::vector<RaycastHit>* all) {
    PhysicsWorldImpl* w = ready();
    Vector3 unit;
    float length = reach(origin, direction, maxDistance, unit);
    if (!w || length == 0.0f) return false;
    ++g_raysCast;
    btVector3 from = toBt(origin), to = toBt(origin + unit * length);
    RayCollector cb(*w, from, to, length, filter, all);
    walkRay(w->broadphase(), from, to, cb);
    // Hits arrive in the order the walk meets them, not by distance, so the list is sorted
    // afterwards.
    if (all) std::sort(all->begin(), all->end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    // On a miss the caller's RaycastHit is left untouched.
    if (nearest && cb.hits.found()) *nearest = cb.hits.nearest();
    return all ? !all->empty() : cb.hits.found();
}

bool sweep(const btConvexShape& shape, const Vector3& origin, const Quaternion& rotation, const Vector3& direction,
           float maxDistance, Filter filter, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    PhysicsWorldImpl* w = ready();
    Vector3 unit;
    float length = reach(origin, direction, maxDistance, unit);
    if (!w || length == 0.0f) return false;
    SweepCollector cb(length, filter, all);
    // Start and end share one rotation, so the shape slides along the path without turning.
    w->dynamics().convexSweepTest(&shape, toBt(origin, rotation), toBt(origin + unit * length, rotation), cb);
    if (all) std::sort(all->begin(), all->end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    if (nearest && cb.hits.found()) *nearest = cb.hits.nearest();
    return all ? !all->empty() : cb.hits.found();
}

bool capsuleSweep(const Vector3& p1, const Vector3& p2, float radius, const Vector3& direction, float maxDistance,
                  Filter filter, RaycastHit* nearest, std::vector<RaycastHit>* all) {
    Vector3 axis = p2 - p1;
    float length = axis.magnitude();
    // Cap centres this close give no dependable axis to rotate to, so the capsule is treated as a
    // sphere at p1.
    if (length < 1e-5f) {
        btSphereShape sphere(radius);
        return sweep(sphere, p1, Quaternion::identity(), direction, maxDistance, filter, nearest, all);
    }
    // Bullet's capsule stands along y and its height is measured between the cap centres, without
    // the caps. Points (0,1,0) and (0,3,0) with radius 0.5 give height 2, centre (0,2,0) and an
    // overall length of 3.
    btCapsuleShape capsule(radius, length);
    return sweep(capsule, (p1 + p2) * 0.5f, Quaternion::fromToRotation(Vector3::up(), axis), direction, maxDistance,
                 filter, nearest, all);
}

// Every collider that the shape, placed at origin, overlaps.
std::vector<Collider*> overlap(btConvexShape& shape, const Vector3& origin, const Quaternion& rotation,
                               Filter filter) {
    std::vector<Collider*> found;
    PhysicsWorldImpl* w = ready();
    if (!w || !finite(origin)) return found;
    // A temporary object that is never added to the world; it only carries the shape and pose for
    // contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(toBt(origin, rotation));

    struct Collector final : btCollisionWorld::ContactResultCallback {
        Collector(const btCollisionObject& p, Filter f, std::vector<Collider*>& out)
            : probe(p), filter(f), found(out) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override { return passes(proxy, filter); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet reports near misses too; only real overlaps count.
            if (cp.getDistance() > 0.0f) return 0;
            // The probe may be on either side of the contact, so the other collider is found by
            // comparing addresses.
            const btCollisionObjectWrapper* other = w0->getCollisionObject() == &probe ? w1 : w0;
            ColliderRecord* c = PhysicsWorldImpl::colliderOf(other);
            // A collider usually touches at several points, and the search keeps it to one entry
            // in the result.
            if (c && passes(*c, filter) && std::find(found.begin(), found.end(), c->component) == found.end())
                found.push_back(c->component);
            return 0;
        }
        const btCollisionObject& probe;
        Filter filter;
        std::vector<Collider*>& found;
    } cb(probe, filter, found);
    w->dynamics().contactTest(&probe, cb);
    return found;
}

}  // namespace

namespace Physics {

bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
             const GameObject* caster) {
    return ray(origin, direction, maxDistance, queryFilter(mask, caster), nullptr, nullptr);
}

bool raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             const GameObject* caster) {
    return ray(origin, direction, maxDistance, queryFilter(mask, caster), &hit, nullptr);
}

std::vector<RaycastHit> raycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                                   const GameObject* caster) {
    std::vector<RaycastHit> hits;
    ray(origin, direction, maxDistance, queryFilter(mask, caster), nullptr, &hits);
    return hits;
}

int raycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                    LayerMask mask, const GameObject* caster) {
    // One buffer for the whole game: queries run on the game thread only.
    static std::vector<RaycastHit> scratch;
    // Clearing keeps the buffer's capacity, so repeated calls seldom allocate. It must come first,
    // because ray() adds to what is there.
    scratch.clear();
    ray(origin, direction, maxDistance, queryFilter(mask, caster), nullptr, &scratch);
    // The list is already sorted, so cutting it keeps the nearest: five hits and room for three
    // give the nearest three and a return value of 3.
    std::size_t n = std::min(results.size(), scratch.size());
    std::copy_n(scratch.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool linecast(const Vector3& start, const Vector3& end, LayerMask mask, const GameObject* caster) {
    // The direction is normalized later, so the separate distance is what stops the ray at end.
    // Equal points give length 0 and therefore no hit.
    return ray(start, end - start, Vector3::distance(start, end), queryFilter(mask, caster), nullptr, nullptr);
}

bool linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, LayerMask mask, const GameObject* caster) {
    return ray(start, end - start, Vector3::distance(start, end), queryFilter(mask, caster), &hit, nullptr);
}

bool sphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit, float maxDistance,
                LayerMask mask, const GameObject* caster) {
    btSphereShape sphere(radius);
    return sweep(sphere, origin, Quaternion::identity(), direction, maxDistance, queryFilter(mask, caster), &hit,
                 nullptr);
}

std::vector<RaycastHit> sphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                      LayerMask mask, const GameObject* caster) {
    std::vector<RaycastHit> hits;
    btSphereShape sphere(radius);
    sweep(sphere, origin, Quaternion::identity(), direction, maxDistance, queryFilter(mask, caster), nullptr, &hits);
    return hits;
}

bool capsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction, RaycastHit& hit,
                 float maxDistance, LayerMask mask, const GameObject* caster) {
    return capsuleSweep(point1, point2, radius, direction, maxDistance, queryFilter(mask, caster), &hit, nullptr);
}

std::vector<RaycastHit> capsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                       const Vector3& direction, float maxDistance, LayerMask mask,
                                       const GameObject* caster) {
    std::vector<RaycastHit> hits;
    capsuleSweep(point1, point2, radius, direction, maxDistance, queryFilter(mask, caster), nullptr, &hits);
    return hits;
}

std::vector<Collider*> overlapSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggers triggers) {
    // Refuses negative and NaN radii but lets zero through.
    if (!(radius >= 0.0f)) return {};
    btSphereShape sphere(radius);
    return overlap(sphere, center, Quaternion::identity(), {mask.value, triggers == QueryTriggers::Collide});
}

std::vector<Collider*> overlapCapsule(const Vector3& point1, const Vector3& point2, float radius, LayerMask mask,
                                      QueryTriggers triggers) {
    // Both points are checked here because the axis and rotation are computed from them before
    // overlap() makes its own check of the centre.
    if (!(radius >= 0.0f) || !finite(point1) || !finite(point2)) return {};
    const Filter filter{mask.value, triggers == QueryTriggers::Collide};
    const Vector3 axis = point2 - point1;
    const float length = axis.magnitude();
    if (length < 1e-5f) return overlapSphere(point1, radius, mask, triggers);
    btCapsuleShape capsule(radius, length);
    return overlap(capsule, (point1 + point2) * 0.5f, Quaternion::fromToRotation(Vector3::up(), axis), filter);
}

void ignoreLayerCollision(int a, int b, bool ignore) {
    // Layers are bit positions in a 32-bit mask, which gives the range 0 to 31.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::error("Physics::ignoreLayerCollision: layers are 0 to 31, not " + std::to_string(a) + " and " +
                   std::to_string(b));
        return;
    }
    if (PhysicsWorldImpl* w = PhysicsWorldImpl::active()) w->setLayersCollide(a, b, !ignore);
}

bool getIgnoreLayerCollision(int a, int b) {
    PhysicsWorldImpl* w = PhysicsWorldImpl::active();
    // Without a world this returns false, meaning the layers are not ignored.
    return w && !w->layersCollide(a, b);
}

void syncTransforms() {
    if (PhysicsWorldImpl* w = PhysicsWorldImpl::active()) w->syncTransforms();
}

std::uint64_t revision() {
    // What is waiting to be built is part of what the next query sees.
    ready();
    return PhysicsWorldImpl::revision();
}

std::uint64_t raysCast() { return g_raysCast; }

}  // namespace Physics

}  // namespace stin
