/*
 * Forwards each fixed step to the Bullet implementation and leaves the World on destruction, so
 * the World must outlive it.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace stin {

PhysicsWorld::PhysicsWorld(World& world) : m_world(world), m_impl(std::make_unique<PhysicsWorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() { m_world.removeSystem(this); }

void PhysicsWorld::physicsStep(float dt) { m_impl->step(dt); }

}  // namespace stin
