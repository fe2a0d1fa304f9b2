/*
 * Keeps a record for each registered Rigidbody, Collider and Joint and builds Bullet objects from
 * them. Adding a component only creates its record and marks it dirty; flush does the building, in
 * the order colliders, bodies, joints, because each stage can mark records of the next. A solid
 * collider below a body becomes part of that body's shape, while triggers, meshes and colliders
 * without a body get a static object of their own. User pointers lead back from Bullet's objects
 * to an ObjectInfo and from shapes to a ColliderRecord, which is how the filters and contact
 * callbacks find their components.
 */
#include "platform/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cassert>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"

namespace stin {

namespace {

// Bullet's callbacks are plain functions without an instance, so they reach the world through
// this. The constructor sets it and the destructor clears it.
PhysicsWorldImpl* g_active = nullptr;

// Below these speeds (m/s, rad/s) for two seconds a body sleeps, as engines of this kind do at about
// 0.1 m/s; Bullet's own defaults would put a slowly sliding body to sleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

// Both masks must agree. A trigger needs a body on at least one side, and a kinematic one will do;
// two solids need a dynamic body between them. So a kinematic body pairs with a static trigger but
// not with a static floor. The null test on a.body keeps two objects without bodies from counting
// as parts of the same one.
bool pairAllowed(const ObjectInfo& a, const ObjectInfo& b) {
    if (a.body && a.body == b.body) return false;
    if (!(a.layers & b.collideMask) || !(b.layers & a.collideMask)) return false;
    if (a.trigger || b.trigger) return a.body || b.body;
    return a.dynamic() || b.dynamic();
}

struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectInfo* a = PhysicsWorldImpl::infoOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectInfo* b = PhysicsWorldImpl::infoOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && pairAllowed(*a, *b);
    }
};

// When the two materials ask for different modes, the one with the larger enum value wins, so the
// enum's values are a priority order. For 0.4 and 0.8, Average gives 0.6 and Multiply 0.32.
float combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    switch (std::max(ma, mb)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return a;
}

// Replaces the friction and restitution Bullet has worked out for a new contact point. Bullet
// calls it only if one of the objects has CF_CUSTOM_MATERIAL_CALLBACK, which is why addObject and
// rebuildBody both set that flag.
bool onContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                    const btCollisionObjectWrapper* w1, int, int) {
    ColliderRecord* a = PhysicsWorldImpl::colliderOf(w0);
    ColliderRecord* b = PhysicsWorldImpl::colliderOf(w1);
    if (!a || !b) return false;
    const Collider& ca = *a->component;
    const Collider& cb = *b->component;
    cp.m_combinedFriction = combine(ca.friction(), cb.friction(), ca.frictionCombine(), cb.frictionCombine());
    cp.m_combinedRestitution = combine(ca.bounciness(), cb.bounciness(), ca.bounceCombine(), cb.bounceCombine());
    return true;
}

// A compound body may hold colliders of several layers; the table applies to each child pair.
bool childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    // Shapes without a record are let through, as there is no layer to look up.
    const auto* a = static_cast<const ColliderRecord*>(s0->getUserPointer());
    const auto* b = static_cast<const ColliderRecord*>(s1->getUserPointer());
    return !a || !b || !g_active || g_active->layersCollide(a->layer, b->layer);
}

// For lists that do not own their elements; a missing element is no error, and the rest keep their
// order.
template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

// Destroys the record as well, so no pointer to it may be used afterwards.
template <class T>
void eraseRecord(std::vector<std::unique_ptr<T>>& v, T* x) {
    auto it = std::find_if(v.begin(), v.end(), [x](const auto& p) { return p.get() == x; });
    if (it != v.end()) v.erase(it);
}

// A root has depth 0 and its grandchild 2; flush sorts the bodies by this.
int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

bool ObjectInfo::dynamic() const { return body && !body->kinematic; }

