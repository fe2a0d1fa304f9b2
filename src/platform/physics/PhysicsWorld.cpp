#include "platform/physics/PhysicsWorld.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace stin {

namespace {
PhysicsWorld* g_world = nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<PhysicsWorldImpl>()) {
    g_world = this;
}

PhysicsWorld::~PhysicsWorld() {
    m_world.removeSystem(this);
    m_impl.reset();
    g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_world; }

void PhysicsWorld::physicsStep(float dt) { m_impl->step(dt); }

}  // namespace stin
