#include "traversal/HeroPhysic.h"

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "hero/guiskript.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroClimb.h"

namespace stin {

void HeroPhysic::describe(TypeBuilder<HeroPhysic>& t) {
    t.field("useRagdoll", &HeroPhysic::useRagdoll)
        .field("startRagdollForce", &HeroPhysic::startRagdollForce)
        .field("endRagdollForce", &HeroPhysic::endRagdollForce)
        .field("velocityMultip", &HeroPhysic::velocityMultip)
        .field("start", &HeroPhysic::start)
        .field("end", &HeroPhysic::end)
        .field("isRagdoll", &HeroPhysic::isRagdoll)
        .field("hardSoftLandFactor", &HeroPhysic::hardSoftLandFactor)
        .field("standUpMotionLength", &HeroPhysic::standUpMotionLength)
        .field("rb", &HeroPhysic::rb)
        .field("bones", &HeroPhysic::bones)
        .field("hero", &HeroPhysic::hero)
        .field("rootBone", &HeroPhysic::rootBone)
        .field("hMotion", &HeroPhysic::hMotion)
        .field("hMove", &HeroPhysic::hMove)
        .field("hClimb", &HeroPhysic::hClimb)
        .field("guisSkriptt", &HeroPhysic::guisSkriptt)
        .field("ddead", &HeroPhysic::ddead);
}

STIN_REGISTER_COMPONENT(HeroPhysic)

}  // namespace stin