PhysicsWorldImpl::PhysicsWorldImpl() {
    assert(!g_active && "Only one PhysicsWorld may exist at a time");
    // Bullet's pools start with room for 4,096 contacts and as many pair tests, some 5 MB written through
    // at every start; a level uses a few hundred, and past the pools Bullet takes the same memory from the
    // heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_dynamics = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                           m_config.get());
    // Bodies take gravity in our own integration step (see PhysicsStep.cpp), where it sits before drag.
    m_dynamics->setGravity(toBt(Physics::gravity));
    // Static objects are moved only by syncTransforms, which updates their bounds itself.
    m_dynamics->setForceUpdateAllAabbs(false);
    m_dispatcher->setNearCallback(&PhysicsWorldImpl::testPair);
    m_filter = std::make_unique<PairFilter>();
    m_broadphase->getOverlappingPairCache()->setOverlapFilterCallback(m_filter.get());
    // All bits set: every layer meets every other until setLayersCollide clears a pair.
    m_rows.fill(~0);
    g_active = this;
    gContactAddedCallback = onContactAdded;
    gCompoundChildShapePairCallback = childPairAllowed;
}

// Contacts go while their records still exist, then constraints before the bodies they join, and
// all objects leave the Bullet world before the records that own them are freed. With its m_record
// null, a component that is removed later makes remove return at once.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    m_contacts.clear();
    // Components may outlive the module (a test's objects); they are left without records.
    for (auto& j : m_joints) {
        removeConstraint(*j);
        j->component->m_record = nullptr;
    }
    for (auto& b : m_bodies) {
        if (b->inWorld) m_dynamics->removeRigidBody(b->rigid.get());
        b->component->m_record = nullptr;
    }
    for (auto& c : m_colliders) {
        if (c->object) m_dynamics->removeCollisionObject(c->object.get());
        c->component->m_record = nullptr;
    }
    m_joints.clear();
    m_bodies.clear();
    m_colliders.clear();
    gContactAddedCallback = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    g_active = nullptr;
}

PhysicsWorldImpl* PhysicsWorldImpl::active() { return g_active; }

// A pair has no algorithm until its first full test, so a new pair is never skipped. A skipped
// pair keeps the contacts of its last test.
void PhysicsWorldImpl::testPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // Bodies that Bullet moves are always tested; a pair of objects moved only by us (static, kinematic,
    // triggers), none of them moved since the pair was last tested, would find the same contacts again.
    // The shapes' own warm starts aside: a thousand standing guards' triggers cost most of a step.
    if (pair.m_algorithm && g_active &&
        standsIn(*static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                 *static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject), g_active->m_pass))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Registration

void PhysicsWorldImpl::add(Rigidbody& rb) {
    // The body starts with the empty shape and outside the Bullet world; rebuildBody puts it in at
    // the next flush. Its m_record is set before the colliders are marked, because bodyAbove
    // passes over a Rigidbody that has none.
    auto r = std::make_unique<BodyRecord>();
    r->component = &rb;
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, &m_emptyShape);
    r->rigid = std::make_unique<btRigidBody>(info);
    r->info.object = r->rigid.get();
    r->info.body = r.get();
    r->rigid->setUserPointer(&r->info);
    rb.m_record = r.get();
    m_bodies.push_back(std::move(r));
    m_orderDirty = true;
    markDirty(*rb.m_record);
    // Colliders at or below it may belong to it now.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->m_record) markDirty(*c->m_record);
}

// Cuts every link to the record before it is freed. Its colliders are marked so that the next
// flush finds them another body above or gives them objects of their own; its joints lose their
// constraints but keep their rest frames.
void PhysicsWorldImpl::remove(Rigidbody& rb) {
    BodyRecord* b = rb.m_record;
    if (!b) return;
    removeFromWorld(*b);
    for (ColliderRecord* s : b->solids) {
        s->body = nullptr;
        markDirty(*s);
    }
    for (ColliderRecord* t : b->triggers) {
        t->body = nullptr;
        t->info.body = nullptr;
        markDirty(*t);
    }
    for (JointRecord* j : b->joints) {
        removeConstraint(*j);
        if (j->a == b) j->a = nullptr;
        if (j->b == b) j->b = nullptr;
        markDirty(*j, false);
    }
    rb.m_record = nullptr;
    eraseRecord(m_bodies, b);
    changed();
}

