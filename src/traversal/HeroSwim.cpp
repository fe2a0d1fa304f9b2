/*
 * Takes the hero over while it is in a water trigger and hands it back to the motor afterwards.
 * The trigger events store the surface height and switch the motor's movement and gravity off;
 * each physics step then sets the drag, holds the body at its float depth, adds the swim push and
 * announces the step through doSwimDel. After the frame's updates the root bone is tilted to match
 * the view. A climb suspends all of this, and a ragdoll is buoyed bone by bone until it rests,
 * when HeroPhysic is asked to end it.
 */
#include "traversal/HeroSwim.h"

#include <cmath>

#include "hero/HeroMotor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Resources.h"
#include "traversal/HeroCamera.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"

namespace stin {

namespace {
constexpr const char* kWater = "WaterTrigger";
// Fast movement in water eases toward a speed of 1 above this squared speed.
constexpr float kFastInWater = 6.0f;
constexpr float kEaseRate = 4.0f;
// Shallower than the float depth and off the ground, the pull down is this many lifts.
constexpr float kSinkLifts = 1.5f;
// Dive angles lie between the view and the hero's up, in degrees: 90 looks level, 180 straight
// down.
constexpr float kDiveAngle = 140.0f;
constexpr float kFastDiveAngle = 150.0f;
constexpr float kFastDiveFactor = 3.0f;
// A ragdoll in water is buoyed harder than a swimmer and spun so that it settles into a floating pose.
constexpr float kRagdollLifts = 3.0f;
constexpr float kRagdollSpin = 30.0f;
constexpr float kRagdollAtRest = 0.001f;
constexpr float kTiltShown = 5.0f;

// Rounds to hundredths, which gives the float depth a small dead band: 1.604 and 1.6 both become
// 1.6, so no force makes the hero jitter around it.
float round2(float v) { return std::round(v * 100.0f) / 100.0f; }
}  // namespace

void HeroSwim::describe(TypeBuilder<HeroSwim>& t) {
    STIN_FIELDS(t, canSwim, swimSpeed, rotationSpeed, waterDrag, offsetToSurf, isSwimming, liftVector, hero,
                rb, cam, hMove, hPhys, hCam, hClimb, distY, diveVec, curAngle, bones, rootB, surfSplash,
                plavat, dopredu, dostran, diveAngle, speed, swimInput);
}

void HeroSwim::awake() {
    hero = &transform();
    rb = getComponent<Rigidbody>();
    // Set here, so a value given before awake does not last.
    liftVector = {0.0f, 2.0f, 0.0f};
    hMove = getComponent<HeroMotor>();
    hPhys = getComponent<HeroPhysic>();
    hCam = getComponent<HeroCamera>();
    hClimb = getComponent<HeroClimb>();
    // Without a camera the view falls back to the hero's own forward.
    if (hCam && hCam->cam) cam = hCam->cam;
    if (hPhys) hPhys->doPhysDel.subscribe(this, &HeroSwim::DoPhys);
    bones.clear();
    for (Transform* t : gameObject().getComponentsInChildren<Transform>(true)) {
        bones.emplace_back(t);
        if (t->gameObject().name() == "root") rootB = t;
    }
    if (const Prefab* fx = Resources::load("FX_WaterSurf")) {
        surfSplash = instantiate(*fx, hero->position(), Quaternion::identity());
        if (surfSplash) surfSplash->setActive(false);
    }
}

bool HeroSwim::climbing() const { return hClimb && hClimb->isClimbing; }

void HeroSwim::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != kWater) return;
    isSwimming = true;
    distY = other.bounds().max().y;
    if (hMove) hMove->canMove = false;
    // With gravity off, the lift and sink forces in floating() alone decide the depth at rest.
    if (rb) rb->setUseGravity(false);
    startRoutine(splash());
    if (surfSplash) surfSplash->setActive(true);
}

Routine HeroSwim::splash() {
    co_await wait(0.0);
    if (const Prefab* fx = Resources::load("FX_Splash")) instantiate(*fx, hero->position(), Quaternion::identity());
}

void HeroSwim::onTriggerExit(Collider& other) {
    if (other.gameObject().name() != kWater) return;
    // The ragdoll switches the capsule off, and the engine tells that as leaving the water; the body
    // still lies in it. The capsule finds the water again when the ragdoll ends (DoPhys).
    if (ragdollCapsuleOff()) return;
    leaveWater();
}

// StartRagdoll sets isRagdoll before it disables the capsule, so this already holds when the exit
// caused by the disabling is reported.
bool HeroSwim::ragdollCapsuleOff() const {
    const CapsuleCollider* capsule = getComponent<CapsuleCollider>();
    return hPhys && hPhys->isRagdoll && capsule && !capsule->enabled();
}

void HeroSwim::DoPhys(const std::string& s) {
    // EndRagdoll clears isRagdoll and enables the capsule before it announces "End", so leaveWater
    // gives back motor and gravity here; if the hero is still in water, onTriggerEnter takes them
    // again.
    if (s == "End" && isSwimming) leaveWater();
}

