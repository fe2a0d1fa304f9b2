#include "platform/physics/RayWalk.h"

#include "platform/physics/ShapeFactory.h"

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace stin {
namespace {

// A Bullet world in which each ray goes through Bullet's own walk and through ours.
struct Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    ~Bullet() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void add(btCollisionShape& shape, const btTransform& pose) {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(&shape);
        objects.back()->setWorldTransform(pose);
        world.addCollisionObject(objects.back().get());
        world.updateAabbs();
    }
    static btCollisionWorld::ClosestRayResultCallback callback(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags =
            btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        return cb;
    }
    btCollisionWorld::ClosestRayResultCallback theirs(const btVector3& from, const btVector3& to) {
        auto cb = callback(from, to);
        world.rayTest(from, to, cb);
        return cb;
    }
    btCollisionWorld::ClosestRayResultCallback ours(const btVector3& from, const btVector3& to) {
        auto cb = callback(from, to);
        walkRay(broadphase, from, to, cb);
        return cb;
    }
};

// With a turned, stretched box and a sphere; the two walks must agree on every hit, its distance and
// its normal.
struct Both : Bullet {
    btBoxShape box{btVector3(3, 0.5f, 1.5f)};
    btSphereShape sphere{0.75f};

    Both() {
        add(box, btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.6f), btVector3(1, 0.5f, -2)));
        add(sphere, btTransform(btQuaternion::getIdentity(), btVector3(-3, 1, 2)));
    }
};

bool round(const btCollisionShape& s) {
    return s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE || s.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}
btScalar halfHeight(const btCollisionShape& s) {
    return s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape&>(s).getHalfHeight() : 0;
}
int upAxis(const btCollisionShape& s) {
    return s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape&>(s).getUpAxis() : 1;
}

// How far the segment from `from` to `to` passes outside a capsule or ball (negative: it goes in). The
// distance to the capsule's core segment is convex along the ray, so a ternary search finds its least.
btScalar gap(const btCollisionObject& o, const btVector3& from, const btVector3& to) {
    const btCollisionShape& shape = *o.getCollisionShape();
    const btScalar h = halfHeight(shape);
    const int up = upAxis(shape);
    auto out = [&](btScalar t) {
        btVector3 p = o.getWorldTransform().invXform(from.lerp(to, t));
        p[up] -= btClamped(p[up], -h, h);
        return p.length();
    };
    btScalar lo = 0, hi = 1;
    for (int i = 0; i < 200; ++i) {
        const btScalar a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
        if (out(a) < out(b)) hi = b;
        else lo = a;
    }
    return out((lo + hi) / 2) - shape.getMargin();
}

// Bullet's cast takes a ray that passes within a millimetre outside a capsule or ball for a hit, where
// the exact test rightly goes on past it.
bool withinBulletsMillimetre(const btCollisionWorld::ClosestRayResultCallback& theirs,
                             const btCollisionWorld::ClosestRayResultCallback& ours) {
    if (!theirs.hasHit() || (ours.hasHit() && ours.m_collisionObject == theirs.m_collisionObject)) return false;
    const btCollisionObject& o = *theirs.m_collisionObject;
    if (!round(*o.getCollisionShape())) return false;
    const btScalar g = gap(o, ours.m_rayFromWorld, ours.m_rayToWorld);
    return g >= 0 && g < 1.1e-3f;
}