void PhysicsWorldImpl::add(Collider& c) {
    auto r = std::make_unique<ColliderRecord>();
    r->component = &c;
    c.m_record = r.get();
    m_colliders.push_back(std::move(r));
    markDirty(*c.m_record);
}

// The flag decides whether contacts end through m_contacts.remove or are dropped with
// m_contacts.forget.
void PhysicsWorldImpl::remove(Collider& c, bool sendExits) {
    ColliderRecord* r = c.m_record;
    if (!r) return;
    if (sendExits)
        m_contacts.remove(*r);
    else
        m_contacts.forget(*r);
    // The exit callbacks may have removed it already.
    if (c.m_record != r) return;
    // The Bullet object, or the body's compound, still refers to this record's shape, so it is
    // detached before the record is erased.
    detachCollider(*r);
    c.m_record = nullptr;
    eraseRecord(m_colliders, r);
    changed();
}

void PhysicsWorldImpl::add(Joint& j) {
    auto r = std::make_unique<JointRecord>();
    r->component = &j;
    j.m_record = r.get();
    m_joints.push_back(std::move(r));
    markDirty(*j.m_record, true);
}

void PhysicsWorldImpl::remove(Joint& j) {
    JointRecord* r = j.m_record;
    if (!r) return;
    removeConstraint(*r);
    // All bodies are searched, not just a and b: after a change of connected body the joint may
    // still be listed by an earlier one.
    for (auto& b : m_bodies) eraseOne(b->joints, r);
    j.m_record = nullptr;
    eraseRecord(m_joints, r);
}

void PhysicsWorldImpl::markDirty(BodyRecord& b) {
    b.dirty = true;
    m_dirty = true;
}

void PhysicsWorldImpl::markDirty(ColliderRecord& c) {
    c.dirty = true;
    m_dirty = true;
}

// A new rest pose discards the stored frames, so that rebuildJoint measures them again from the
// current transforms. Rebuilding or removing a body passes false to keep them. Either way a fault
// may be logged afresh.
void PhysicsWorldImpl::markDirty(JointRecord& j, bool newRestPose) {
    j.dirty = true;
    j.reported = false;
    if (newRestPose) j.framesKnown = false;
    m_dirty = true;
}

// Building

void PhysicsWorldImpl::flush() {
    // Nothing is built until a record is marked or the hierarchy changes, so calling this on an
    // unchanged world costs almost nothing.
    if (!m_dirty && !m_orderDirty) return;
    // Colliders first: they decide which bodies change; joints last, on built bodies.
    for (auto& c : m_colliders)
        if (c->dirty) {
            c->dirty = false;
            rebuildCollider(*c);
        }
    for (auto& b : m_bodies)
        if (b->dirty) {
            b->dirty = false;
            rebuildBody(*b);
        }
    for (auto& j : m_joints)
        if (j->dirty) {
            j->dirty = false;
            rebuildJoint(*j);
        }
    // writeBack relies on parents coming before children. The parent is stored so that
    // syncTransforms can notice a later change of parent and ask for a new sort.
    if (m_orderDirty) {
        for (auto& b : m_bodies) {
            b->depth = depthOf(b->component->transform());
            b->parent = b->component->transform().parent();
        }
        std::stable_sort(m_bodies.begin(), m_bodies.end(),
                         [](const auto& x, const auto& y) { return x->depth < y->depth; });
        m_orderDirty = false;
    }
    // Cleared last, because the rebuilds above set it again when they mark bodies and joints that
    // the later loops have since handled.
    m_dirty = false;
    changed();
}

