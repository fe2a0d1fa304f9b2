#pragma once
// Landing impacts, the impact roll, the ragdoll and the stand-up of the hero. This file holds its data
// and event; the behaviour is built on it.
#include <vector>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"

namespace stin {

class Rigidbody;
class guiskript;
class HeroAnim;
class HeroMotor;
class HeroClimb;

class HeroPhysic final : public Component {
    STIN_COMPONENT(HeroPhysic)
    static void describe(TypeBuilder<HeroPhysic>& t);

    bool useRagdoll = true;
    float startRagdollForce = 10.0f;
    float endRagdollForce = 0.1f;
    float velocityMultip = 1.2f;
    bool start = false;
    bool end = false;
    bool isRagdoll = false;
    float hardSoftLandFactor = 2.0f;
    float standUpMotionLength = 0.7f;
    PhysDelegate doPhysDel;
    Ref<Rigidbody> rb;
    std::vector<Ref<Transform>> bones;
    Ref<Transform> hero;
    Ref<Transform> rootBone;
    Ref<HeroAnim> hMotion;
    Ref<HeroMotor> hMove;
    Ref<HeroClimb> hClimb;
    Ref<guiskript> guisSkriptt;
    bool ddead = false;
};

}  // namespace stin
