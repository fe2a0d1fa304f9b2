// The locomotion half of HeroAnim: which clip plays in each main state, landing and falling in the
// physics step, the end of an evade, and the lean and root turn after the frame's updates. Clips follow
// the body's actual horizontal velocity, not the input.
#include <cmath>
#include <string>

#include "hero/HeroAnim.h"
#include "hero/HeroHud.h"
#include "hero/HeroMotor.h"
#include "platform/anim/Animation.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroSwim.h"

namespace stin {

namespace {

// Degrees. A smaller difference between facing and lastRootForward counts as standing still.
constexpr float kTurnInPlaceAngle = 1.0f;
constexpr float kKeyboardBackward = 91.0f;
constexpr float kTouchBackward = 140.0f;
constexpr float kSprintJogSpeed = 1.5f;
constexpr float kStopClipRush = 100.0f;  // pressing W again cuts the stop clip short
constexpr float kEvadeEndMargin = 0.1f;
constexpr float kKotoulDelay = 0.5f;

// Degrees between facing and velocity beyond which the clips run backward. Moving 120 degrees off
// the facing counts as backward with the vertical axis held back (over 91), but as forward without
// it (under 140).
float backwardThreshold() { return Input::get().getAxis("Vertical") < 0.0f ? kKeyboardBackward : kTouchBackward; }

}  // namespace

// One algorithm of ground locomotion, five sets of clips.
struct HeroAnim::GroundVariant {
    // When a standing hero may fade to the idle clip: every frame, not while utok2 marks a pending
    // bow attack, or only if that clip is not playing yet.
    enum class Idle { Always, NotWhileBowPending, UnlessPlaying };
    // Which member remembers that the stop clip is due. The bare-handed set has its own; the four
    // weapon sets share stopMotionSword.
    bool HeroAnim::*stopFlag;
    const char* stop;
    const char* turnL;
    const char* turnR;
    const char* idle;
    Idle idleRule;
    const char* walk;
    const char* jog;
    // Playback speed of the walk and jog clips, negated when the hero moves backward.
    float speed;
    void (HeroAnim::*action)();
};

const HeroAnim::GroundVariant HeroAnim::kUnarmed{&HeroAnim::stopMotion, "stop", "turn_L", "turn_R", "idle",
                                                 GroundVariant::Idle::Always, "walk", "jogging", 1.05f,
                                                 &HeroAnim::unarmedActionStep};
const HeroAnim::GroundVariant HeroAnim::kSword{&HeroAnim::stopMotionSword, "sword_stop", "sword_turn_L",
                                               "sword_turn_R", "sword_idle", GroundVariant::Idle::Always,
                                               "sword_walk", "sword_jogging", 1.0f, &HeroAnim::swordActionStep};
const HeroAnim::GroundVariant HeroAnim::kBow{&HeroAnim::stopMotionSword, "stop", "bow_turn_L", "bow_turn_R",
                                             "bow_idle", GroundVariant::Idle::NotWhileBowPending, "bow_walk",
                                             "bow_jogging", 1.0f, &HeroAnim::bowActionStep};
const HeroAnim::GroundVariant HeroAnim::kRifle{&HeroAnim::stopMotionSword, "stop", "rifle_turn_L", "rifle_turn_R",
                                               "rifle_idle2", GroundVariant::Idle::UnlessPlaying, "rifle_walk",
                                               "rifle_jogging", 1.0f, &HeroAnim::rifleActionStep};
const HeroAnim::GroundVariant HeroAnim::kPistol{&HeroAnim::stopMotionSword, "stop", "pistol_turn_L",
                                                "pistol_turn_R", "pistol_idle1", GroundVariant::Idle::UnlessPlaying,
                                                "pistol_walk", "pistol_jogging", 1.0f, &HeroAnim::pistolActionStep};

// The attack button goes first because dispatchClips plays the action it picks. cas estimates the
// time fallen as frames counted times the current frame's length: 30 frames at 0.02 s give 0.6 s.
// The count returns to 0 in Normal.
void HeroAnim::update() {
    attackButton();
    if (useMotions) dispatchClips();
    if (mainState == MainState::Falling) {
        ++fallingCounter;
        cas = Time::deltaTime * static_cast<float>(fallingCounter);
    } else if (mainState == MainState::Normal) {
        fallingCounter = 0;
    }
}

void HeroAnim::dispatchClips() {
    switch (mainState) {
        case MainState::Normal: groundLocomotion(kUnarmed); break;
        case MainState::Jumping: jumpClip(); break;
        case MainState::Falling: fade(sipkaaa ? "cliff_jump" : "fall", 0.4f); break;
        case MainState::Landing: landingClip(); break;
        case MainState::Climbing: climbClips(); break;
        case MainState::Swimming:
            fade("swim_forwards", 0.5f);
            if (evadeState != EvadeState::None) EvadeReset();
            break;
        case MainState::Balance: balanceLocomotion(); break;
        // Any other value of standUpM, its initial " " included, starts no clip here.
        case MainState::Physic:
            if (standUpM == "Front") fade("stand_up", 0.2f);
            else if (standUpM == "Back") fade("stand_up_back", 0.2f);
            break;
        case MainState::Sneak: sneakLocomotion(); break;
        case MainState::Evade: evadeClips(); break;
        case MainState::Combat:
            switch (weaponState) {
                case WeaponState::Unarmed: groundLocomotion(kUnarmed); break;
                case WeaponState::Sword: groundLocomotion(kSword); break;
                case WeaponState::Bow: groundLocomotion(kBow); break;
                case WeaponState::Rifle: groundLocomotion(kRifle); break;
                case WeaponState::Pistol: groundLocomotion(kPistol); break;
                // Combat without a weapon state starts no clip and runs no action step.
                case WeaponState::None: break;
            }
            break;
    }
}

// Movement clips rest during an action or evade, but the action step runs regardless, since it
// both reads the input and notices the end of the clip. It comes second, so in the frame an action
// starts its fade follows the idle or walk fade. While aC is empty no action can start from here.
void HeroAnim::groundLocomotion(const GroundVariant& g) {
    if (actionState == ActionState::None && evadeState == EvadeState::None) groundClips(g);
    if (!aC.empty()) (this->*g.action)();
}

void HeroAnim::groundClips(const GroundVariant& g) {
    const Input& in = Input::get();
    const Vector3 v = bodyVelocity();
    const float speed = v.magnitude();
    bool& stopFlag = this->*g.stopFlag;
    if (in.getKeyUp(Key::W)) {
        // With the default values the limit is 2.7 * 1.56 = 4.212: letting go of W at speed 5 arms
        // the stop clip, at 4 it does not.
        stopFlag = speed > runSpeed * stopMotionModifier;
    } else if (stopFlag && in.getAxis("Horizontal") == 0.0f) {
        fade(g.stop, 0.3f);
        // The flag clears itself just before the clip's end. If the clip is missing, 0 < -0.01 is
        // false and it clears at once, so the hero cannot get stuck in a stop.
        stopFlag = clipTime(g.stop) < clipLength(g.stop) - 0.01f;
        setClipSpeed(g.stop, in.getKey(Key::W) ? kStopClipRush : 1.0f);
    } else if (speed < walkSpeed) {
        const bool bowPending = g.idleRule == GroundVariant::Idle::NotWhileBowPending && utok2;
        // turnInPlace does work of its own, fading to a turn clip and moving lastRootForward, so
        // its place in this condition matters: a pending bow shot suppresses the turn as well as
        // the idle, and a turn suppresses the idle.
        if (!bowPending && !turnInPlace(g.turnL, g.turnR) &&
            (g.idleRule != GroundVariant::Idle::UnlessPlaying || !clipPlaying(g.idle)))
            fade(g.idle, 0.4f);
    } else {
        const bool backward = Vector3::angle(hero->forward(), v) > backwardThreshold();
        setClipSpeed(g.walk, backward ? -g.speed : g.speed);
        setClipSpeed(g.jog, backward ? -g.speed : g.speed);
        // The walk is requested at any moving speed and the jog on top of it from runSpeed, so at
        // speed 3 the jog is the later request. From sprintSpeed the jog's clip speed becomes 1.5.
        fade(g.walk, 0.4f);
        if (speed >= runSpeed) fade(g.jog, 0.4f);
        if (speed >= sprintSpeed) setClipSpeed(g.jog, kSprintJogSpeed);
        // Kept up to date while moving, so that stopping does not look like a turn in place.
        lastRootForward = hero->forward();
    }
}

bool HeroAnim::turnInPlace(const char* turnL, const char* turnR) {
    if (Vector3::angle(lastRootForward, hero->forward()) <= kTurnInPlaceAngle) return false;
    const float mouseX = Input::get().getAxis("Mouse X");
    if (mouseX < 0.0f) fade(turnL, 0.4f);
    else if (mouseX > 0.0f) fade(turnR, 0.4f);
    // lastRootForward trails the facing and ends the turn by catching up. At 0.02 s per frame and
    // a shuffleSpeed of 7 it closes 14% of the gap each time: 10 degrees become 8.6, and the turn
    // is over at 1 or less. With no mouse movement no turn clip starts, yet the result is still
    // true and the idle waits.
    lastRootForward = Vector3::slerp(lastRootForward, hero->forward(), Time::deltaTime * shuffleSpeed);
    return true;
}

void HeroAnim::sneakLocomotion() {
    const Vector3 v = bodyVelocity();
    if (v.magnitude() < walkSpeed) {
        if (!turnInPlace("sneak_turn_L", "sneak_turn_R")) fade("sneak_idle", 0.3f);
        return;
    }
    setClipSpeed("sneak", Vector3::angle(hero->forward(), v) > backwardThreshold() ? -1.0f : 1.0f);
    fade("sneak", 0.3f);
    lastRootForward = hero->forward();
}

void HeroAnim::balanceLocomotion() {
    if (actionState != ActionState::None || evadeState != EvadeState::None) return;
    const Vector3 v = bodyVelocity();
    if (v.magnitude() < walkSpeed) {
        if (!turnInPlace("balance_turn_L", "balance_turn_R")) fade("balance_idle", 0.2f);
        return;
    }
    // Balancing uses the 91 degree limit whatever the input, unlike walking and sneaking.
    const float speed = Vector3::angle(hero->forward(), v) > kKeyboardBackward ? -1.0f : 1.0f;
    setClipSpeed("balance_walk", speed);
    setClipSpeed("balance_jogging", speed);
    fade("balance_walk", 0.6f);
    if (v.magnitude() >= runSpeed) fade("balance_jogging", 0.3f);
    lastRootForward = hero->forward();
}

void HeroAnim::jumpClip() {
    // Shift at any moment of the jump switches to "jump2" for the rest of it; fixedUpdate clears
    // the flag on the next grounded step.
    if (Input::get().getKey(Key::LeftShift)) inSprintJump = true;
    const char* clip = inSprintJump ? "jump2" : "jump";
    if (!clipPlaying(clip)) fade(clip, 0.2f);
}

void HeroAnim::landingClip() {
    // Read before the fade below, so impactRoll turns true only once "roll_impact" is already
    // playing. While it holds, fixedUpdate does not leave Landing.
    impactRoll = clipPlaying("roll_impact") && clipTime(impactM) < clipLength(impactM) - 0.1f;
    fade(impactM, 0.3f);
}

void HeroAnim::evadeClips() {
    switch (evadeState) {
        case EvadeState::Forward:
            if (hMotor->Grounded()) {
                fade("roll", 0.2f);
                aC = "roll";
            } else if (!clipPlaying("roll")) {
                // The dive is timed by its own clip from the clip's start, not by whatever played before.
                if (!m_diving) {
                    if (a) a->rewind("cliff_jump");
                    m_diving = true;
                }
                fade("cliff_jump", 0.4f);
                aC = "cliff_jump";
            }
            break;
        case EvadeState::Backward: fade(aC = "roll_back", 0.1f); break;
        case EvadeState::Left: fade(aC = "roll_side_L", 0.2f); break;
        case EvadeState::Right: fade(aC = "roll_side_R", 0.1f); break;
        case EvadeState::None: break;
    }
    // aC was set to this evade's clip above, so the end is measured on the right one. A missing
    // clip gives 0 >= -0.1 and ends the evade immediately.
    if (clipTime(aC) >= clipLength(aC) - kEvadeEndMargin) EvadeReset();
}

void HeroAnim::EvadeReset() {
    doSwitchDel(false);
    const auto last = static_cast<MainState>(lastMainState);
    // An evade begun while jumping, falling or balancing returns to Combat or Normal, by whether a
    // weapon is in hand; from other states the hero goes back to the one stored in lastMainState.
    mainState = last == MainState::Jumping || last == MainState::Falling || last == MainState::Balance
                    ? normalOrCombat()
                    : last;
    currRot = Mathf::lerp(currRot, 0.0f, Time::deltaTime);
    leanRot = 0.0f;
    targetAngle = 0.0f;
    // Until this fires, kotoul keeps lean from turning the bones, so the lean returns half a
    // second after the roll.
    invoke("kotoulKonec", kKotoulDelay);
    evadeState = EvadeState::None;
}

void HeroAnim::kotoulKonec() {
    // Several evades may have queued this call; the first to arrive drops the others.
    cancelInvoke("kotoulKonec");
    kotoul = false;
    targetAngle = 0.0f;
}

// Climbing, swimming, the Physic state and an evade keep their state in the air. Jumping is not
// excluded here; fixedUpdate leaves Fall out for it, and other callers must do the same.
void HeroAnim::Fall() {
    if (hMotor && !hMotor->Grounded() && climbState == ClimbState::None && !(hSwim && hSwim->isSwimming) &&
        mainState != MainState::Physic && mainState != MainState::Evade)
        mainState = MainState::Falling;
}

void HeroAnim::fixedUpdate() {
    if (!useMotions) return;
    if (!hMotor->Grounded()) {
        // Once the jump is airborne its next ground contact is a real landing, so canLand is
        // armed.
        if (mainState == MainState::Jumping) canLand = true;
        else Fall();
        return;
    }
    inSprintJump = false;
    const MainState target = normalOrCombat();
    AtKStateSpeedSender();
    switch (mainState) {
        case MainState::Jumping:
            // The first grounded step after a jump from the ground only arms the landing.
            if (canLand) {
                // A jump begun with canLand false passes its first grounded step, still on the
                // take-off spot, by arming the flag; if it never leaves the ground, the second
                // grounded step lands it.
                canLand = false;
                mainState = MainState::Landing;
            } else {
                canLand = true;
            }
            break;
        case MainState::Falling:
            canLand = false;
            mainState = MainState::Landing;
            break;
        case MainState::Landing:
            // Landing ends early above walkSpeed * 10, which is 5 by default, or else 0.3 s before
            // the clip's end. A running impact roll blocks both until its last 0.1 s.
            if (!impactRoll &&
                (bodyVelocity().magnitude() > walkSpeed * 10.0f || clipTime(impactM) >= clipLength(impactM) - 0.3f))
                mainState = target;
            break;
        case MainState::Climbing:
            if (climbState == ClimbState::None) mainState = target;
            break;
        case MainState::Swimming: mainState = target; break;
        default: break;
    }
}

void HeroAnim::AtKStateSpeedSender() {
    if (!doSpeedDel.hasListeners()) return;
    switch (actionState) {
        case ActionState::Attack_L1:
        case ActionState::Attack_L3: doSpeedDel(0.2f); break;
        case ActionState::Attack_L2:
        case ActionState::Unarmed_L1:
        case ActionState::Unarmed_L2: doSpeedDel(0.3f); break;
        case ActionState::Attack_R1:
        case ActionState::Attack_R3:
        case ActionState::Unarmed_R1:
        case ActionState::DrawSword:
        case ActionState::ThrowShuriken: doSpeedDel(0.1f); break;
        case ActionState::Attack_R2: doSpeedDel(0.5f); break;
        // Shooting and idling send a speed only while landing, and then 0. The default below sends
        // 0 for the remaining actions, such as the dances, the second kick and drawing a bow or
        // gun.
        case ActionState::ShootRifle:
        case ActionState::ShootPistol:
        case ActionState::None:
            if (mainState == MainState::Landing) doSpeedDel(0.0f);
            break;
        default: doSpeedDel(0.0f); break;
    }
}

void HeroAnim::lateUpdate() {
    if (!useMotions) return;
    CheckSpineIK();
    if (useProceduralMotions) lean();
}

// Works with two smoothed angles: leanRot tilts the root sideways about the forward axis, currRot
// turns it about the up axis toward the direction of travel. An evade sets kotoul, and both early
// returns leave the bones untouched.
void HeroAnim::lean() {
    if (mainState == MainState::Evade) {
        kotoul = true;
        targetAngle = 0.0f;
        return;
    }
    if (kotoul) {
        targetAngle = 0.0f;
        return;
    }
    const Vector3 v = bodyVelocity();
    const float dt = Time::deltaTime;
    const bool forwardB = guisSkriptt && guisSkriptt->forwardHeld();
    const bool backwardB = guisSkriptt && guisSkriptt->backwardHeld();
    Vector3 flatForward = hero->forward();
    flatForward.y = 0.0f;
    targetAngle = Vector3::angle(v, flatForward);
    if (v.magnitude() >= 1.0f) {
        // The angle has no sign of its own; nearer to the hero's left than to the right makes it
        // negative.
        if (Vector3::angle(v, hero->right()) > Vector3::angle(v, -hero->right())) targetAngle = -targetAngle;
        if (std::fabs(targetAngle) > kKeyboardBackward) {
            // Running backward leans as running forward does, mirrored.
            if (evadeState == EvadeState::None && (Input::get().getAxis("Vertical") < 0.0f || backwardB))
                targetAngle += targetAngle > 0.0f ? -180.0f : 180.0f;
            else if (v.z < 0.0f && forwardB)
                targetAngle = 0.0f;
        }
        // leanRot follows only at running speed with forward held; otherwise it keeps its value
        // until the speed drops below 1. At 0.02 s per frame and a rotateSpeed of 3, each step
        // covers 6% of the gap: from 0 toward 30 the first gives 1.8.
        if (v.magnitude() >= runSpeed && forwardB) leanRot = Mathf::lerp(leanRot, targetAngle, dt * rotateSpeed);
    } else {
        leanRot = 0.0f;
        targetAngle = 0.0f;
        currRot = Mathf::lerp(currRot, 0.0f, dt * rotateSpeed);
    }
    // In the air or in an evade the bones are not turned, and currRot waits unchanged for the next
    // grounded frame.
    if (!hMotor->Grounded() || evadeState != EvadeState::None) return;
    currRot = Mathf::lerp(currRot, targetAngle, dt * rotateSpeed);
    if (!rootBone) return;
    rootBone->rotateAround(rootBone->position(), hero->forward(), leanRot * 0.3f);
    rootBone->rotateAround(rootBone->position(), hero->up(), currRot);
    // The upper body turns back against the root. With currRot at 30 each bone takes -9 degrees,
    // 27 in all where the three hang below one another, so the head stays close to the hero's
    // facing while the hips follow the movement.
    for (const Ref<Transform>& bone : {spine, spine2, head})
        if (bone) bone->rotateAround(bone->position(), hero->up(), currRot * -0.3f);
}

// The vertical part is dropped so that falling or climbing speed never counts as walking. Without
// a motor or body the hero reads as standing.
Vector3 HeroAnim::bodyVelocity() const {
    const Vector3 v = hMotor && hMotor->rb ? hMotor->rb->velocity() : Vector3::zero();
    return {v.x, 0.0f, v.z};
}

void HeroAnim::fade(const std::string& clip, float seconds) {
    if (a) a->crossFade(clip, seconds);
}

bool HeroAnim::clipPlaying(const std::string& clip) const { return a && a->isPlaying(clip); }

float HeroAnim::clipTime(const std::string& clip) const {
    const AnimationState* st = a ? a->state(clip) : nullptr;
    return st ? st->time : 0.0f;
}

// Length 0 together with time 0 makes the end tests of the form "time >= length - margin" true at
// once, so a missing clip cannot block a state.
float HeroAnim::clipLength(const std::string& clip) const {
    const AnimationState* st = a ? a->state(clip) : nullptr;
    return st ? st->length() : 0.0f;
}

// The speed stays on the clip until it is set again, which is why the movement code rewrites it on
// each moving frame.
void HeroAnim::setClipSpeed(const std::string& clip, float speed) {
    if (AnimationState* st = a ? a->state(clip) : nullptr) st->speed = speed;
}

}  // namespace stin