// The search starts at the given transform itself and takes the nearest Rigidbody that has a
// record; one without a record is passed over and the climb goes on.
Rigidbody* PhysicsWorldImpl::bodyAbove(const Transform& from) {
    // Asked by every query that names its caster: no list is made on the way up.
    for (const Transform* t = &from; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (Rigidbody* rb = GameObject::as<Rigidbody>(c.get()); rb && rb->m_record) return rb;
    return nullptr;
}

Rigidbody* PhysicsWorldImpl::bodyAbove(const Collider& c) { return bodyAbove(c.transform()); }

const BodyRecord* PhysicsWorldImpl::bodyRecordAbove(const Transform& t) {
    const Rigidbody* rb = bodyAbove(t);
    return rb ? rb->m_record : nullptr;
}

// In degrees, and 0 while no constraint is built. The cast relies on rebuildJoint making a
// btHingeConstraint for each HingeJoint.
float PhysicsWorldImpl::hingeAngle(const HingeJoint& j) {
    const JointRecord* r = j.m_record;
    if (!r || !r->constraint) return 0.0f;
    return static_cast<btHingeConstraint*>(r->constraint.get())->getHingeAngle() * Mathf::Rad2Deg;
}

void PhysicsWorldImpl::detachCollider(ColliderRecord& c) {
    if (c.object) {
        // Woken while the object still has its bounds, or bodies asleep on it would stay hanging
        // in the air.
        wakeAround(*c.object);
        m_dynamics->removeCollisionObject(c.object.get());
        c.object.reset();
    }
    if (BodyRecord* b = c.body) {
        if (c.trigger) {
            eraseOne(b->triggers, &c);
        } else {
            eraseOne(b->solids, &c);
            // The body keeps stepping until it is rebuilt; it must not point at a shape about to go.
            if (b->compound && c.shape) b->compound->removeChildShape(c.shape.get());
            if (b->rigid->getCollisionShape() == c.shape.get()) b->rigid->setCollisionShape(&m_emptyShape);
            // Bullet fills the gap in the compound with its last child, while the list of solids
            // closes up in order, so the two no longer match by index until rebuildBody makes the
            // compound anew.
            markDirty(*b);
        }
        c.body = nullptr;
    }
}

// Detaching comes first because the old shape is freed when the new one is assigned. The layer,
// parent and scale stored here are what syncTransforms compares against to see whether another
// rebuild is due.
void PhysicsWorldImpl::rebuildCollider(ColliderRecord& c) {
    detachCollider(c);
    Collider& collider = *c.component;
    Transform& t = collider.transform();
    c.layer = collider.gameObject().layer();
    c.parent = t.parent();
    c.trigger = collider.isTrigger();
    c.scale = t.lossyScale();
    c.shape = buildShape(collider, c.scale, c);
    // Without a shape the collider stays out of the world, with neither an object nor a body.
    if (!c.shape) return;
    c.shape->setUserPointer(&c);
    // A mesh never joins a body, even when one is above it, and always becomes a static object.
    Rigidbody* rb = collider.shape() == Collider::Shape::Mesh ? nullptr : bodyAbove(collider);
    BodyRecord* body = rb ? rb->m_record : nullptr;
    c.body = body;
    if (body && !c.trigger) {
        body->solids.push_back(&c);
        markDirty(*body);
        return;
    }
    // The trigger has its own object but still names its body, so pairAllowed can keep it from
    // firing on that body's solids.
    if (body) body->triggers.push_back(&c);
    addObject(c);
}

// The object's origin lies at the collider's centre, not at its transform's position.
btTransform PhysicsWorldImpl::ownObjectTransform(const ColliderRecord& c) const {
    const Transform& t = c.component->transform();
    return toBt(t.transformPoint(c.component->center()), t.rotation());
}

void PhysicsWorldImpl::addObject(ColliderRecord& c) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(c.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    // Contacts with a trigger are still found, but they push nothing.
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    const Transform& t = c.component->transform();
    c.syncedPosition = t.position();
    c.syncedRotation = t.rotation();
    o->setWorldTransform(ownObjectTransform(c));
    c.info = ObjectInfo{o.get(), c.body, &c, c.trigger, 1 << c.layer, collideMask(1 << c.layer), m_pass};
    // Must be set before the object is added, since adding it runs PairFilter, which turns away an
    // object without info.
    o->setUserPointer(&c.info);
    m_dynamics->addCollisionObject(o.get(), c.info.layers, c.info.collideMask);
    // A static solid sleeps, so that bodies resting on it and asleep are not tested against it.
    if (!c.trigger) o->setActivationState(ISLAND_SLEEPING);
    c.object = std::move(o);
    wakeAround(*c.object);
}

// A point of a collider in its body's unrotated, unscaled frame, through the local poses of the
// objects between them, so an unchanged hierarchy gives exactly the same numbers each time.
bool PhysicsWorldImpl::poseInBody(const Transform& body, const ColliderRecord& c, Vector3& position,
                                  Quaternion& rotation) {
    const Transform* t = &c.component->transform();
    position = c.component->center();
    rotation = Quaternion::identity();
    for (; t != &body; t = t->parent()) {
        // The root was passed without meeting the body, so the collider is no longer below it;
        // position and rotation are then only partly worked out.
        if (!t) return false;
        position = t->localPosition() + t->localRotation() * Vector3::scale(t->localScale(), position);
        rotation = t->localRotation() * rotation;
    }
    // Scales of the body and its ancestors are applied without their rotations, which leaves world
    // lengths along the body's own axes. A centre at (1, 0, 0) in a child at (0, 1, 0) with scale
    // 2 gives (2, 1, 0), and a body scale of 3 makes it (6, 3, 0).
    position = Vector3::scale(body.localScale(), position);
    for (const Transform* p = body.parent(); p; p = p->parent()) position = Vector3::scale(p->localScale(), position);
    return true;
}

void PhysicsWorldImpl::rebuildBody(BodyRecord& b) {
    // The body is out of the world while its shape, mass and layers change; it is added again
    // further down.
    removeFromWorld(b);
    Rigidbody& rb = *b.component;
    Transform& t = rb.transform();
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();

    std::vector<Vector3> centres(b.solids.size());
    std::vector<Quaternion> rotations(b.solids.size());
    Vector3 weighted;
    float volume = 0.0f;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        poseInBody(t, *b.solids[i], centres[i], rotations[i]);
        // Flat shapes still count a little, so a body of planes has a centre.
        float v = std::max(shapeVolume(*b.solids[i]->shape), 1e-6f);
        weighted += centres[i] * v;
        volume += v;
    }
    // An explicit centre wins; otherwise centres are weighted by volume. Volumes 1 at x = 0 and 3
    // at x = 4 give 12 / 4 = 3. A lone solid's centre is copied without arithmetic, so that the
    // comparison for a single shape below is not upset by rounding.
    if (rb.m_explicitCenterOfMass)
        b.com = rb.m_centerOfMass;
    else if (b.solids.size() == 1)
        b.com = centres[0];
    else
        b.com = volume > 0.0f ? weighted / volume : Vector3::zero();

    b.compound.reset();
    b.movingChildren = false;
    btCollisionShape* shape = &m_emptyShape;
    // Bullet puts a body's shape at its centre of mass with the body's rotation. A lone collider
    // on the body's own object fits that directly; one on a child object or away from the centre
    // needs a compound to hold its offset.
    bool single = b.solids.size() == 1 && &b.solids[0]->component->transform() == &t && samePose(centres[0], b.com);
    if (single) {
        shape = b.solids[0]->shape.get();
        b.solids[0]->local.setIdentity();
    } else if (!b.solids.empty()) {
        b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRecord& s = *b.solids[i];
            s.local = toBt(centres[i] - b.com, rotations[i]);
            b.compound->addChildShape(s.local, s.shape.get());
            // Colliders on child objects can move relative to the body, so syncBodies checks their
            // poses only when this is set.
            b.movingChildren |= &s.component->transform() != &t;
        }
        shape = b.compound.get();
    }

    btRigidBody& r = *b.rigid;
    r.setCollisionShape(shape);
    b.kinematic = rb.isKinematic();
    if (b.kinematic) {
        r.setMassProps(0.0f, btVector3(0, 0, 0));
        r.setCollisionFlags(r.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    } else {
        btVector3 inertia(0.1f, 0.1f, 0.1f);  // a body without colliders turns like a small ball
        if (shape != &m_emptyShape) shape->calculateLocalInertia(rb.mass(), inertia);
        else inertia *= rb.mass();
        r.setMassProps(rb.mass(), inertia);
        // The kinematic flag is cleared explicitly, as the body may have been kinematic at its
        // last build.
        r.setCollisionFlags((r.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT) |
                            btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    r.setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    // Drag and gravity are ours (PhysicsStep.cpp); Bullet's would apply them in another order.
    r.setDamping(0.0f, 0.0f);
    // Without this flag, adding the body to the world would give it the world's gravity, and
    // integrate would then add gravity a second time.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(btVector3(0, 0, 0));
    r.setSleepingThresholds(kSleepLinear, kSleepAngular);
    btTransform frame = toBt(position + rotation * b.com, rotation);
    r.setWorldTransform(frame);
    // Setting both poses alike keeps Bullet from reading the rebuild as a movement and giving a
    // kinematic body a velocity.
    r.setInterpolationWorldTransform(frame);
    // The world inertia depends on both the mass properties and the rotation, so it follows both.
    r.updateInertiaTensor();
    posed(b.info);
    b.syncedPosition = position;
    b.syncedRotation = rotation;

    b.info.layers = 0;
    // One bit for each layer among the solids: layers 3 and 5 give 8 + 32 = 40. This lets a pair
    // through if any child might collide, and childPairAllowed then decides for each child. A body
    // without solids has no bits and meets nothing.
    for (ColliderRecord* s : b.solids) b.info.layers |= 1 << s->layer;
    b.info.collideMask = collideMask(b.info.layers);
    m_dynamics->addRigidBody(&r, b.info.layers, b.info.collideMask);
    // Forced, because Bullet ignores an ordinary change of state on a body with
    // DISABLE_DEACTIVATION, which a formerly kinematic body still has.
    r.forceActivationState(b.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    r.activate(true);
    b.inWorld = true;
    wakeAround(r);
    // Leaving the world dropped the constraints; the joint loop in flush makes them again on the
    // same rest frames.
    for (JointRecord* j : b.joints) markDirty(*j, false);
}

void PhysicsWorldImpl::removeFromWorld(BodyRecord& b) {
    if (!b.inWorld) return;
    // Constraints refer to the body, so they are taken out before it.
    for (JointRecord* j : b.joints) removeConstraint(*j);
    wakeAround(*b.rigid);
    m_dynamics->removeRigidBody(b.rigid.get());
    b.inWorld = false;
}

// Layers

int PhysicsWorldImpl::collideMask(int layers) const {
    // The union of the table rows of all the layers given; no layers give an empty mask.
    int mask = 0;
    for (int i = 0; i < 32; ++i)
        if ((layers >> i) & 1) mask |= m_rows[i];
    return mask;
}

void PhysicsWorldImpl::setLayersCollide(int a, int b, bool collide) {
    // Layer numbers wrap into 0 to 31, so 33 means 1.
    a &= 31;
    b &= 31;
    if (layersCollide(a, b) == collide) return;
    // Both rows are changed to keep the table symmetric, since pairAllowed asks in both
    // directions.
    auto set = [&](int row, int bit) {
        if (collide) m_rows[row] |= 1 << bit;
        else m_rows[row] &= ~(1 << bit);
    };
    set(a, b);
    set(b, a);
    // Pairs already found went through the old table: find them all again.
    for (auto& c : m_colliders)
        if (c->object) {
            c->info.collideMask = collideMask(c->info.layers);
            refilter(c->info);
        }
    for (auto& body : m_bodies)
        if (body->inWorld) {
            body->info.collideMask = collideMask(body->info.layers);
            refilter(body->info);
        }
}

// Handles a change of layer without rebuilding the shape or mass. A body outside the world just
// gets the new masks; rebuildBody registers it with Bullet.
void PhysicsWorldImpl::updateBodyLayers(BodyRecord& b) {
    b.info.layers = 0;
    for (ColliderRecord* s : b.solids) b.info.layers |= 1 << s->layer;
    b.info.collideMask = collideMask(b.info.layers);
    if (b.inWorld) refilter(b.info);
}

void PhysicsWorldImpl::refilter(ObjectInfo& info) {
    btBroadphaseProxy* proxy = info.object->getBroadphaseHandle();
    if (!proxy) return;
    // Refreshing destroys the proxy and creates another with the group and mask of the old one, so
    // both are written first, and the pointer is stale afterwards.
    proxy->m_collisionFilterGroup = info.layers;
    proxy->m_collisionFilterMask = info.collideMask;
    posed(info);
    m_dynamics->refreshBroadphaseProxy(info.object);
    // A pair with a sleeping body would not be tested again until it wakes.
    wakeAround(*info.object);
}

// Wakes the dynamic bodies whose bounds come within 5 cm of the object's, so that bodies merely
// resting against it are included. Returning true lets the search go on past the first hit.
void PhysicsWorldImpl::wakeAround(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* r = btRigidBody::upcast(o); r && !r->isStaticOrKinematicObject()) r->activate(true);
            return true;
        }
    } waker;
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 slack(0.05f, 0.05f, 0.05f);
    m_broadphase->aabbTest(lo - slack, hi + slack, waker);
}