// Bullet's cast stops within a millimetre of the surface, which along a grazing ray can be centimetres:
// the two must agree across the surface, and on the normal unless grazing. On a curved surface
// Bullet's normal is that of a point beside the true one by up to a millimetre times the slant of the
// ray.
void expectSameHit(const btCollisionWorld::ClosestRayResultCallback& theirs,
                   const btCollisionWorld::ClosestRayResultCallback& ours, const std::string& ray) {
    ASSERT_EQ(theirs.hasHit(), ours.hasHit()) << ray;
    if (!theirs.hasHit()) return;
    ASSERT_EQ(theirs.m_collisionObject, ours.m_collisionObject) << ray;
    const btVector3 dir = (ours.m_rayToWorld - ours.m_rayFromWorld).normalized(), n = ours.m_hitNormalWorld;
    ASSERT_LT(std::fabs((theirs.m_hitPointWorld - ours.m_hitPointWorld).dot(n)), 2e-3f) << ray;
    const btCollisionShape& shape = *ours.m_collisionObject->getCollisionShape();
    const btScalar curve = round(shape) ? shape.getMargin() : BT_LARGE_FLOAT;
    const btScalar head = std::fabs(dir.dot(n));
    if (head >= 0.2f) {
        const btScalar slant = btSqrt(std::max(btScalar(0), 1 - head * head)) / head;
        ASSERT_LT((theirs.m_hitNormalWorld - n).length(), 5e-3f + 1e-3f * slant / curve) << ray;
    }
}

struct Tally {
    int rays = 0, hits = 0, borderline = 0;
};

// A ray through both walks, which must agree but for Bullet's millimetre.
void compare(Bullet& bullet, const btVector3& from, const btVector3& to, const std::string& ray, Tally& tally) {
    auto theirs = bullet.theirs(from, to), ours = bullet.ours(from, to);
    ++tally.rays;
    tally.hits += ours.hasHit();
    if (withinBulletsMillimetre(theirs, ours)) ++tally.borderline;
    else expectSameHit(theirs, ours, ray);
}

TEST(RayWalk, agrees_with_bullets_own_walk_on_faces_edges_corners_and_other_shapes) {
    Both both;
    unsigned seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const btTransform& boxPose = both.objects[0]->getWorldTransform();
    constexpr int kRays = 4000;
    Tally tally;
    for (int i = 0; i < kRays; ++i) {
        btVector3 from(next() * 16 - 8, next() * 10 - 3, next() * 16 - 8), to;
        if (i % 2) {
            // Aimed at the box's surface, and at its edges and corners: every local axis pushed to a face.
            btVector3 local(next() * 2 - 1, next() * 2 - 1, next() * 2 - 1);
            for (int k = 0; k < 3; ++k)
                if (next() < 0.5f) local[k] = local[k] < 0 ? -1.0f : 1.0f;
            local *= btVector3(3, 0.5f, 1.5f) * (0.98f + 0.04f * next());
            to = from + (boxPose * local - from) * 1.5f;
        } else {
            to = btVector3(next() * 16 - 8, next() * 10 - 3, next() * 16 - 8);
        }
        // A ray from inside the sphere is left out: Bullet reports a hit at its start, which the
        // queries drop and our walk does not make.
        if (from.distance(btVector3(-3, 1, 2)) < 0.75f) continue;
        ASSERT_NO_FATAL_FAILURE(compare(both, from, to, "ray " + std::to_string(i), tally));
    }
    EXPECT_GT(tally.hits, kRays / 4) << "enough rays hit to tell";
    EXPECT_LT(tally.borderline, tally.rays / 100);
}

// Capsules and spheres are answered exactly. A capsule in its own frame: the segment from -h to h along
// its up axis, swept by r (a sphere has h = 0).
struct Round {
    std::string name;
    std::function<std::unique_ptr<btConvexInternalShape>()> make;
    btTransform pose;
};

std::ostream& operator<<(std::ostream& out, const Round& r) { return out << r.name; }

// Rays written for a capsule standing on y, in units of its radius and half height.
enum class Expect { Hit, Miss, Inside };
struct Ray {
    const char* name;
    std::function<btVector3(btScalar r, btScalar h)> from, to;
    Expect expect;
};

