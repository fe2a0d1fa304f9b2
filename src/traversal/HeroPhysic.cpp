#include "traversal/HeroPhysic.h"

#include "hero/HeroAnim.h"
#include "hero/HeroMotor.h"
#include "hero/guiskript.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroClimb.h"

namespace stin {

void HeroPhysic::describe(TypeBuilder<HeroPhysic>& t) {
    STIN_FIELDS(t, useRagdoll, startRagdollForce, endRagdollForce, velocityMultip, start, end, isRagdoll,
                hardSoftLandFactor, standUpMotionLength, rb, bones, hero, rootBone, hMotion, hMove, hClimb,
                guisSkriptt, ddead);
}

STIN_REGISTER_COMPONENT(HeroPhysic)

}  // namespace stin
