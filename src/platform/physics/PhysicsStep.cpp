// The fixed step of the physics world: transforms in, forces and drag, Bullet's step, poses out,
// callbacks.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

void PhysicsWorldImpl::step(float dt) {
    syncTransforms();
    integrate(dt);
    // Exactly one step of dt: the frame loop owns the fixed-step clock, so no sub-steps and no
    // interpolation.
    m_dynamics->stepSimulation(dt, 0, dt);
    ++m_pass;
    writeBack();
    changed();
    m_contacts.scan(*m_dispatcher, m_pass - 1, active() == this);
    m_contacts.deliver();
}

void PhysicsWorldImpl::syncTransforms() {
    // Layer and scale first: a new scale rebuilds the shape before poses are read.
    for (auto& c : m_colliders) {
        const GameObject& o = c->component->gameObject();
        if (o.layer() != c->layer && !c->dirty) {
            c->layer = o.layer();
            if (c->object) {
                c->info.layers = 1 << c->layer;
                c->info.collideMask = collideMask(c->info.layers);
                refilter(c->info);
            } else if (c->body) {
                updateBodyLayers(*c->body);
            }
        }
        if (!c->dirty && (o.transform().parent() != c->parent || !samePose(o.transform().lossyScale(), c->scale)))
            markDirty(*c);
    }
    for (auto& b : m_bodies) m_orderDirty |= b->component->transform().parent() != b->parent;
    flush();
    syncBodies();
    syncOwnObjects();
    changed();
}

void PhysicsWorldImpl::syncBodies() {
    for (auto& bp : m_bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        const Transform& t = b.component->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (!samePose(p, b.syncedPosition) || !samePose(q, b.syncedRotation)) {
            btTransform frame = toBt(p + q * b.com, q);
            // A kinematic body keeps its old interpolation pose: Bullet takes its velocity from the move.
            b.rigid->setWorldTransform(frame);
            if (!b.kinematic) {
                b.rigid->setInterpolationWorldTransform(frame);
                b.rigid->activate(true);
            }
            m_dynamics->updateSingleAabb(b.rigid.get());
            posed(b.info);
            b.syncedPosition = p;
            b.syncedRotation = q;
        }
        if (!b.movingChildren) continue;
        bool moved = false;
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRecord& s = *b.solids[i];
            if (&s.component->transform() == &t) continue;
            Vector3 position;
            Quaternion rotation;
            if (!poseInBody(t, s, position, rotation)) {
                markDirty(s);  // moved out from under the body; rebuilt at the next flush
                continue;
            }
            btTransform local = toBt(position - b.com, rotation);
            if (local == s.local) continue;
            s.local = local;
            b.compound->updateChildTransform(static_cast<int>(i), local, false);
            moved = true;
        }
        if (moved) {
            b.compound->recalculateLocalAabb();
            m_dynamics->updateSingleAabb(b.rigid.get());
            posed(b.info);
        }
    }
}

void PhysicsWorldImpl::syncOwnObjects() {
    for (auto& cp : m_colliders) {
        ColliderRecord& c = *cp;
        if (!c.object) continue;
        const Transform& t = c.component->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        if (samePose(p, c.syncedPosition) && samePose(q, c.syncedRotation)) continue;
        c.syncedPosition = p;
        c.syncedRotation = q;
        if (!c.trigger) wakeAround(*c.object);  // bodies asleep where it was
        c.object->setWorldTransform(ownObjectTransform(c));
        m_dynamics->updateSingleAabb(c.object.get());
        posed(c.info);
        if (!c.trigger) wakeAround(*c.object);  // and where it is now
    }
}

void PhysicsWorldImpl::integrate(float dt) {
    const Vector3 gravityStep = Physics::gravity * dt;
    for (auto& bp : m_bodies) {
        BodyRecord& b = *bp;
        btRigidBody& r = *b.rigid;
        b.activeAtStep = b.inWorld && r.isActive();
        b.stepVelocity = b.activeAtStep ? fromBt(r.getLinearVelocity()) : Vector3::zero();
        if (b.inWorld && !b.kinematic && b.activeAtStep) {
            const Rigidbody& rb = *b.component;
            float invMass = 1.0f / rb.mass();
            Vector3 v = fromBt(r.getLinearVelocity());
            if (rb.useGravity()) v += gravityStep;
            v += (b.force * invMass + b.acceleration) * dt + b.impulse * invMass + b.velocityChange;
            v *= std::max(0.0f, 1.0f - rb.drag() * dt);
            r.setLinearVelocity(toBt(v));
            if (!rb.freezeRotation()) {
                btVector3 w = r.getAngularVelocity();
                if (b.torque != Vector3::zero() || b.angularImpulse != Vector3::zero()) {
                    r.updateInertiaTensor();
                    w += r.getInvInertiaTensorWorld() * toBt(b.torque * dt + b.angularImpulse);
                }
                w += toBt(b.angularAcceleration * dt + b.angularVelocityChange);
                w *= std::max(0.0f, 1.0f - rb.angularDrag() * dt);
                float max = rb.maxAngularVelocity();
                if (w.length2() > max * max) w *= max / w.length();
                r.setAngularVelocity(w);
            }
        }
        b.force = b.torque = b.acceleration = b.angularAcceleration = Vector3::zero();
        b.impulse = b.angularImpulse = b.velocityChange = b.angularVelocityChange = Vector3::zero();
    }
}

void PhysicsWorldImpl::writeBack() {
    // Parents first: a child's world pose is set after its parent has moved.
    for (auto& bp : m_bodies) {
        BodyRecord& b = *bp;
        if (b.kinematic || !b.activeAtStep) continue;
        const btTransform& frame = b.rigid->getWorldTransform();
        Quaternion q = fromBt(frame.getRotation());
        Transform& t = b.component->transform();
        t.setPosition(fromBt(frame.getOrigin()) - q * b.com);
        t.setRotation(q);
    }
    // Read back once all have moved, so the next step sees no move by code where there was none.
    for (auto& bp : m_bodies) {
        BodyRecord& b = *bp;
        if (b.kinematic || !b.activeAtStep) continue;
        const Transform& t = b.component->transform();
        b.syncedPosition = t.position();
        b.syncedRotation = t.rotation();
    }
}

}  // namespace stin