const std::vector<Ray>& rays() {
    using V = btVector3;
    static const std::vector<Ray> table = {
        {"straight at the side", [](auto r, auto h) { return V(3 * r + 1, 0.3f * h, 0); },
         [](auto, auto h) { return V(0, 0.3f * h, 0); }, Expect::Hit},
        {"down on the top ball", [](auto r, auto h) { return V(0.2f * r, h + r + 2, 0.1f * r); },
         [](auto r, auto h) { return V(0.2f * r, -h - r - 2, 0.1f * r); }, Expect::Hit},
        {"up the axis, ending inside", [](auto r, auto h) { return V(0, -h - r - 3, 0); },
         [](auto, auto) { return V(0, 0, 0); }, Expect::Hit},
        {"slanting up into the bottom ball", [](auto r, auto h) { return V(r + 1, -h - r - 1, 0.5f); },
         [](auto r, auto) { return V(-0.2f * r, 0, 0); }, Expect::Hit},
        {"at where the side meets the top ball", [](auto r, auto h) { return V(r + 2, h + 2, -0.5f); },
         [](auto r, auto h) { return V(0.9f * r, h, -0.1f * r) * 2 - V(r + 2, h + 2, -0.5f); }, Expect::Hit},
        {"through the middle and out", [](auto r, auto h) { return V(-2 * r - 1, -0.5f * h, -r - 1); },
         [](auto r, auto h) { return V(2 * r + 1, 0.5f * h, r + 1); }, Expect::Hit},
        {"beside it, along it", [](auto r, auto h) { return V(r + 0.1f, -h - 5, 3); },
         [](auto r, auto h) { return V(r + 0.1f, h + 5, -3); }, Expect::Miss},
        {"away from it", [](auto r, auto) { return V(2 * r + 1, 0, 0); },
         [](auto r, auto) { return V(5 * r + 3, 0, 1); }, Expect::Miss},
        {"ending short of the side", [](auto r, auto) { return V(3 * r + 2, 0, 0); },
         [](auto r, auto) { return V(r + 0.05f, 0, 0); }, Expect::Miss},
        {"grazing the side from within", [](auto r, auto h) { return V(-5, 0.5f * h, r - 0.01f); },
         [](auto r, auto h) { return V(5, 0.5f * h, r - 0.01f); }, Expect::Hit},
        {"grazing the side from without", [](auto r, auto h) { return V(-5, 0.5f * h, r + 0.01f); },
         [](auto r, auto h) { return V(5, 0.5f * h, r + 0.01f); }, Expect::Miss},
        {"grazing the top from within", [](auto r, auto h) { return V(-5, h + r - 0.01f, 0); },
         [](auto r, auto h) { return V(5, h + r - 0.01f, 0); }, Expect::Hit},
        {"grazing the top from without", [](auto r, auto h) { return V(-5, h + r + 0.01f, 0); },
         [](auto r, auto h) { return V(5, h + r + 0.01f, 0); }, Expect::Miss},
        {"from inside the middle", [](auto r, auto h) { return V(0.5f * r, 0.2f * h, 0); },
         [](auto r, auto h) { return V(5 * r + 3, 0.2f * h, 1); }, Expect::Inside},
        {"from inside the top ball", [](auto r, auto h) { return V(0.3f * r, h + 0.5f * r, 0); },
         [](auto r, auto h) { return V(-0.3f * r, -h - r - 4, 0.2f); }, Expect::Inside},
    };
    return table;
}

class RoundRays : public ::testing::TestWithParam<Round> {};

