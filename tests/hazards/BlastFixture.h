#pragma once
// A headless engine for the blast tests, with small floating bodies to throw and a check of velocities.
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineRig.h"

namespace stin::test {

struct BlastFixture : EngineFixture {
    // A 0.2 m box with a body and no gravity, so that only a blast moves it.
    Rigidbody* floating(const char* name, const Vector3& at, float mass = 1, const char* tag = "Untagged") {
        GameObject* o = world.createObject(name);
        o->setTag(tag);
        o->transform().setPosition(at);
        o->addComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
        Rigidbody* rb = o->addComponent<Rigidbody>();
        rb->setMass(mass);
        rb->setUseGravity(false);
        return rb;
    }
    static void expectNear(const Vector3& want, const Vector3& got) {
        EXPECT_NEAR(want.x, got.x, 1e-4f);
        EXPECT_NEAR(want.y, got.y, 1e-4f);
        EXPECT_NEAR(want.z, got.z, 1e-4f);
    }
};

}  // namespace stin::test
