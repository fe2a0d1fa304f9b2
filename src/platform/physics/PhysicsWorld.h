#pragma once
// The engine's physics module (Bullet behind it). In each fixed step: bodies and colliders added or
// changed are built; kinematic bodies, static colliders and triggers take their transforms' poses, and
// a dynamic body whose transform was moved by code is put there; forces, gravity and drag change the
// velocities; the world advances by exactly the step; dynamic bodies write their poses back; then the
// trigger and collision callbacks run.
#include <memory>

#include "platform/core/System.h"

namespace stin {

class World;
class PhysicsWorldImpl;

class PhysicsWorld final : public System {
public:
    // Create it before the objects whose bodies and colliders it should hold, and add it to the world.
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void physicsStep(float dt) override;

private:
    World& m_world;
    std::unique_ptr<PhysicsWorldImpl> m_impl;
};

}  // namespace stin