TEST_P(RoundRays, hit_where_bullet_does_exactly_on_the_surface_and_never_from_inside) {
    Bullet bullet;
    const Round& round = GetParam();
    std::unique_ptr<btConvexInternalShape> shape = round.make();
    bullet.add(*shape, round.pose);
    const btScalar r = shape->getMargin(), h = halfHeight(*shape);
    const int up = upAxis(*shape);
    // The table's y is the shape's up axis.
    auto place = [&](btVector3 local) {
        std::swap(local[1], local[up]);
        return round.pose * local;
    };
    for (const Ray& ray : rays()) {
        SCOPED_TRACE(ray.name);
        const btVector3 from = place(ray.from(r, h)), to = place(ray.to(r, h));
        auto ours = bullet.ours(from, to);
        if (ray.expect == Expect::Inside) {
            EXPECT_FALSE(ours.hasHit());
            continue;
        }
        EXPECT_EQ(ours.hasHit(), ray.expect == Expect::Hit);
        ASSERT_NO_FATAL_FAILURE(expectSameHit(bullet.theirs(from, to), ours, ray.name));
        if (!ours.hasHit()) continue;
        // On the surface, with the normal straight out of it.
        btVector3 local = round.pose.invXform(ours.m_hitPointWorld);
        local[up] -= btClamped(local[up], -h, h);
        EXPECT_NEAR(local.length(), r, 2e-5f * (1 + r));
        EXPECT_LT((round.pose.getBasis() * local.normalized() - ours.m_hitNormalWorld).length(), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RoundRays,
    ::testing::Values(
        Round{"an_upright_capsule", [] { return std::make_unique<btCapsuleShape>(0.4f, 1.2f); },
              btTransform(btQuaternion::getIdentity(), btVector3(2, 1, -3))},
        Round{"a_tilted_capsule_along_x", [] { return std::make_unique<btCapsuleShapeX>(0.25f, 3.0f); },
              btTransform(btQuaternion(btVector3(0.2f, 1, -0.4f).normalized(), 1.1f), btVector3(-1, 0.5f, 4))},
        Round{"a_fat_short_capsule_along_z", [] { return std::make_unique<btCapsuleShapeZ>(1.5f, 0.2f); },
              btTransform(btQuaternion(btVector3(1, 0, 0), -0.7f), btVector3(0, -2, 0))},
        Round{"a_thin_capsule_far_out", [] { return std::make_unique<btCapsuleShape>(0.05f, 0.3f); },
              btTransform(btQuaternion(btVector3(0, 0, 1), 2.5f), btVector3(40, 3, -25))},
        Round{"a_ball", [] { return std::make_unique<btSphereShape>(0.75f); },
              btTransform(btQuaternion::getIdentity(), btVector3(-3, 1, 2))},
        Round{"a_big_ball", [] { return std::make_unique<btSphereShape>(6.0f); },
              btTransform(btQuaternion(btVector3(1, 1, 0).normalized(), 0.3f), btVector3(10, -4, 7))}),
    [](const ::testing::TestParamInfo<Round>& shape) { return shape.param.name; });

TEST(RayWalk, agrees_with_bullets_own_walk_on_capsules_and_balls_from_every_side) {
    Bullet bullet;
    btCapsuleShape upright(0.4f, 1.2f);
    btCapsuleShapeX lying(0.3f, 2.0f);
    btSphereShape ball(0.6f);
    const std::vector<std::pair<btConvexInternalShape*, btTransform>> shapes = {
        {&upright, btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0))},
        {&lying, btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.6f), btVector3(1.5f, 0.5f, -2))},
        {&ball, btTransform(btQuaternion::getIdentity(), btVector3(-2, 1, 1.5f))},
    };
    for (const auto& [shape, pose] : shapes) bullet.add(*shape, pose);
    unsigned seed = 77;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    constexpr int kRays = 6000;
    Tally tally;
    for (int i = 0; i < kRays; ++i) {
        const btVector3 from(next() * 12 - 6, next() * 6 - 2, next() * 12 - 6);
        // Aimed at a point near one shape's surface: inside, on or just beside it.
        const auto& [shape, pose] = shapes[static_cast<std::size_t>(i) % shapes.size()];
        btVector3 local(next() * 2 - 1, next() * 2 - 1, next() * 2 - 1);
        local = local.normalized() * shape->getMargin() * (0.9f + 0.2f * next());
        local[upAxis(*shape)] += (next() * 2 - 1) * halfHeight(*shape);
        const btVector3 to = from + (pose * local - from) * (1.0f + next());
        bool inside = false;
        for (const auto& [s, p] : shapes) inside |= shapeContains(*s, p, from);
        // Bullet reports a ray from inside at its start, which the queries drop; ours reports none.
        if (inside) continue;
        ASSERT_NO_FATAL_FAILURE(compare(bullet, from, to, "ray " + std::to_string(i), tally));
    }
    EXPECT_GT(tally.hits, tally.rays / 4) << "enough rays hit to tell";
    EXPECT_LT(tally.borderline, tally.rays / 100);
}