void HeroSwim::leaveWater() {
    isSwimming = false;
    distY = 0.0f;
    // During a ragdoll the motor and gravity stay as they are, and a climb keeps the motor off
    // even when the hero leaves the water.
    if (!hPhys || !hPhys->isRagdoll) {
        if (hMove && !climbing()) hMove->canMove = true;
        if (rb) rb->setUseGravity(true);
    }
    if (surfSplash) surfSplash->setActive(false);
}

void HeroSwim::fixedUpdate() {
    if (!canSwim || !isSwimming || climbing() || !rb) return;
    rb->setDrag(waterDrag);
    floating();
    swimMovement();
    doSwimDel();
}

void HeroSwim::floating() {
    const float e = std::abs(distY - hero->position().y);
    // With the surface at 10 and an offset of 1.6, a hero at 8 is 2 deep and accelerates up by 2;
    // at 9 it is 1 deep and is pulled down by 3, unless it stands on the ground.
    if (round2(e) != round2(offsetToSurf)) {
        if (e > offsetToSurf)
            rb->addForce(liftVector, ForceMode::Acceleration);
        else if (e < offsetToSurf && !(hMove && hMove->Grounded()))
            rb->addForce(liftVector * -kSinkLifts, ForceMode::Acceleration);
        if (hPhys && hPhys->isRagdoll) waterRagdoll();
        const Vector3 v = rb->velocity();
        // Blends toward the unit vector of the same direction, so only the speed changes: in a
        // step of 0.02 s the blend is 0.08, and a speed of 3 drops to 2.84.
        if (v.sqrMagnitude() > kFastInWater)
            rb->setVelocity(v + (v.normalized() - v) * Mathf::clamp01(Time::fixedDeltaTime * kEaseRate));
    }
    if (surfSplash) surfSplash->transform().setPosition({hero->position().x, distY, hero->position().z});
}

// The touch buttons steer as the game always did; the keyboard and a stick, through the engine's axes,
// steer the same way when no button is held.
void HeroSwim::swimMovement() {
    const float vertical = Input::get().getAxis("Vertical");
    const float horizontal = Input::get().getAxis("Horizontal");
    // With plavat set, dopredu and dostran replace the axes instead of adding to them.
    if (vertical == 0.0f && horizontal == 0.0f && !plavat) return;
    const Vector3 view = cam ? cam->forward() : hero->forward();
    diveAngle = static_cast<float>(Mathf::roundToInt(Vector3::angle(view, hero->up())));
    speed = diveAngle > kFastDiveAngle ? swimSpeed * kFastDiveFactor : swimSpeed;
    // The sum is normalized below, so the dive vector bends the direction without adding force.
    // With the default drag it is 2.8 down; against a forward input of 1 the push points about
    // 0.34 forward and 0.94 down.
    diveVec = diveAngle > kDiveAngle ? -liftVector * waterDrag : Vector3::zero();
    const float forward = plavat ? dopredu : vertical;
    const float side = plavat ? dostran : horizontal;
    swimInput = diveVec + hero->right() * side + hero->forward() * forward;
    rb->addForce(swimInput.normalized() * speed, ForceMode::Acceleration);
}

void HeroSwim::waterRagdoll() {
    for (const Ref<Transform>& t : bones) {
        Rigidbody* body = t ? t->getComponent<Rigidbody>() : nullptr;
        if (!body) continue;
        body->setDrag(waterDrag);
        body->addForce(liftVector * kRagdollLifts, ForceMode::Acceleration);
        body->addTorque(Random::insideUnitSphere() * kRagdollSpin, ForceMode::Acceleration);
    }
    const Rigidbody* root = rootB ? rootB->getComponent<Rigidbody>() : nullptr;
    // HeroPhysic::update reads this flag and ends the ragdoll only if its own fall conditions
    // allow it; EndRagdoll clears it again.
    if (root && root->velocity().sqrMagnitude() < kRagdollAtRest && hPhys) hPhys->end = true;
}

void HeroSwim::lateUpdate() {
    if (!canSwim || !isSwimming || climbing() || (hMove && hMove->Grounded()) || (hPhys && hPhys->isRagdoll)) return;
    const Vector3 view = cam ? cam->forward() : hero->forward();
    const float a = Vector3::angle(view, hero->up());
    // A level view gives 0 and a view at 130 gives 40, but from 150 on the body takes the full
    // dive tilt of 140.
    const float target = a < kFastDiveAngle ? a - 90.0f : kDiveAngle;
    curAngle = Mathf::lerp(curAngle, target, Mathf::clamp01(Time::deltaTime * rotationSpeed));
    // curAngle is the whole tilt, not a step, so it counts on the bone having been posed anew
    // since the last call. Upward views give negative targets, which are not shown.
    if (curAngle > kTiltShown && rootB) rootB->rotateAround(rootB->position(), hero->right(), curAngle);
}

STIN_REGISTER_COMPONENT(HeroSwim)

}  // namespace stin
