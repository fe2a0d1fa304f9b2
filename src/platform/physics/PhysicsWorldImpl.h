#pragma once
// Internal to src/platform/physics: the Bullet world and the records that tie our components to it.
// Components hold a pointer to their record; records hold the Bullet objects. Bodies, colliders and
// joints are registered when their components are enabled and built lazily (flush) before the next
// step or query, so fields set right after adding a component are seen.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/physics/ContactTracker.h"

namespace stin {

class Collider;
class Transform;
class Rigidbody;
class Joint;
class HingeJoint;
struct BodyRecord;
struct ColliderRecord;
struct JointRecord;

// The user pointer of every collision object we add to the Bullet world.
struct ObjectInfo {
    btCollisionObject* object = nullptr;
    BodyRecord* body = nullptr;          // the body this object is, or (a trigger) moves with; null: static
    ColliderRecord* collider = nullptr;  // set when the object is a collider's own (static or trigger)
    bool trigger = false;
    int layers = 0;       // one bit per layer of the colliders in it
    int collideMask = 0;  // the layers those may touch
    std::uint32_t posedAt = 0;  // the collision pass at which its pose or shape last changed
    bool dynamic() const;
};

struct BodyRecord {
    Rigidbody* component = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;  // only when one shape at the centre of mass will not do
    ObjectInfo info;
    std::vector<ColliderRecord*> solids;    // in compound child order when there is a compound
    std::vector<ColliderRecord*> triggers;  // triggers below it, with objects of their own
    std::vector<JointRecord*> joints;       // joints on either side
    Vector3 com;                            // centre of mass in the object's unrotated, unscaled frame
    bool kinematic = false;                 // as built
    bool inWorld = false;
    bool dirty = true;
    bool movingChildren = false;  // solids on other objects than the body's, whose poses may change
    bool activeAtStep = false;
    int depth = 0;
    const Transform* parent = nullptr;  // as sorted by depth
    Vector3 syncedPosition;  // the transform's pose as last written or followed
    Quaternion syncedRotation;
    // Velocity as the step began, before its forces: the speed at which a contact found in the step
    // was reached.
    Vector3 stepVelocity;
    // Added since the last step.
    Vector3 force, torque, acceleration, angularAcceleration, impulse, angularImpulse, velocityChange,
        angularVelocityChange;
};

struct ColliderRecord {
    Collider* component = nullptr;
    std::unique_ptr<btCollisionShape> shape;  // null when there is nothing to collide with
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    BodyRecord* body = nullptr;                  // the body it is part of, or (trigger) moves with
    std::unique_ptr<btCollisionObject> object;   // its own object: static colliders and triggers
    ObjectInfo info;                             // of its own object
    int layer = 0;
    const Transform* parent = nullptr;  // as built: a collider moved to another parent is attached anew
    bool trigger = false;
    Vector3 scale;         // lossy scale as built
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    btTransform local;  // in its body's frame, for solids on other objects
    int pairs = 0;      // touching pairs the contact tracker holds
    bool dirty = true;
};

struct JointRecord {
    Joint* component = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    bool framesKnown = false;  // the rest pose, fixed when the joint is first made
    btTransform frameInA;      // joint frame in each object's unscaled frame
    btTransform frameInB;      // (in the world when there is no connected body)
    bool dirty = true;
    bool reported = false;  // a fault was logged for the current settings
};

class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    static PhysicsWorldImpl* active();
    // Moves on with every change to what queries see; shared by all worlds, so it never repeats.
    static std::uint64_t revision() { return s_revision; }

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    // Ends the collider's trigger overlaps with exit callbacks unless sendExits is false.
    void remove(Collider& collider, bool sendExits);
    void add(Joint& joint);
    void remove(Joint& joint);
    void markDirty(BodyRecord& b);
    void markDirty(ColliderRecord& c);
    void markDirty(JointRecord& j, bool newRestPose);

    // Builds what was added or changed.
    void flush();
    // Layers, scales and poses of transforms into the world.
    void syncTransforms();
    void step(float dt);

    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (m_rows[a & 31] >> (b & 31)) & 1; }
    int collideMask(int layers) const;

    btDiscreteDynamicsWorld& dynamics() { return *m_dynamics; }
    const btDbvtBroadphase& broadphase() const { return *m_broadphase; }
    ContactTracker& contacts() { return m_contacts; }

    static ObjectInfo* infoOf(const btCollisionObject* object) {
        return static_cast<ObjectInfo*>(object->getUserPointer());
    }
    // Both objects moved only by us (static, kinematic, triggers) and neither posed for the given pass:
    // the pass leaves their pair as its last test found it.
    static bool standsIn(const btCollisionObject& a, const btCollisionObject& b, std::uint32_t pass) {
        const ObjectInfo* x = infoOf(&a);
        const ObjectInfo* y = infoOf(&b);
        return x && y && !x->dynamic() && !y->dynamic() && x->posedAt != pass && y->posedAt != pass;
    }
    // The collider of a hit or contact: the child of a compound body by index, else the object's own.
    static ColliderRecord* colliderOf(const btCollisionObject* object, int childIndex);
    // The same for a shape in a contact: a compound's child carries its record, a mesh's triangle does not.
    static ColliderRecord* colliderOf(const btCollisionObjectWrapper* w);
    // The body that colliders on this transform belong to: the nearest one on it or above it.
    static Rigidbody* bodyAbove(const Transform& t);
    static Rigidbody* bodyAbove(const Collider& c);
    static const BodyRecord* bodyRecordAbove(const Transform& t);
    static float hingeAngle(const HingeJoint& j);
    // The velocity a contact that began in the last step sees.
    static btVector3 stepVelocity(const btCollisionObject* object);
    // The world pose of a collider's shape.
    btTransform shapeTransform(const ColliderRecord& c) const;

private:
    void rebuildCollider(ColliderRecord& c);
    void detachCollider(ColliderRecord& c);
    void rebuildBody(BodyRecord& b);
    void removeFromWorld(BodyRecord& b);
    void rebuildJoint(JointRecord& j);
    void removeConstraint(JointRecord& j);
    void addObject(ColliderRecord& c);
    void refilter(ObjectInfo& info);
    void updateBodyLayers(BodyRecord& b);
    void wakeAround(const btCollisionObject& object);
    btTransform ownObjectTransform(const ColliderRecord& c) const;
    // False when the collider is no longer below the body's object.
    static bool poseInBody(const Transform& body, const ColliderRecord& c, Vector3& position, Quaternion& rotation);
    void syncBodies();
    void syncOwnObjects();
    void integrate(float dt);
    void writeBack();
    static void changed() { ++s_revision; }
    void posed(ObjectInfo& info) const { info.posedAt = m_pass; }
    // Pairs of objects none of which moved since their last test keep what that test found.
    static void testPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

    std::unique_ptr<btDefaultCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_dynamics;
    std::unique_ptr<btOverlapFilterCallback> m_filter;
    btEmptyShape m_emptyShape;

    std::vector<std::unique_ptr<BodyRecord>> m_bodies;  // parents before children: poses are written in this order
    std::vector<std::unique_ptr<ColliderRecord>> m_colliders;
    std::vector<std::unique_ptr<JointRecord>> m_joints;
    bool m_dirty = false;
    bool m_orderDirty = false;
    std::array<int, 32> m_rows;  // bit b of row a: layers a and b collide
    ContactTracker m_contacts;
    std::uint32_t m_pass = 1;  // the collision pass of the coming step
    static inline std::uint64_t s_revision = 0;
};

}  // namespace stin