// Lookups

ColliderRecord* PhysicsWorldImpl::colliderOf(const btCollisionObject* object, int childIndex) {
    // A simple shape carries its record itself and the child index is ignored. For a compound the
    // index must name a child; one such as -1 gives null.
    const btCollisionShape* s = object->getCollisionShape();
    if (!s->isCompound()) return static_cast<ColliderRecord*>(s->getUserPointer());
    const auto* compound = static_cast<const btCompoundShape*>(s);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<ColliderRecord*>(compound->getChildShape(childIndex)->getUserPointer());
}

ColliderRecord* PhysicsWorldImpl::colliderOf(const btCollisionObjectWrapper* w) {
    // The shape under test may be a temporary one, such as a single triangle of a mesh, with no
    // record; the object's own shape then answers. A compound cannot, since it would not say which
    // child was hit.
    if (auto* c = static_cast<ColliderRecord*>(w->getCollisionShape()->getUserPointer())) return c;
    const btCollisionShape* root = w->getCollisionObject()->getCollisionShape();
    return root->isCompound() ? nullptr : static_cast<ColliderRecord*>(root->getUserPointer());
}

btVector3 PhysicsWorldImpl::stepVelocity(const btCollisionObject* object) {
    const ObjectInfo* info = infoOf(object);
    if (!info || !info->body || info->object != object) return btVector3(0, 0, 0);
    const BodyRecord& b = *info->body;
    // A dynamic body gives the velocity noted at the start of integrate, before forces and
    // contacts changed it, and zero if it was asleep. An object without a body counts as standing
    // still.
    return b.kinematic ? b.rigid->getLinearVelocity() : toBt(b.stepVelocity);
}

btTransform PhysicsWorldImpl::shapeTransform(const ColliderRecord& c) const {
    // A collider inside a body has no object, so its pose is the body's centre-of-mass frame times
    // its offset; one that is not built gets the identity.
    if (c.object) return c.object->getWorldTransform();
    if (c.body) return c.body->rigid->getWorldTransform() * c.local;
    return btTransform::getIdentity();
}

}  // namespace stin
