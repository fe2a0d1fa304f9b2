#pragma once
// The hero's climbing: finds climbable pieces when the player asks to climb, runs the climb states with
// their timed preparations and places the hero directly while it climbs (its body is kinematic then,
// and the motor may not move it). Every change of state is announced through doClimbDel.
//
// Edge and wall pieces are measured in their own frame, scale included: the hero hangs offsetToWall in
// front of the piece's origin plane (local z) and heightOffsetToEdge below it (local y); local x runs
// along the edge, which ends at x = +-0.5. So pieces are scaled along x only.
#include <cstdint>
#include <string>
#include <vector>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"

namespace stin {

class AudioSource;
class Rigidbody;
class HeroHud;
class HeroMotor;
class HeroSwim;
struct RaycastHit;

class HeroClimb final : public Component {
    STIN_COMPONENT(HeroClimb)
    static void describe(TypeBuilder<HeroClimb>& t);

    enum class ClimbState : std::int32_t {
        WallClimb = 0, LedgeJump = 1, WallJump = 2, Prepare = 3, PreShort = 4, Climb = 5, Edge = 6,
        Overhang = 7, Top = 8, Corner = 9, None = 10
    };

    void awake() override;
    void start() override;
    void update() override;

    // Ends any climb at once.
    void ExitClimb();

    bool canClimb = true;
    LayerMask climbLayers = LayerMask::of(9);
    float climbSpeed = 0.7f;
    float checkRadius = 0.4f;
    float checkDistance = 3.0f;
    float offsetToWall = 0.4f;
    float heightOffsetToEdge = 2.12f;
    float smoothDistanceSpeed = 2.0f;
    float cornerSideOffset = 0.4f;
    Ref<AudioSource> sourceZvuku;
    std::vector<std::string> klipy;  // sound names from content/sounds
    ClimbState climbState = ClimbState::None;
    bool atHangR = false, atHangL = false;
    ClimbDelegate doClimbDel;
    Ref<Transform> curT, lastT;
    Ref<Transform> hero;
    Ref<Rigidbody> rb;
    Quaternion rot;
    bool isPreparing = false;
    bool isPreShort = false;
    bool inClimbRot = false;
    bool reset = false;
    bool isWall = false;
    bool isPullUp = false;
    bool isOverhang = false;
    bool isLedgeEnd = false;
    bool speedInterval = false;
    Vector3 nextPoint;
    Vector3 lastHeroPos;
    Vector3 inputVec;
    float cacheDist = 0.0f;
    float edgeSpeed = 0.7f;
    Ref<HeroMotor> hMove;
    Ref<HeroSwim> hSwim;
    bool isClimbing = false;
    Ref<HeroHud> guisSkriptt;

private:
    void climbCheck();
    void ledgeCheck();
    // The upward sweep passes over a piece it starts in: a wall piece the hands are at already, and that
    // the hero faces, is taken where the hands meet it.
    bool faceAtHands(const Vector3& hands, const Vector3& fwd, RaycastHit& hit) const;
    // Takes the piece that the check found: kinematic body, its rotation, nextPoint and curT.
    void beginClimb(const RaycastHit& hit, bool onFace = false);
    void pullUpStart();
    void raise(ClimbState state, const char* event);

    void smoothToSpot(float d, float d0, const Vector3& positive, const Vector3& negative);
    void wallCorrection();
    void heightCorrection();
    void easeToward(const Vector3& target, float rate);
    // Where the hero hangs with its hands at p.
    Vector3 hangSpot(const Vector3& p) const;
    // Where the hands are now.
    Vector3 handSpot() const;
    Vector3 local() const;

    void climbStep();
    void wallJumpStep();
    void wallClimbStep();
    void ledgeJumpStep();
    void edgeStep();
    void cornerStep(float r);
    void pullUpStep();

    // E given starts and goes on with climbs; a new press (the key going down, the HUD's button pressed
    // since the last frame) lets go of a wall.
    bool eGiven() const;
    bool eHeld() const;
    bool eNewPress() const;
    bool hudClimbHeld() const;
    void trackClimbButton();
    float axis(const char* name) const;
    bool grounded() const;
    void playSound();

    // A routine whose climb ended meanwhile (let go, or ExitClimb from outside) must not revive it.
    bool climbEnded(unsigned exitsAtStart) const { return m_exits != exitsAtStart; }
    // A preparation given up: the hands stay where they are, on the edge held before (no event).
    void settleBack();
    Routine prepare();
    Routine preShort(ClimbState target);
    Routine preTop();
    Routine overhang();
    Routine speedRamp(float low, float high);

    unsigned m_exits = 0;
    long m_beganFrame = -1;  // frame in which the check last took a piece
    bool m_onFace = false;   // the climb began with the hands at a wall piece
    bool m_hudWasHeld = false, m_hudPressed = false;
    bool m_hudSpent = false;  // the HUD's button let go of a wall and is still held
};

}  // namespace stin
