#pragma once
// A world with its navigation module, boxes for ground and walls, and agents, stepped at a frame rate.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/BoxCollider.h"

namespace stin::test {

class NavTest : public ::testing::Test {
protected:
    NavTest() : nav(world) { world.addSystem(&nav); }

    GameObject* box(const std::string& name, const Vector3& centre, const Vector3& size, int layer = 0) {
        GameObject* o = world.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(centre);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // A floor whose top is at height 0.
    GameObject* floor(const Vector3& centre, float width, float depth) {
        return box("Floor", centre + Vector3{0, -0.5f, 0}, {width, 1, depth});
    }
    NavMeshAgent* agent(const Vector3& at, const std::string& name = "Agent") {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        return o->addComponent<NavMeshAgent>();
    }
    void build() {
        Status s = nav.build();
        ASSERT_TRUE(s) << s.message;
        ASSERT_TRUE(nav.hasMesh());
    }
    // Frames at fps until `done` or the time is up; false when it timed out.
    bool runUntil(float seconds, const std::function<bool()>& done, double fps = 60.0) {
        for (int i = 0, n = static_cast<int>(seconds * fps); i < n; ++i) {
            world.frame(1.0 / fps);
            if (done && done()) return true;
        }
        return false;
    }
    void run(float seconds, double fps = 60.0) { runUntil(seconds, nullptr, fps); }

    World world;
    Navigation nav;
};

inline float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace stin::test
