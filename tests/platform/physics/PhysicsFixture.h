#pragma once
// A world with its physics module, stepped one fixed step per frame, and a component that records
// the contact callbacks its object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace stin::test {

class ContactRecorder final : public Component {
    STIN_COMPONENT(ContactRecorder)
    void onTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { exited.push_back(other.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override { collisions.push_back(c); }
    std::vector<std::string> entered, exited;
    std::vector<Collision> collisions;
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : physics(world) { world.addSystem(&physics); }

    // One fixed step of 0.02 s per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.frame(0.02);
    }

    GameObject* box(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one()) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(position);
        o->addComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // A box with a body; gravity on unless said otherwise.
    Rigidbody* body(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one()) {
        return box(name, position, size)->addComponent<Rigidbody>();
    }
    GameObject* floor() { return box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    World world;
    PhysicsWorld physics;
};

}  // namespace stin::test