// A crowd of upright capsules with boxes and balls among them, as enemies round the hero: rays across it
// meet many shapes, and ours passes over the boxes beyond the nearest hit.
TEST(RayWalk, agrees_with_bullets_own_walk_through_a_crowd_and_finds_every_shape_on_the_way) {
    Bullet bullet;
    btCapsuleShape body(0.4f, 1.2f);
    btBoxShape crate(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape ball(0.3f);
    for (int i = 0; i < 15; ++i)
        for (int j = 0; j < 15; ++j) {
            btCollisionShape& shape = (i * 7 + j * 3) % 11 == 0 ? static_cast<btCollisionShape&>(crate)
                                      : (i + j) % 13 == 0   ? static_cast<btCollisionShape&>(ball)
                                                            : static_cast<btCollisionShape&>(body);
            const float x = static_cast<float>(i), z = static_cast<float>(j);
            const btVector3 at(x * 1.3f - 9 + 0.2f * static_cast<float>(j % 3), 1,
                               z * 1.3f - 9 + 0.3f * static_cast<float>(i % 2));
            bullet.add(shape, btTransform(btQuaternion(btVector3(0, 1, 0), 0.1f * (x + z)), at));
        }
    unsigned seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    Tally tally;
    int many = 0;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 from(next() * 24 - 12, next() * 3, next() * 24 - 12);
        const btVector3 to(next() * 24 - 12, next() * 3, next() * 24 - 12);
        bool inside = false;
        for (const auto& o : bullet.objects)
            inside |= shapeContains(*o->getCollisionShape(), o->getWorldTransform(), from);
        if (inside) continue;
        ASSERT_NO_FATAL_FAILURE(compare(bullet, from, to, "ray " + std::to_string(i), tally));
        // Every shape on the way, when all are asked for.
        btCollisionWorld::AllHitsRayResultCallback theirs(from, to), ours(from, to);
        theirs.m_flags = ours.m_flags = Bullet::callback(from, to).m_flags;
        bullet.world.rayTest(from, to, theirs);
        walkRay(bullet.broadphase, from, to, ours);
        std::vector<const btCollisionObject*> a(theirs.m_collisionObjects.size()), b(ours.m_collisionObjects.size());
        for (int k = 0; k < theirs.m_collisionObjects.size(); ++k)
            a[static_cast<std::size_t>(k)] = theirs.m_collisionObjects[k];
        for (int k = 0; k < ours.m_collisionObjects.size(); ++k)
            b[static_cast<std::size_t>(k)] = ours.m_collisionObjects[k];
        // Less those Bullet takes within its millimetre of passing by.
        std::erase_if(a, [&](const btCollisionObject* o) {
            const btScalar g = round(*o->getCollisionShape()) ? gap(*o, from, to) : -1;
            return g >= 0 && g < 1.1e-3f && std::find(b.begin(), b.end(), o) == b.end();
        });
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        ASSERT_EQ(a, b) << "ray " << i;
        many += b.size() > 3;
    }
    EXPECT_GT(tally.hits, tally.rays / 2) << "enough rays hit to tell";
    EXPECT_GT(many, tally.rays / 4) << "enough rays cross several shapes";
    EXPECT_LT(tally.borderline, tally.rays / 100);
}

}  // namespace
}  // namespace stin
