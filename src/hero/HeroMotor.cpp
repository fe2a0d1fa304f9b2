/*
 * Turns keys, on-screen taps and input axes into a move mode and into pushes on the rigid body.
 * update picks moveState, the look turn and double taps frame by frame; fixedUpdate tests the
 * ground and turns the mode into curSpeed, a push and drag. An evade spans both: a paired tap sets
 * evadeDir and isDoubleTap, fixedUpdate pushes along evadeDir while that flag holds, and DoSwitch,
 * subscribed to a HeroAnim event, ends it. Timed routines restore the flags that hold back the
 * instant stop. start has to find the partner components first, since both loops use them without
 * a null test.
 */
#include "hero/HeroMotor.h"

#include <cmath>

#include "hero/HeroAnim.h"
#include "hero/HeroHud.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/Prefs.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"
#include "traversal/HeroSwim.h"

namespace stin {

namespace {
constexpr float kEvadePush = 0.7f;
constexpr float kEvadeRollTime = 1.3f;   // kotoul holds this long after an evade starts
// Longer than kEvadeRollTime: after a touch evade drawBow outlasts kotoul by 0.7 s.
constexpr float kTouchEvadeBowLock = 2.0f;
constexpr float kTouchTapMinGap = 0.15f;
constexpr float kJumpCoolDown = 0.7f;
constexpr float kStopCoolDown = 0.7f;
constexpr float kDoubleTapCoolDown = 0.2f;
constexpr float kSlopeAngle = 68.0f;
constexpr int kBalanceLayer = 9;
}  // namespace

void HeroMotor::describe(TypeBuilder<HeroMotor>& t) {
    STIN_FIELDS(t, canMove, canStopFast, groundLayers, speed, sideSpeed, walkSpeed, sprintSpeed,
                mouseRotSpeed, jumpPower, groundDrag, airDrag, groundedOffsetRay, rb, hero, hClimb, hAnim,
                hPhys, moveState, grounded, evadeDir, tapSpeed, lastTapTime, isDoubleTap, lastKey, curSpeed,
                getsSpeed, isAfterTap, isAfterStop, canJump, guisSkriptt, swimm, drawBow, kotoul, skok);
    // enableKotoul and enableLuk are also spelled as strings in invoke and cancelInvoke below; a
    // rename has to change both places.
    t.op("DoubleTap", &HeroMotor::DoubleTap)
        .op("DoubleTapMobile", &HeroMotor::DoubleTapMobile)
        .op("utok", &HeroMotor::utok)
        .op("enableKotoul", &HeroMotor::enableKotoul)
        .op("enableLuk", &HeroMotor::enableLuk)
        .op("DoSetSpeed", &HeroMotor::DoSetSpeed)
        .op("DoReset", &HeroMotor::DoReset);
}

void HeroMotor::start() {
    rb = getComponent<Rigidbody>();
    // Contacts must not tip the body over; lookTurn is what turns the hero here.
    if (rb) rb->setFreezeRotation(true);
    hero = &transform();
    hClimb = getComponent<HeroClimb>();
    hAnim = getComponent<HeroAnim>();
    hPhys = getComponent<HeroPhysic>();
    swimm = getComponent<HeroSwim>();
    if (!rb || !hClimb || !hAnim || !hPhys || !swimm) {
        Log::error("HeroMotor on \"" + gameObject().name() +
                   "\": the hero needs a Rigidbody, HeroAnim, HeroClimb, HeroPhysic and HeroSwim beside it; "
                   "HeroMotor is off");
        // Leaving before the subscriptions below keeps a motor without its partners from receiving
        // their events.
        setEnabled(false);
        return;
    }
    if (!guisSkriptt)
        Log::warning("HeroMotor on \"" + gameObject().name() +
                     "\": guisSkriptt is not set; the on-screen direction buttons do not move the hero");
    hAnim->doSpeedDel.subscribe(this, &HeroMotor::DoSetSpeed);
    hAnim->doSwitchDel.subscribe(this, &HeroMotor::DoSwitch);
    hPhys->doPhysDel.subscribe(this, &HeroMotor::DoReset);
    hClimb->doClimbDel.subscribe(this, &HeroMotor::DoReset);
}

// The product is a rate in degrees per second, scaled by the frame time so that turning does not
// depend on the frame rate: full axis, mouseRotSpeed 1 and a sensitivity of 90 turn 90 degrees in
// a second. The pivot is the hero's own position, so only its heading changes.
void HeroMotor::lookTurn() {
    const float r = TouchControls::get().getAxis(m_lookAxis);
    const float degrees = r * mouseRotSpeed * m_lookSensitivity.get() * Time::deltaTime;
    hero->rotateAround(hero->position(), hero->up(), degrees);
}

void HeroMotor::update() {
    if (swimm->isSwimming) lookTurn();
    // During an evade neither a new tap nor a mode key gets through, so update cannot replace the
    // Evade mode.
    if (!canMove || isDoubleTap) return;
    const Input& in = Input::get();
    if (!in.getKey(Key::LeftShift)) {
        lookTurn();
        DoubleTap();
    }
    // On a beam the mode belongs to the ground test in fixedUpdate; a mode key would overwrite
    // Balancing and make the next step raise doBalanceDel again.
    if (moveState == MoveState::Balancing) return;
    if (in.getKeyDown(Key::LeftShift) && moveState != MoveState::Sneaking && grounded) {
        moveState = moveState == MoveState::Sprinting ? MoveState::Normal : MoveState::Sprinting;
    } else if (in.getKeyDown(Key::X)) {
        moveState = moveState == MoveState::Walking ? MoveState::Normal : MoveState::Walking;
    } else if (in.getKeyDown(Key::V)) {
        // The old mode is kept because moveState changes before the event, whose argument is true
        // on entering the sneak.
        const MoveState s = moveState;
        moveState = s == MoveState::Sneaking ? MoveState::Normal : MoveState::Sneaking;
        doSneakDel(s != MoveState::Sneaking);
    } else if (in.getKeyDown(Key::C)) {
        // Chosen before the event goes out, so the result rests on the hero's state at the key
        // press, whatever the listeners change.
        moveState = hAnim->mainState == HeroAnim::MainState::Combat ? MoveState::Normal : MoveState::CombatStance;
        doCombatDel();
    } else if (in.getKeyDown(Key::Q)) {
        if (hAnim->mainState != HeroAnim::MainState::Combat && !hAnim->isWeaponDraw) {
            int w = static_cast<int>(hAnim->weaponState) + 1;
            // Weapon states cycle up to 5: 4 becomes 5, while 5 becomes 6 and wraps to Unarmed.
            if (w == 6) w = static_cast<int>(HeroAnim::WeaponState::Unarmed);
            hAnim->weaponState = static_cast<HeroAnim::WeaponState>(w);
            doSwitchWeapDel();
        }
    }
}

// Pairs two presses of the direction keys that fall within tapSpeed. A press clears the current
// action even if no evade follows, and a press during utok2 is not noted, so it cannot be the
// first half of a pair.
void HeroMotor::DoubleTap() {
    const Input& in = Input::get();
    if (hAnim->mainState == HeroAnim::MainState::Climbing || hPhys->isRagdoll) return;
    if (!in.getKeyDown(Key::W) && !in.getKeyDown(Key::S) && !in.getKeyDown(Key::A) && !in.getKeyDown(Key::D)) return;
    hAnim->actionState = HeroAnim::ActionState::None;
    if (hAnim->utok2) return;
    const float now = static_cast<float>(Time::time);
    if (m_hasTapped && now - lastTapTime < tapSpeed) {
        // The axes at the second press choose the direction, vertical first: with W and D both
        // held the hero evades forward.
        const float v = in.getAxis("Vertical");
        const float h = in.getAxis("Horizontal");
        if (v < 0.0f)
            aimEvade('S');
        else if (v > 0.0f)
            aimEvade('W');
        else if (h < 0.0f)
            aimEvade('A');
        else if (h > 0.0f)
            aimEvade('D');
        startEvade();
    }
    noteTap(now);
}

void HeroMotor::DoubleTapMobile(const std::string& promena) {
    // Called from the HUD; a motor that never started (switched off in the scene) has no partners.
    if (!hAnim || !hero) return;
    if (hAnim->mainState == HeroAnim::MainState::Climbing) return;
    hAnim->actionState = HeroAnim::ActionState::None;
    if (hAnim->utok2 || kotoul) return;
    const float now = static_cast<float>(Time::time);
    // With tapSpeed at 0.8, a second tap 0.4 s after the first evades. One after 0.1 s is too
    // quick: it starts no evade but still becomes the new first tap through noteTap.
    if (m_hasTapped && now - lastTapTime < tapSpeed && now - lastTapTime > kTouchTapMinGap) {
        drawBow = true;
        // A lock from an earlier evade may still be running, since kotoul ends sooner; without the
        // cancel its timer would clear drawBow early.
        cancelInvoke("enableLuk");
        invoke("enableLuk", kTouchEvadeBowLock);
        if (promena == "dozadu")
            aimEvade('S');
        else if (promena == "dopredu")
            aimEvade('W');
        else if (promena == "doprava")
            aimEvade('D');
        else if (promena == "doleva")
            aimEvade('A');
        startEvade();
    }
    noteTap(now);
}

void HeroMotor::noteTap(float now) {
    lastTapTime = now;
    m_hasTapped = true;
}

void HeroMotor::aimEvade(char key) {
    switch (key) {
        case 'W': evadeDir = hero->forward(); break;
        case 'S': evadeDir = -hero->forward(); break;
        case 'D': evadeDir = hero->right(); break;
        default: evadeDir = -hero->right(); break;
    }
    lastKey = std::string(1, key);
}

// kotoul is set only if somebody listens to the evade, but the push starts either way. isAfterTap
// goes false so that the instant stop cannot kill the evade's momentum until doubleTapCoolDown
// restores it.
void HeroMotor::startEvade() {
    if (doEvadeDel.hasListeners()) {
        doEvadeDel(lastKey);
        kotoul = true;
        cancelInvoke("enableKotoul");
        invoke("enableKotoul", kEvadeRollTime);
    }
    isDoubleTap = true;
    moveState = MoveState::Evade;
    isAfterTap = false;
}

// On level ground forward and the normal are 90 degrees apart and forward stays as it is. On
// ground falling 30 degrees ahead the angle is 60, so the push points 45 degrees down and keeps
// the hero on the slope. The result is longer than 1; the caller normalizes the sum.
Vector3 HeroMotor::slopeForward(const Vector3& forward, const Vector3& up, const Vector3& groundNormal) {
    return Vector3::angle(forward, groundNormal) < kSlopeAngle ? forward - up : forward;
}

void HeroMotor::fixedUpdate() {
    const Vector3 up = hero->up();
    RaycastHit ground;
    // The offset is negative, so the ray starts 0.1 above the hero's position and, being 0.5 long,
    // reaches 0.4 below it. Tested before canMove, so Grounded() stays current while movement is
    // off.
    grounded = Physics::raycast(hero->position() - up * groundedOffsetRay, -up, ground, groundedDistance, groundLayers,
                                &gameObject());
    if (grounded && canMove) {
        const Input& in = Input::get();
        if (isDoubleTap) {
            // Added anew on each grounded physics step of the evade, not once; groundDrag works
            // against the build-up.
            rb->addForce(evadeDir.normalized() * kEvadePush, ForceMode::VelocityChange);
        } else {
            const float v = inputAxis("Vertical");
            const float h = inputAxis("Horizontal");
            const Vector3 move = v * slopeForward(hero->forward(), up, ground.normal) + h * hero->right();
            // A speed from DoSetSpeed overrides the mode's speed and also holds back jumps.
            if (!getsSpeed) {
                if (in.getButton("Jump") && canJump) jump();
                // A jump from the on-screen button keeps the speed of the step before.
                if (skok && canJump) {
                    jump();
                } else if (moveState == MoveState::Walking || moveState == MoveState::Sneaking) {
                    curSpeed = walkSpeed;
                } else if (moveState == MoveState::Sprinting) {
                    curSpeed = sprintSpeed;
                } else {
                    curSpeed = speed;
                }
                // Backing up is at walking speed even in a sprint. Any sideways input in Normal
                // mode caps the speed, so running diagonally forward uses 0.6 instead of 0.7 with
                // the default values.
                if (v < 0.0f)
                    curSpeed = walkSpeed;
                else if (h != 0.0f && moveState == MoveState::Normal)
                    curSpeed = sideSpeed;
            }
            if (move.magnitude() > inputThreshold) {
                // Normalized, so the axes give only the direction: a half-pushed stick moves the
                // hero as fast as a full one.
                rb->addForce(move.normalized() * curSpeed, ForceMode::VelocityChange);
                if (in.getKeyUp(Key::W) && canStopFast) {
                    // Holds back the instant stop for kStopCoolDown, so the hero coasts after W is
                    // let go instead of halting at once.
                    isAfterStop = false;
                    startRoutine(stopCoolDown(kStopCoolDown));
                }
            } else if (!in.getButton("Jump") && isAfterTap && isAfterStop) {
                // Only the horizontal part is cleared; vertical speed stays with gravity and
                // jumps.
                rb->setVelocity({0.0f, rb->velocity().y, 0.0f});
            }
            const bool onBeam = ground.collider->gameObject().layer() == kBalanceLayer;
            // Comparing the mode with the ground raises doBalanceDel once on stepping on and once
            // on stepping off, not on every step.
            if (moveState == MoveState::Balancing && !onBeam) {
                doBalanceDel(false);
                moveState = MoveState::Normal;
            } else if (moveState != MoveState::Balancing && onBeam) {
                doBalanceDel(true);
                moveState = MoveState::Balancing;
            }
        }
        rb->setDrag(groundDrag);
    } else {
        // In water the drag is left as it is, and getsSpeed is not cleared below.
        if (swimm->isSwimming) return;
        rb->setDrag(airDrag);
    }
    // Cleared at the end of the step, so a speed set between two steps serves at least the next
    // one, and lasts as long as Fire1 is held.
    if (!Input::get().getButton("Fire1")) getsSpeed = false;
}

void HeroMotor::jump() {
    // The second term is a fixed 0.4 along the current motion, whatever its speed: with jumpPower
    // 1 a running hero gains 1.0 up and 0.4 ahead.
    rb->addForce(hero->up() * jumpPower + rb->velocity().normalized() / 2.5f, ForceMode::VelocityChange);
    doJumpDel();
    startRoutine(jumpCoolDown(kJumpCoolDown));
}

float HeroMotor::inputAxis(const char* name) const {
    return HeroHud::axis(guisSkriptt, name);
}

// Makes the same mode choice as the C key but raises no doCombatDel. hAnim is empty if start never
// ran.
void HeroMotor::utok() {
    if (!hAnim) return;
    moveState = hAnim->mainState == HeroAnim::MainState::Combat ? MoveState::Normal : MoveState::CombatStance;
}

void HeroMotor::enableKotoul() { kotoul = false; }
void HeroMotor::enableLuk() { drawBow = false; }

void HeroMotor::DoSetSpeed(float f) {
    curSpeed = f;
    getsSpeed = true;
}

// A false argument ends the push at once, while moveState and the instant stop come back only
// after kDoubleTapCoolDown.
void HeroMotor::DoSwitch(bool b) {
    isDoubleTap = b;
    isAfterTap = false;
    startRoutine(doubleTapCoolDown(kDoubleTapCoolDown));
}

// Shared by the physics and climbing events; names other than these four leave the mode alone.
void HeroMotor::DoReset(const std::string& s) {
    if (s == "End" || s == "None" || s == "Edge" || s == "Ledge") moveState = MoveState::Normal;
}

Routine HeroMotor::jumpCoolDown(float sec) {
    canJump = true;
    co_await wait(sec);
    canJump = false;
    co_await wait(sec);
    canJump = true;
}

Routine HeroMotor::stopCoolDown(float sec) {
    co_await wait(sec);
    isAfterStop = true;
}

Routine HeroMotor::doubleTapCoolDown(float sec) {
    co_await wait(sec);
    // The mode is read after the wait, so a change into or out of combat during it still counts.
    moveState = hAnim->mainState == HeroAnim::MainState::Combat ? MoveState::CombatStance : MoveState::Normal;
    isAfterTap = true;
}

STIN_REGISTER_COMPONENT(HeroMotor)

}  // namespace stin
