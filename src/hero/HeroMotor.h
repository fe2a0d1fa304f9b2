#pragma once
// Moves the hero's rigid body while the hero is on its feet: ground test, move modes, keyboard keys,
// jump, double-tap evade pushes, instant stop, balance-beam detection and drag.
#include <cstdint>
#include <string>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Routine.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Vector3.h"
#include "platform/store/Prefs.h"

namespace stin {

class HeroHud;
class HeroAnim;
class HeroClimb;
class HeroPhysic;
class HeroSwim;
class Rigidbody;

class HeroMotor final : public Component {
    STIN_COMPONENT(HeroMotor)
    static void describe(TypeBuilder<HeroMotor>& t);

    enum class MoveState : std::int32_t {
        Normal = 0, Evade = 1, Walking = 2, Sprinting = 3, Sneaking = 4, Balancing = 5, CombatStance = 6
    };

    void start() override;
    void update() override;
    void fixedUpdate() override;

    bool Grounded() const { return grounded; }
    void DoubleTap();
    void DoubleTapMobile(const std::string& promena);
    void utok();
    void enableKotoul();
    void enableLuk();

    // Hero event handlers.
    void DoSetSpeed(float f);
    void DoSwitch(bool b);
    void DoReset(const std::string& s);

    static constexpr float groundedDistance = 0.5f;
    static constexpr float inputThreshold = 0.01f;

    bool canMove = true;
    bool canStopFast = true;
    LayerMask groundLayers = LayerMask::all();
    float speed = 0.7f;
    float sideSpeed = 0.6f;
    float walkSpeed = 0.31f;
    float sprintSpeed = 1.2f;
    float mouseRotSpeed = 1.0f;
    float jumpPower = 1.0f;
    float groundDrag = 6.5f;
    float airDrag = 0.0f;
    float groundedOffsetRay = -0.1f;
    JumpDelegate doJumpDel;
    BalanceDelegate doBalanceDel;
    CombatDelegate doCombatDel;
    CombatDelegate doSwitchWeapDel;
    EvadeDelegate doEvadeDel;
    SneakDelegate doSneakDel;
    Ref<Rigidbody> rb;
    Ref<Transform> hero;
    Ref<HeroClimb> hClimb;
    Ref<HeroAnim> hAnim;
    Ref<HeroPhysic> hPhys;
    MoveState moveState = MoveState::Normal;
    bool grounded = false;
    Vector3 evadeDir;
    float tapSpeed = 0.8f;
    float lastTapTime = 0.0f;
    bool isDoubleTap = false;
    std::string lastKey = " ";
    float curSpeed = 0.0f;
    bool getsSpeed = false;
    bool isAfterTap = true;
    bool isAfterStop = true;
    bool canJump = true;
    Ref<HeroHud> guisSkriptt;
    Ref<HeroSwim> swimm;
    bool drawBow = false;
    bool kotoul = false;
    bool skok = false;

    // The push follows a downward slope: forward tilts down when it meets the ground normal below 68 degrees.
    static Vector3 slopeForward(const Vector3& forward, const Vector3& up, const Vector3& groundNormal);

private:
    void lookTurn();
    void jump();
    // evadeDir and lastKey for the evade key "W" (forward), "S" (back), "A" (left) or "D" (right).
    void aimEvade(char key);
    // The evade itself, once a double tap has chosen evadeDir and lastKey.
    void startEvade();
    void noteTap(float now);
    float inputAxis(const char* name) const;
    Routine jumpCoolDown(float sec);
    Routine stopCoolDown(float sec);
    Routine doubleTapCoolDown(float sec);

    const TouchControls::Handle m_lookAxis = TouchControls::handle("HorizontalFreeLook");
    Prefs::CachedFloat m_lookSensitivity{"HorizontalFreeLook"};
    // The first tap of a level pairs with nothing: lastTapTime alone cannot tell it from a tap at time 0.
    bool m_hasTapped = false;
};

}  // namespace stin
