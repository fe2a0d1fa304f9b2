#include "platform/physics/RayWalk.h"

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <memory>
#include <vector>

namespace stin {
namespace {

// Bullet's world with a turned, stretched box and a sphere; each ray goes through Bullet's own walk
// and through ours, which must agree on every hit, its distance and its normal.
struct Both {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    btBoxShape box{btVector3(3, 0.5f, 1.5f)};
    btSphereShape sphere{0.75f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    Both() {
        add(box, btTransform(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.6f), btVector3(1, 0.5f, -2)));
        add(sphere, btTransform(btQuaternion::getIdentity(), btVector3(-3, 1, 2)));
        world.updateAabbs();
    }
    ~Both() {
        for (auto& o : objects) world.removeCollisionObject(o.get());
    }
    void add(btCollisionShape& shape, const btTransform& pose) {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(&shape);
        objects.back()->setWorldTransform(pose);
        world.addCollisionObject(objects.back().get());
    }
    static btCollisionWorld::ClosestRayResultCallback callback(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags =
            btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        return cb;
    }
};

TEST(RayWalk, agrees_with_bullets_own_walk_on_faces_edges_corners_and_other_shapes) {
    Both both;
    unsigned seed = 2024;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const btTransform& boxPose = both.objects[0]->getWorldTransform();
    constexpr int kRays = 4000;
    int hits = 0;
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
        auto theirs = Both::callback(from, to);
        both.world.rayTest(from, to, theirs);
        auto ours = Both::callback(from, to);
        walkRay(both.world, from, to, ours);
        ASSERT_EQ(theirs.hasHit(), ours.hasHit()) << "ray " << i;
        if (!theirs.hasHit()) continue;
        ++hits;
        ASSERT_EQ(theirs.m_collisionObject, ours.m_collisionObject) << "ray " << i;
        // Bullet's cast stops within its tolerance of the surface, which along a grazing ray can be
        // centimetres: the two must agree across the surface, and on the normal unless grazing.
        const btVector3 dir = (to - from).normalized(), n = ours.m_hitNormalWorld;
        const float across = std::fabs((theirs.m_hitPointWorld - ours.m_hitPointWorld).dot(n));
        const bool grazing = std::fabs(dir.dot(n)) < 0.2f;
        ASSERT_LT(across, 2e-3f) << "ray " << i;
        if (!grazing) {
            ASSERT_LT((theirs.m_hitNormalWorld - n).length(), 5e-3f) << "ray " << i;
        }
    }
    EXPECT_GT(hits, kRays / 4) << "enough rays hit to tell";
}

}  // namespace
}  // namespace stin
