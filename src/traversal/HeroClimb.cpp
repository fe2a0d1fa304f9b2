/*
 * Runs the hero's climbing as a state machine over climbState. Each update samples the HUD button,
 * lets climbCheck look for a piece to start on or move to, then runs the current state's step.
 * During a climb the body is kinematic and HeroMotor is held, so the steps place the hero
 * directly, measured against the piece in curT. Timed routines cover the waits between states and
 * look at m_exits afterwards, so that they do not revive a climb that has ended. A step ends the
 * climb by setting climbState to None, which leads update to ExitClimb.
 */
#include "traversal/HeroClimb.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "hero/HeroHud.h"
#include "hero/HeroMotor.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroSwim.h"

namespace stin {

namespace {
constexpr float kAirReach = 0.4f;
constexpr float kFacingLimit = 60.0f;    // degrees between the hero's and the piece's right axes
constexpr float kShortReach = 1.0f;      // a piece this close above is reached with a short climb
constexpr float kArrived = 0.1f;
constexpr float kHangEnd = 0.44f;        // local x where the hero hangs at an end of the edge
constexpr float kEdgeEnd = 0.5f;
constexpr float kCornerRadius = 0.2f;
constexpr float kCornerReach = 0.3f;
constexpr float kLedgeRay = 1.0f;
constexpr float kLedgeLift = 0.3f;
constexpr float kLedgeClear = 1.8f;
// Easing only nears its target, so the rise aims at 2.3 and counts as done at 2.1.
constexpr float kPullUpHeight = 2.3f;
constexpr float kPullUpRise = 2.1f;
constexpr float kPullUpDone = 0.7f;
constexpr float kExitDrop = 2.0f;

// Names are compared whole, so climbObject1 would not match. A new kind of piece has to be added
// here or in isWallPiece, or climbCheck passes it by.
bool isEdgePiece(std::string_view n) {
    return n == "climbObject" || n == "climbObjectTop" || n == "climbObjectTopOh" || n == "climbObjectOh";
}
bool isTopPiece(std::string_view n) { return n == "climbObjectTop" || n == "climbObjectTopOh"; }
bool isWallPiece(std::string_view n) { return n == "climbWall" || n == "climbArea"; }
bool named(const Transform* t, std::string_view n) { return t && t->gameObject().name() == n; }
float twoDecimals(float v) { return std::round(v * 100.0f) / 100.0f; }
}  // namespace

void HeroClimb::describe(TypeBuilder<HeroClimb>& t) {
    STIN_FIELDS(t, canClimb, climbLayers, climbSpeed, checkRadius, checkDistance, offsetToWall,
                heightOffsetToEdge, smoothDistanceSpeed, cornerSideOffset, sourceZvuku, klipy, climbState,
                atHangR, atHangL, curT, lastT, hero, rb, rot, isPreparing, isPreShort, inClimbRot, reset, isWall,
                isPullUp, isOverhang, isLedgeEnd, speedInterval, nextPoint, lastHeroPos, inputVec, cacheDist,
                edgeSpeed, hMove, hSwim, isClimbing, guisSkriptt);
    t.op("ExitClimb", &HeroClimb::ExitClimb);
}

void HeroClimb::awake() {
    climbState = ClimbState::None;
    Physics::ignoreLayerCollision(8, 9);
    // Keeps the scene's reach, because climbCheck overwrites checkDistance and must be able to go
    // back to it.
    cacheDist = checkDistance;
}

void HeroClimb::start() {
    hero = &transform();
    rb = getComponent<Rigidbody>();
    hMove = getComponent<HeroMotor>();
    hSwim = getComponent<HeroSwim>();
    // climbCheck and the steps use these three without a test, so the component must not run with
    // one missing.
    if (!rb || !hMove || !hSwim) {
        Log::error("HeroClimb on \"" + gameObject().name() +
                   "\": the hero needs a Rigidbody, HeroMotor and HeroSwim beside it; HeroClimb is off");
        setEnabled(false);
        return;
    }
    if (!guisSkriptt)
        Log::warning("HeroClimb on \"" + gameObject().name() +
                     "\": guisSkriptt is not set; the HUD's climb button and direction buttons do not climb");
}

void HeroClimb::update() {
    // Comes before the canClimb test because it compares the button with the previous frame: if
    // frames were skipped, an old hold would look like a new press.
    trackClimbButton();
    if (!canClimb) return;
    climbCheck();
    if (!isClimbing) return;
    // A piece destroyed under the hero lets it go.
    if (!curT && (climbState == ClimbState::LedgeJump || climbState == ClimbState::Edge ||
                  climbState == ClimbState::Corner))
        climbState = ClimbState::None;
    switch (climbState) {
        case ClimbState::WallClimb: wallClimbStep(); break;
        case ClimbState::LedgeJump: ledgeJumpStep(); break;
        case ClimbState::WallJump: wallJumpStep(); break;
        case ClimbState::Climb: climbStep(); break;
        case ClimbState::Edge: edgeStep(); break;
        case ClimbState::Top: pullUpStep(); break;
        case ClimbState::Corner: cornerStep(climbSpeed); break;
        case ClimbState::Overhang:
            wallCorrection();
            heightCorrection();
            return;
        case ClimbState::Prepare:
        case ClimbState::PreShort: return;
        case ClimbState::None:
            // The steps set None without telling anyone; ExitClimb does the cleanup and sends the
            // event, and reset keeps it from being repeated.
            if (!reset) ExitClimb();
            return;
    }
    reset = false;
}

// ---- The climb check --------------------------------------------------------------------------------

void HeroClimb::climbCheck() {
    if (!eGiven()) return;
    // New pieces are sought only from None or Edge; in other states the running step or routine
    // decides.
    if (climbState != ClimbState::None && climbState != ClimbState::Edge) return;
    if (!hMove->isAfterTap) return;
    ledgeCheck();
    checkDistance = !grounded() && climbState == ClimbState::None && !hSwim->isSwimming ? kAirReach : cacheDist;

    const Vector3 p = hero->position(), up = hero->up(), fwd = hero->forward();
    const Vector3 hands = p + up * heightOffsetToEdge;
    RaycastHit hit;
    const bool onFace = faceAtHands(hands, fwd, hit);
    // The capsule lies level through the hands, from one unit ahead to one unit behind, and is
    // swept upward, so hit.distance is the gap above the hands.
    const bool found =
        onFace || Physics::capsuleCast(hands + fwd, hands - fwd, checkRadius, up, hit, checkDistance, climbLayers);
    if (!found && climbState != ClimbState::Edge) return;
    // The hero hangs on an edge with nothing new above: he can pull up only from a top piece or in
    // a climb that came by a climbWall.
    if (!found) {
        if (isPullUp || isWall) pullUpStart();
        return;
    }
    // Tested before the piece is looked at: once the hero hangs on a top piece, the next press
    // pulls him up, whatever else is in reach.
    if (isPullUp) {
        pullUpStart();
        return;
    }

    Transform* piece = hit.transform();
    const std::string& name = piece->gameObject().name();
    // The piece already held is passed over, or the hero would start climbing to it again.
    if (isEdgePiece(name) && piece != curT.get()) {
        if (Vector3::angle(hero->right(), piece->right()) >= kFacingLimit) return;
        beginClimb(hit);
        if (grounded()) {
            raise(ClimbState::WallJump, "WallJump");
            if (isTopPiece(name)) {
                isPullUp = true;
                isOverhang = name == "climbObjectTopOh";
            } else {
                isOverhang = name == "climbObjectOh";
            }
            return;
        }
        if (climbState == ClimbState::None) {
            raise(ClimbState::Climb, "Catch");
        } else if (climbState == ClimbState::Edge) {
            // From an edge, a piece 1.4 above the hands takes prepare with its wait of 0.9
            // seconds; one 0.7 above takes preShort, which waits 0.75.
            if (hit.distance > kShortReach) {
                if (!isPreparing) startRoutine(prepare());
                if (name == "climbObjectOh") isOverhang = true;
            } else if (!isPreShort) {
                startRoutine(preShort(ClimbState::Climb));
            }
        } else {
            return;
        }
        if (isTopPiece(name)) {
            isPullUp = true;
            if (name == "climbObjectTopOh") isOverhang = true;
        }
    } else if (isWallPiece(name)) {
        beginClimb(hit, onFace);
        if (name == "climbWall") {
            isWall = true;
            if (grounded() || hSwim->isSwimming)
                raise(ClimbState::WallJump, "WallJump");
            else
                raise(ClimbState::WallClimb, "WallClimb");
        } else if (isPreShort || grounded()) {
            // The animation climbs while the hero hops up to the wall.
            doClimbDel("WallClimb");
            climbState = ClimbState::WallJump;
        } else {
            startRoutine(preShort(ClimbState::WallJump));
        }
    }
}

void HeroClimb::ledgeCheck() {
    if (!grounded()) return;
    RaycastHit hit;
    if (!Physics::raycast(hero->position() + hero->up(), hero->forward(), hit, kLedgeRay, climbLayers)) return;
    if (hit.transform()->gameObject().name() != "climbLedge") return;
    // The climb is set up here without beginClimb, so the hero keeps his own facing instead of
    // taking the piece's.
    isClimbing = true;
    rb->setIsKinematic(true);
    hMove->canMove = false;
    isLedgeEnd = false;
    curT = hit.transform();
    lastHeroPos = hero->position();
    raise(ClimbState::LedgeJump, "Ledge");
}

// Finds a wall piece already touching the capsule at the hands and fills hit as a cast would, with
// distance 0. The first piece that passes the name, curT and facing tests is taken.
bool HeroClimb::faceAtHands(const Vector3& hands, const Vector3& fwd, RaycastHit& hit) const {
    for (Collider* c : Physics::overlapCapsule(hands + fwd, hands - fwd, checkRadius, climbLayers)) {
        Transform& piece = c->transform();
        if (!isWallPiece(piece.gameObject().name()) || &piece == curT.get()) continue;
        if (Vector3::angle(hero->right(), piece.right()) >= kFacingLimit) continue;
        // Where the hands meet the piece's face.
        Vector3 onPlane = piece.inverseTransformPoint(hands);
        // Hands at local (0.3, -1.2, -0.25) give the point (0.3, -1.2, 0) on the piece's own
        // plane.
        onPlane.z = 0.0f;
        hit.point = piece.transformPoint(onPlane);
        hit.normal = -piece.forward();
        hit.distance = 0.0f;
        hit.collider = c;
        return true;
    }
    return false;
}

// Takes the hero over from physics and HeroMotor and turns him to match the piece. The old piece
// must go to lastT before curT changes, because settleBack returns to it when the button is let go
// early.
void HeroClimb::beginClimb(const RaycastHit& hit, bool onFace) {
    m_onFace = onFace;
    isClimbing = true;
    rb->setIsKinematic(true);
    hMove->canMove = false;
    nextPoint = hit.point;
    lastT = curT;
    curT = hit.transform();
    hero->setRotation(curT->rotation());
    inClimbRot = true;
    rot = hero->rotation();
    m_beganFrame = Time::frameCount;
}

// lastHeroPos is the foot of the pull-up, from which pullUpStep measures the rise. isPreparing
// keeps a second preTop from starting beside the first.
void HeroClimb::pullUpStart() {
    isClimbing = true;
    lastHeroPos = hero->position();
    if (!isPreparing) startRoutine(preTop());
}

// Can also be called by name through describe's op, so the pointers are tested here: they may be
// null when start found a part missing.
void HeroClimb::ExitClimb() {
    // A routine that is still waiting learns from this count that its climb is over.
    ++m_exits;
    if (rb) {
        // This has to come before addForce, since a kinematic body does not respond to forces.
        rb->setIsKinematic(false);
        rb->addForce(Vector3::down() * kExitDrop, ForceMode::VelocityChange);
    }
    if (hMove) hMove->canMove = true;
    atHangR = atHangL = isWall = isPullUp = false;
    curT = nullptr;
    lastT = nullptr;
    if (inClimbRot && hero) {
        // Only the yaw is kept, so a hero who hung on a piece tilted by 20 degrees stands upright
        // again.
        hero->setRotation(Quaternion::euler(0.0f, rot.eulerAngles().y, 0.0f));
        inClimbRot = false;
    }
    isClimbing = false;
    m_onFace = false;
    raise(ClimbState::None, "None");
    reset = true;
}

void HeroClimb::raise(ClimbState state, const char* event) {
    // The event goes out while climbState still holds the state being left.
    doClimbDel(event);
    climbState = state;
}

// ---- Placing the hero -------------------------------------------------------------------------------

void HeroClimb::smoothToSpot(float d, float d0, const Vector3& positive, const Vector3& negative) {
    // Compared in hundredths: for a wanted 0.3, a distance of 0.304 counts as reached and 0.306
    // does not.
    if (twoDecimals(d) == twoDecimals(d0)) return;
    const float s = climbSpeed * Time::deltaTime;
    // A step never passes the wanted distance: at low frame rates it would jump over the two-decimal
    // window and swing round it for ever. (Pieces are unscaled along y and z, so d is in metres.)
    if (d > d0) {
        // For a wanted 0.3, a distance of 0.5 closes at s * 2 * smoothDistanceSpeed and one of
        // 0.35 at s / smoothDistanceSpeed, by no more than the 0.05 left.
        const float step = d > d0 + 0.1f ? s * 2.0f * smoothDistanceSpeed : s / smoothDistanceSpeed;
        hero->translate(positive * std::min(step, d - d0), Space::Self);
    } else if (d < d0) {
        hero->translate(negative * std::min(s * smoothDistanceSpeed, d0 - d), Space::Self);
    }
}

void HeroClimb::wallCorrection() {
    smoothToSpot(std::fabs(local().z), offsetToWall, Vector3::forward(), Vector3::back());
}

void HeroClimb::heightCorrection() {
    smoothToSpot(std::fabs(local().y), heightOffsetToEdge, Vector3::up(), Vector3::down());
}

// Covers a share of the remaining gap each frame: a rate of 10 with a frame of 0.02 seconds covers
// a fifth. The steps therefore test for being near a target, not on it.
void HeroClimb::easeToward(const Vector3& target, float rate) {
    hero->setPosition(Vector3::lerp(hero->position(), target, Time::deltaTime * rate));
}

// Gives the hero position that puts his hands on p. handSpot goes the other way, so
// hangSpot(handSpot()) is where he already is.
Vector3 HeroClimb::hangSpot(const Vector3& p) const {
    return p - hero->up() * heightOffsetToEdge - hero->forward() * offsetToWall;
}

Vector3 HeroClimb::handSpot() const {
    return hero->position() + hero->up() * heightOffsetToEdge + hero->forward() * offsetToWall;
}

// Without a piece this is the zero vector. If the wall vanishes during WallClimb, the height reads
// 0, the state passes to Edge, and update ends the climb there.
Vector3 HeroClimb::local() const { return curT ? curT->inverseTransformPoint(hero->position()) : Vector3(); }

// ---- The movement of each state ---------------------------------------------------------------------

void HeroClimb::climbStep() {
    const Vector3 target = hangSpot(nextPoint);
    easeToward(target, climbSpeed * 8.0f);
    if (Vector3::distance(hero->position(), target) >= kArrived) return;
    if (isOverhang)
        startRoutine(overhang());
    else
        raise(ClimbState::Edge, "Edge");
}

void HeroClimb::wallJumpStep() {
    // From the ground, a point 2 units away is eased to directly; for one 3 units away the hero
    // first rises straight up until he is off the ground.
    if (grounded()) {
        // Hands already at a wall only need to leave the ground: no edge to reach.
        if (!m_onFace && Vector3::distance(hero->position(), nextPoint) < 2.5f)
            climbStep();
        else
            hero->translate(Vector3::up() * (Time::deltaTime * climbSpeed * 8.0f), Space::Self);
    } else if (m_onFace || named(curT, "climbWall")) {
        raise(ClimbState::WallClimb, "WallClimb");
    } else if (named(curT, "climbArea")) {
        const Vector3 target = hangSpot(nextPoint);
        easeToward(target, climbSpeed * 8.0f);
        if (Vector3::distance(hero->position(), target) < kArrived) raise(ClimbState::WallClimb, "WallClimb");
    } else {
        climbStep();
    }
}

void HeroClimb::wallClimbStep() {
    // The height is measured from the piece's origin: with heightOffsetToEdge at 1.5, the hero
    // passes to the edge once he is within 1.65 of it.
    if (std::fabs(local().y) < heightOffsetToEdge * 1.1f) {
        raise(ClimbState::Edge, "Edge");
    } else {
        wallCorrection();
        const Vector3 p = hero->position();
        const float v = axis("Vertical");
        if (v == 0.0f) {
            inputVec = p;
        } else if (v > 0.0f) {
            inputVec = p + hero->up();
        } else {
            inputVec = p - hero->up();
            // The wall has ended below the feet, or the feet are on the ground.
            if (!Physics::raycast(p, hero->forward(), offsetToWall, climbLayers) || grounded())
                climbState = ClimbState::None;
        }
        // inputVec is set one unit from the hero anew each frame, so the easing gives a steady
        // speed of climbSpeed * 1.3 instead of a slowing approach.
        if (v != 0.0f) easeToward(inputVec, climbSpeed * 1.3f);
    }
    // Letting go takes a press of its own: neither the press nor the hold that started this climb ends it.
    if (eNewPress() && !grounded() && Time::frameCount != m_beganFrame) {
        climbState = ClimbState::None;
        // Nor does the press that let go catch the wall again while it is held.
        m_hudSpent = true;
    }
}

void HeroClimb::ledgeJumpStep() {
    const Vector3 p = hero->position(), fwd = hero->forward(), up = hero->up();
    // The target lies 0.3 above the ledge's origin because easing would never carry the hero past
    // the origin's own height, which starts the forward move. That move aims 2 units ahead and is
    // done at 1.8 for the same reason; then the hero sinks until grounded.
    const Vector3 a{lastHeroPos.x, curT->position().y + kLedgeLift, lastHeroPos.z};
    if (p.y > curT->position().y) {
        if (!isLedgeEnd) easeToward(a + fwd * 2.0f, climbSpeed * 9.0f);
    } else {
        if (!isLedgeEnd) easeToward(a, climbSpeed * 5.0f);
        return;
    }
    if (Vector3::distance(hero->position(), a) >= kLedgeClear) {
        isLedgeEnd = true;
        easeToward(p - up * 3.0f, climbSpeed);
        if (grounded()) climbState = ClimbState::None;
    }
}

void HeroClimb::edgeStep() {
    const float a = local().x;
    wallCorrection();
    heightCorrection();
    if (axis("Vertical") < 0.0f) {
        climbState = ClimbState::None;
    } else {
        // Local x follows the piece's scale: on a piece stretched to 4 along x, 0.44 lies 1.76
        // from the centre and the drop at 0.5 lies 2 from it.
        if (a >= kHangEnd) {
            doClimbDel("HangR");
            atHangR = true;
            // There is no return here, so a neighbouring piece found by the sphere cast below can
            // still turn this None into Corner.
            if (a >= kEdgeEnd) climbState = ClimbState::None;
        }
        if (a <= -kHangEnd) {
            doClimbDel("HangL");
            atHangL = true;
            if (a <= -kEdgeEnd) climbState = ClimbState::None;
        }
    }
    const float x = axis("Horizontal");
    if (x == 0.0f) return;
    const float dir = x > 0.0f ? 1.0f : -1.0f;
    // cornerStep subtracts this along the hero's right axis, so moving right places him 0.4 to the
    // right of the contact point, and moving left 0.4 to its left.
    cornerSideOffset = x > 0.0f ? -0.4f : 0.4f;
    const Vector3 side = hero->right() * dir;
    RaycastHit hit;
    if (Physics::sphereCast(handSpot(), kCornerRadius, side, hit, kCornerReach, climbLayers)) {
        nextPoint = hit.point;
        lastT = curT;
        curT = hit.transform();
        inClimbRot = true;
        rot = hero->rotation();
        raise(ClimbState::Corner, "Corner");
    }
    if (!speedInterval) startRoutine(speedRamp(0.2f, climbSpeed));
    hero->translate(curT->right() * (dir * Time::deltaTime * edgeSpeed), Space::World);
    // The flags make the return from an end send Edge once, not on every frame spent between the
    // ends.
    if (std::fabs(a) < kHangEnd && (atHangR || atHangL)) {
        doClimbDel("Edge");
        atHangR = atHangL = false;
    }
}

void HeroClimb::cornerStep(float r) {
    const Vector3 target = nextPoint - hero->right() * cornerSideOffset - hero->forward() * offsetToWall -
                           hero->up() * heightOffsetToEdge;
    const float angle = Vector3::angle(hero->right(), curT->right());
    // The last 15 degrees turn faster, since easing alone would take long to get within the 0.01
    // that ends the state. With r at 2, k goes from 8 to 30; a frame of 0.05 seconds would then
    // give 1.5, which the clamp below holds at 1.
    const float k = angle <= 15.0f ? r * 15.0f : r * 4.0f;
    easeToward(target, k);
    hero->setRotation(Quaternion::lerp(hero->rotation(), curT->rotation(), Mathf::clamp01(k * Time::deltaTime)));
    if (angle <= 0.01f) {
        wallCorrection();
        raise(ClimbState::Edge, "Edge");
    }
    atHangR = atHangL = false;
}

void HeroClimb::pullUpStep() {
    const Vector3 top = lastHeroPos + hero->up() * kPullUpHeight;
    if (Vector3::distance(hero->position(), lastHeroPos) < kPullUpRise) {
        easeToward(top, climbSpeed * 4.5f);
    } else {
        easeToward(top + hero->forward() * 1.5f, climbSpeed * 4.0f);
        // The forward move starts about 0.2 below top, so a distance of 0.7 means the hero has
        // moved well over the edge.
        if (Vector3::distance(hero->position(), top) >= kPullUpDone) climbState = ClimbState::None;
    }
    isPullUp = false;
}

// ---- Input and sound --------------------------------------------------------------------------------

bool HeroClimb::hudClimbHeld() const { return guisSkriptt && guisSkriptt->key("E"); }

void HeroClimb::trackClimbButton() {
    const bool held = hudClimbHeld();
    m_hudPressed = held && !m_hudWasHeld;
    m_hudWasHeld = held;
    // Releasing the HUD button makes it count again after wallClimbStep has marked the hold as
    // spent.
    if (!held) m_hudSpent = false;
}

// The key counts only in the frame it goes down, the HUD button for as long as it is held and not
// spent.
bool HeroClimb::eGiven() const { return Input::get().getKeyDown(Key::E) || (hudClimbHeld() && !m_hudSpent); }

bool HeroClimb::eHeld() const { return Input::get().getKey(Key::E) || hudClimbHeld(); }

bool HeroClimb::eNewPress() const { return Input::get().getKeyDown(Key::E) || m_hudPressed; }

float HeroClimb::axis(const char* name) const {
    return HeroHud::axis(guisSkriptt, name);
}

bool HeroClimb::grounded() const { return hMove->Grounded(); }

void HeroClimb::playSound() {
    if (!sourceZvuku || klipy.empty()) return;
    sourceZvuku->playOneShotNamed(klipy[static_cast<std::size_t>(Random::range(0, static_cast<int>(klipy.size())))]);
}

// ---- Timed routines ---------------------------------------------------------------------------------

void HeroClimb::settleBack() {
    // With nextPoint at his own hands, climbStep finds the hero already at its target and passes
    // straight to Edge. The callers clear isOverhang first, or it would start overhang instead.
    nextPoint = handSpot();
    curT = lastT;
    climbState = ClimbState::Climb;
}

Routine HeroClimb::prepare() {
    const unsigned exits = m_exits;
    isPreparing = true;
    raise(ClimbState::Prepare, "Prepare");
    co_await wait(0.9);
    // The button must still be held after 0.9 seconds; otherwise the hero settles back at 1.1.
    // Both ways out clear isPreparing, or the routine could not be started again.
    if (eHeld() && climbState == ClimbState::Prepare) {
        raise(ClimbState::Climb, "Climb");
        isPreparing = false;
        co_return;
    }
    isPullUp = false;
    isOverhang = false;
    co_await wait(0.2);
    if (!climbEnded(exits)) settleBack();
    isPreparing = false;
}

Routine HeroClimb::preShort(ClimbState target) {
    const unsigned exits = m_exits;
    isPreShort = true;
    // Read before raise replaces the state: a start from None has no wait, one from Edge has 0.75
    // seconds.
    const bool fromNone = climbState == ClimbState::None;
    raise(ClimbState::PreShort, "PreShort");
    co_await wait(fromNone ? 0.0 : 0.75);
    playSound();
    if (eHeld() && climbState == ClimbState::PreShort) {
        raise(target, "Short");
        isPreShort = false;
        co_return;
    }
    isPullUp = false;
    isOverhang = false;
    co_await wait(0.3);
    if (!climbEnded(exits)) {
        // A climbArea has no old edge to settle back to here, so the hero goes on climbing it.
        if (curT && curT->gameObject().name() != "climbArea")
            settleBack();
        else
            raise(ClimbState::WallClimb, "WallClimb");
    }
    isPreShort = false;
}

Routine HeroClimb::preTop() {
    const unsigned exits = m_exits;
    isPreparing = true;
    raise(ClimbState::Prepare, named(curT, "climbObjectTopOh") ? "PreOh" : "Prepare");
    co_await wait(0.8);
    if (eHeld() && climbState == ClimbState::Prepare) {
        raise(ClimbState::Top, "Top");
        isPreparing = false;
        co_return;
    }
    co_await wait(0.2);
    // settleBack is not needed, as pullUpStart left curT alone. isPullUp stays set too, so another
    // press can try again.
    if (!climbEnded(exits)) raise(ClimbState::Edge, "Edge");
    isPreparing = false;
}

Routine HeroClimb::overhang() {
    const unsigned exits = m_exits;
    raise(ClimbState::Overhang, "Overhang");
    co_await wait(2.2);
    if (!climbEnded(exits)) raise(ClimbState::Edge, "Edge");
    // Cleared so that the next climbStep to arrive goes to Edge.
    isOverhang = false;
}

Routine HeroClimb::speedRamp(float low, float high) {
    speedInterval = true;
    edgeSpeed = low;
    co_await wait(0.35);
    edgeSpeed = high;
    co_await wait(1.4);
    // The flag outlasts the ramp, so while a direction is held the speed drops to low again about
    // 1.75 seconds after the last start.
    speedInterval = false;
}

STIN_REGISTER_COMPONENT(HeroClimb)

}  // namespace stin
