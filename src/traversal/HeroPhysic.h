#pragma once
// Landing impacts, the impact roll, the ragdoll and the stand-up of the hero. This file holds its data
// and event, and the death of a hero that has fallen out of the world; the rest of the behaviour is
// built on it.
#include <limits>
#include <vector>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"

namespace stin {

class Rigidbody;
class HeroHud;
class HeroAnim;
class HeroMotor;
class HeroClimb;

class HeroPhysic final : public Component {
    STIN_COMPONENT(HeroPhysic)
    static void describe(TypeBuilder<HeroPhysic>& t);

    void awake() override;
    void update() override;
    // Delayed call: the death screen of a fatal fall.
    void deadGui();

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
    Ref<HeroHud> guisSkriptt;
    bool ddead = false;
    // Below this height the hero has left the world and dies as from a long fall: the bottom of the
    // lowest solid collider in the hero's first frame, less kBelowWorld. A scene without one has no floor.
    float worldFloor = -std::numeric_limits<float>::infinity();
    static constexpr float kBelowWorld = 10.0f;

private:
    void findWorldFloor();
    bool m_floorFound = false;
};

}  // namespace stin
