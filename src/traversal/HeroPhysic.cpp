#include "traversal/HeroPhysic.h"

#include <algorithm>

#include "hero/HeroAnim.h"
#include "hero/HeroHud.h"
#include "hero/HeroMotor.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "traversal/HeroClimb.h"

namespace stin {

namespace {
// A fatal fall shows the death screen this long after it is known to be fatal.
constexpr float kDeathScreenDelay = 1.0f;
// A fall longer than this kills, unless the hero fell into a soft landing.
constexpr float kFatalFall = 1.1f;
// A stand-up turns the figure over when its hips face this far from the hero's up: it lay on its back.
constexpr float kFaceUpAngle = 40.0f;
// The bones fall a little faster than the hero did, so the body folds instead of floating.
constexpr float kBoneDrop = 4.0f;
constexpr float kKotoulAfterStandUp = 2.0f;
}  // namespace

void HeroPhysic::describe(TypeBuilder<HeroPhysic>& t) {
    STIN_FIELDS(t, useRagdoll, startRagdollForce, endRagdollForce, velocityMultip, start, end, isRagdoll,
                hardSoftLandFactor, standUpMotionLength, rb, bones, hero, rootBone, hMotion, hMove, hClimb,
                guisSkriptt, ddead, worldFloor);
    t.op("deadGui", &HeroPhysic::deadGui).op("kotoull", &HeroPhysic::kotoull);
    t.op("StartRagdoll", &HeroPhysic::StartRagdoll).op("EndRagdoll", &HeroPhysic::EndRagdoll);
}

void HeroPhysic::awake() {
    guisSkriptt = HeroHud::find();
    hero = &transform();
    rb = getComponent<Rigidbody>();
    hMotion = getComponent<HeroAnim>();
    hMove = getComponent<HeroMotor>();
    hClimb = getComponent<HeroClimb>();
    bones.clear();
    for (Transform* t : gameObject().getComponentsInChildren<Transform>(true)) {
        bones.emplace_back(t);
        if (t == hero.get() || t->gameObject().name() == gameObject().name()) continue;
        if (!t->getComponent<Collider>() || !t->getComponent<Rigidbody>()) continue;
        if (t->gameObject().name() == "root") rootBone = t;
    }
    setBonesPassive(true);
    if (!rootBone) Log::warning("HeroPhysic on \"" + gameObject().name() + "\": no bone named root with a collider and a body; no ragdoll");
}

// Passive bones follow the animation and touch nothing; active ones are the ragdoll.
void HeroPhysic::setBonesPassive(bool passive) {
    for (const Ref<Transform>& t : bones) {
        if (!t || t.get() == hero.get()) continue;
        Rigidbody* body = t->getComponent<Rigidbody>();
        if (!body) continue;
        body->setIsKinematic(passive);
        if (Collider* c = t->getComponent<Collider>()) c->setIsTrigger(passive);
    }
}

void HeroPhysic::onCollisionEnter(const Collision& collision) {
    const float m = collision.relativeVelocity.magnitude();
    if (isRagdoll) return;
    doPhysDel(m > startRagdollForce - hardSoftLandFactor ? "Roll_Impact" : "Land");
    if (m < startRagdollForce || !useRagdoll || !rootBone) return;
    StartRagdoll();
    if (!collision.contacts.empty()) {
        const ContactPoint& c = collision.contacts.front();
        dust("FX_Dust", c.point, Quaternion::fromToRotation(Vector3::up(), c.normal));
    }
    startRoutine(laterDust());
}

Routine HeroPhysic::laterDust() {
    co_await wait(0.5);
    if (rootBone) dust("FX_Dust 1", rootBone->position(), Quaternion::identity());
    co_await wait(0.5);
    if (rootBone) dust("FX_Dust 1", rootBone->position(), Quaternion::identity());
}

void HeroPhysic::dust(const char* effect, const Vector3& position, const Quaternion& rotation) {
    if (const Prefab* fx = Resources::load(effect)) instantiate(*fx, position, rotation);
}

void HeroPhysic::StartRagdoll() {
    if (!rootBone) return;
    start = true;
    const Vector3 v = rb ? rb->velocity() : Vector3::zero();
    if (hMotion) hMotion->useProceduralMotions = false;
    if (Animation* anim = getComponent<Animation>()) anim->setEnabled(false);
    if (hClimb) {
        hClimb->ExitClimb();
        hClimb->canClimb = false;
    }
    if (hMove) hMove->canMove = false;
    isRagdoll = true;
    if (rb) rb->setIsKinematic(true);
    if (CapsuleCollider* capsule = getComponent<CapsuleCollider>()) capsule->setEnabled(false);
    if (hMove) hMove->kotoul = true;
    doPhysDel("Start");
    ++m_fall;
    m_lying = true;
    setBonesPassive(false);
    for (const Ref<Transform>& t : bones) {
        if (!t || t.get() == hero.get()) continue;
        if (Rigidbody* body = t->getComponent<Rigidbody>()) {
            body->setDrag(0.0f);
            body->setVelocity({v.x * velocityMultip, v.y * velocityMultip - kBoneDrop, v.z * velocityMultip});
        }
    }
    start = false;
}

void HeroPhysic::EndRagdoll() {
    if (rb) rb->setIsKinematic(false);
    if (CapsuleCollider* capsule = getComponent<CapsuleCollider>()) capsule->setEnabled(true);
    end = true;
    if (hMotion) {
        hMotion->dontDie = false;
        hMotion->fallingCounter = 0;
        hMotion->useProceduralMotions = true;
    }
    if (hClimb) hClimb->canClimb = true;
    if (hMove) hMove->canMove = true;
    isRagdoll = false;
    if (Animation* anim = getComponent<Animation>()) anim->setEnabled(true);
    doPhysDel("End");
    m_lying = false;
    setBonesPassive(true);
    end = false;
}

bool HeroPhysic::eGiven() const {
    const HeroHud* hud = guisSkriptt;
    return Input::get().getKeyDown(Key::E) || (hud && hud->key("E"));
}

// The hero object lies where its hips lie, so the camera, the motor's ground test and the triggers follow
// the body.
void HeroPhysic::recentre() {
    if (rb) rb->setVelocity(Vector3::zero());
    const Vector3 p = rootBone->position();
    hero->setPosition(Vector3::lerp(hero->position(), p, Mathf::clamp01(Time::deltaTime * 100.0f)));
    rootBone->setPosition(p);
}

// A routine is started in every frame the body rests; the first to finish its wait stands the hero up and
// the others give way, so a stand-up happens once per fall at any frame rate.
Routine HeroPhysic::standUp(float sec) {
    if (!hMove || !hMove->Grounded()) co_return;
    const int fall = m_fall;
    cancelInvoke("kotoull");
    invoke("kotoull", kKotoulAfterStandUp);
    const Vector3 f = rootBone->forward();
    const float turn = Vector3::angle(f - hero->up(), f);
    co_await wait(2.0 * sec);
    if (fall != m_fall || m_stoodUp == fall || !m_lying) co_return;
    m_stoodUp = fall;
    isRagdoll = false;
    doPhysDel(turn >= kFaceUpAngle ? "Back" : "Front");
    co_await wait(sec);
    if (fall == m_fall && m_lying) EndRagdoll();
}

// The world as it was loaded: what falls or is thrown about later does not lower its floor.
void HeroPhysic::findWorldFloor() {
    m_floorFound = true;
    World& world = World::current();
    float lowest = std::numeric_limits<float>::infinity();
    for (const Collider* c : world.findObjectsOfType<Collider>())
        if (!c->isTrigger() && !c->transform().isChildOf(transform())) lowest = std::min(lowest, c->bounds().min().y);
    if (lowest < std::numeric_limits<float>::infinity()) worldFloor = lowest - kBelowWorld;
}

void HeroPhysic::update() {
    if (!m_floorFound) findWorldFloor();
    if (!ddead && hero && hero->position().y < worldFloor && !(hMotion && hMotion->levelOver())) {
        ddead = true;
        invoke("deadGui", kDeathScreenDelay);
    }
    if (!useRagdoll || !rootBone || !hMotion) return;
    if (!isRagdoll) {
        if (start) StartRagdoll();
        return;
    }
    const Rigidbody* rootBody = rootBone->getComponent<Rigidbody>();
    const float m = rootBody ? rootBody->velocity().magnitude() : 0.0f;
    const float cas = hMotion->cas;
    const bool dontDie = hMotion->dontDie;
    // A hero killed in combat lies as one killed by a fall: it never gets up.
    const bool dead = ddead || hMotion->deady;
    if (cas > kFatalFall && !dontDie && !ddead) {
        ddead = true;
        invoke("deadGui", kDeathScreenDelay);
    }
    recentre();
    if (m < endRagdollForce && !dead && cas < kFatalFall && !dontDie) startRoutine(standUp(standUpMotionLength));
    const bool e = eGiven();
    if ((end || (e && !dead)) && cas < kFatalFall && dontDie) {
        EndRagdoll();
        return;
    }
    if (!ddead) hMotion->fallingCounter = 0;
    if (dontDie && !dead) startRoutine(standUp(standUpMotionLength));
    if (e && dontDie && !dead) EndRagdoll();
}

void HeroPhysic::deadGui() {
    if (HeroHud* hud = guisSkriptt) hud->dead();
}

void HeroPhysic::kotoull() {
    Log::info("stava");
    if (hMove) hMove->kotoul = false;
}

STIN_REGISTER_COMPONENT(HeroPhysic)

}  // namespace stin
