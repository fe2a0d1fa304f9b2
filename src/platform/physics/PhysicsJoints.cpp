// Joints: Bullet constraints between two bodies' centre-of-mass frames.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace stin {

namespace {

btTransform objectFrame(const Transform& t) { return toBt(t.position(), t.rotation()); }

// Columns: x along `first`, y toward `second` (anything across `first` when it is parallel), z = x * y.
btMatrix3x3 basis(const btVector3& first, const btVector3& second) {
    // The first vector must not be zero, since it is normalised unchecked; rebuildJoint turns a
    // zero axis away before it gets here. The second may be zero, as it is for a hinge: y then
    // fails the length test and takes the fallback.
    btVector3 x = first.normalized();
    btVector3 y = second - x * x.dot(second);
    if (y.length2() < 1e-8f) {
        // The substitute must not be nearly parallel to x. With x = (1, 0, 0) the component 1 is
        // not below 0.9, so y starts from (0, 1, 0).
        btVector3 any = std::fabs(x.x()) < 0.9f ? btVector3(1, 0, 0) : btVector3(0, 1, 0);
        y = any - x * x.dot(any);
    }
    y.normalize();
    btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

void addJoint(std::vector<JointRecord*>& list, JointRecord* j) {
    // A joint is built again whenever one of its bodies is, so it may be in the list already.
    if (std::find(list.begin(), list.end(), j) == list.end()) list.push_back(j);
}

}  // namespace

void PhysicsWorldImpl::removeConstraint(JointRecord& j) {
    if (!j.constraint) return;
    // The world holds a bare pointer, so the constraint has to leave it before it is freed.
    m_dynamics->removeConstraint(j.constraint.get());
    j.constraint.reset();
}

void PhysicsWorldImpl::rebuildJoint(JointRecord& j) {
    // The old constraint goes first, so each early return below leaves the joint without one.
    removeConstraint(j);
    Joint& joint = *j.component;
    auto fault = [&](const std::string& what) {
        if (!j.reported)
            Log::error(joint.type().name() + " on \"" + joint.gameObject().name() + "\": " + what +
                       "; it holds nothing");
        j.reported = true;
    };
    Rigidbody* own = joint.getComponent<Rigidbody>();
    Rigidbody* other = joint.connectedBody();
    if (!own) return fault("there is no Rigidbody on its object");
    if (other == own) return fault("it is connected to its own body");
    if (!own->m_record || !own->m_record->inWorld) return;
    BodyRecord* a = own->m_record;
    // A connected body that is inactive leaves the joint waiting until it comes back.
    BodyRecord* b = other ? other->m_record : nullptr;
    if (other && (!b || !b->inWorld)) return;

    // The frames are taken once and kept through later rebuilds, so a joint that is bent when its
    // body is rebuilt does not take that bend as its new rest pose.
    if (!j.framesKnown) {
        const Transform& t = joint.transform();
        btVector3 axis = toBt(t.transformDirection(joint.axis()));
        if (axis.length2() < 1e-12f) return fault("its axis is zero");
        // For the hinge, the constant matrix cycles the columns: the new x is the old y, the new y
        // the old z and the new z the old x, which is the axis.
        btMatrix3x3 frame;
        if (const auto* cj = dynamic_cast<const CharacterJoint*>(&joint))
            frame = basis(axis, toBt(t.transformDirection(cj->swingAxis())));
        else  // Bullet's hinge turns about the frame's z axis
            frame = basis(axis, btVector3(0, 0, 0)) * btMatrix3x3(0, 0, 1, 1, 0, 0, 0, 1, 0);
        btTransform world(frame, toBt(t.transformPoint(joint.anchor())));
        j.frameInA = objectFrame(own->transform()).inverse() * world;
        j.frameInB = other ? objectFrame(other->transform()).inverse() * world : world;
        j.framesKnown = true;
    }
    // The stored frames are relative to the body's transform, Bullet's to its centre of mass. A
    // frame at x = 1 on a body whose centre is at x = 0.4 becomes 0.6. Without a body the frame is
    // already in world space.
    auto inBody = [](const BodyRecord* body, const btTransform& frame) {
        return body ? btTransform(btQuaternion::getIdentity(), toBt(-body->com)) * frame : frame;
    };
    btTransform frameA = inBody(a, j.frameInA);
    btTransform frameB = inBody(b, j.frameInB);
    btRigidBody& rbB = b ? *b->rigid : btTypedConstraint::getFixedBody();

    if (const auto* cj = dynamic_cast<const CharacterJoint*>(&joint)) {
        // Bullet's twist limit is symmetric: turn A's frame to the middle of the range.
        float low = cj->lowTwistLimit() * Mathf::Deg2Rad, high = cj->highTwistLimit() * Mathf::Deg2Rad;
        if (low > high) std::swap(low, high);
        // With limits of -20 and 70 degrees, A's frame turns by -25 about x and the limit passed
        // below is 45 to either side.
        frameA.setBasis(frameA.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), -(low + high) * 0.5f)));
        auto c = std::make_unique<btConeTwistConstraint>(*a->rigid, rbB, frameA, frameB);
        // Bullet's first swing span turns the twist axis about the frame's z axis, the second about y.
        c->setLimit(std::fabs(cj->swing2Limit()) * Mathf::Deg2Rad, std::fabs(cj->swing1Limit()) * Mathf::Deg2Rad,
                    (high - low) * 0.5f);
        j.constraint = std::move(c);
    } else {
        // Whatever is not a CharacterJoint is taken for a hinge, here and in hingeAngle, so a
        // further joint type needs its own branch.
        const auto& hj = static_cast<const HingeJoint&>(joint);
        auto c = std::make_unique<btHingeConstraint>(*a->rigid, rbB, frameA, frameB);
        if (hj.useLimits()) c->setLimit(hj.minLimit() * Mathf::Deg2Rad, hj.maxLimit() * Mathf::Deg2Rad);
        j.constraint = std::move(c);
    }
    j.a = a;
    j.b = b;
    addJoint(a->joints, &j);
    if (b) addJoint(b->joints, &j);
    // Bullet's flag means "disable collisions between the two bodies", hence the negation.
    m_dynamics->addConstraint(j.constraint.get(), !joint.enableCollision());
}

}  // namespace stin
