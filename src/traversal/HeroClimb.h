#pragma once
// The hero's climbing: finds climbable pieces, runs the climb states and places the hero while it
// climbs. This file holds its data and event; the climbing behaviour is built on it.
#include <cstdint>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/math/Quaternion.h"

namespace stin {

class Rigidbody;
class guiskript;
class HeroMotor;
class HeroSwim;

class HeroClimb final : public Component {
    STIN_COMPONENT(HeroClimb)
    static void describe(TypeBuilder<HeroClimb>& t);

    enum class ClimbState : std::int32_t {
        WallClimb = 0, LedgeJump = 1, WallJump = 2, Prepare = 3, PreShort = 4, Climb = 5, Edge = 6,
        Overhang = 7, Top = 8, Corner = 9, None = 10
    };

    bool canClimb = true;
    LayerMask climbLayers = LayerMask::of(9);
    float climbSpeed = 0.7f;
    float checkRadius = 0.4f;
    float checkDistance = 3.0f;
    float offsetToWall = 0.4f;
    float heightOffsetToEdge = 2.12f;
    float smoothDistanceSpeed = 2.0f;
    float cornerSideOffset = 0.4f;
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
    Ref<guiskript> guisSkriptt;
};

}  // namespace stin
