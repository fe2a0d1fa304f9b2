#pragma once
// Landing impacts, the impact roll, the ragdoll and the stand-up of the hero, and the death of a long
// fall. The ragdoll is the hero figure's own bones: each with a collider, a body and a joint to its
// parent bone, passive (trigger, kinematic) while the animation drives them.
#include <limits>
#include <vector>

#include "hero/HeroDelegates.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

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
    void onCollisionEnter(const Collision& collision) override;
    void StartRagdoll();
    void EndRagdoll();
    // Delayed call: the death screen of a fatal fall.
    void deadGui();
    // Delayed call: the roll after a stand-up is over.
    void kotoull();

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
    void recentre();
    Routine standUp(float sec);
    bool eGiven() const;
    void dust(const char* effect, const Vector3& position, const Quaternion& rotation);
    Routine laterDust();
    void setBonesPassive(bool passive);
    bool m_floorFound = false;
    // The bones are physical; m_fall counts the ragdolls, m_stoodUp is the last one a stand-up began for.
    bool m_lying = false;
    int m_fall = 0;
    int m_stoodUp = 0;
};

}  // namespace stin
