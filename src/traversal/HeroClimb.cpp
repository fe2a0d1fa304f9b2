#include "traversal/HeroClimb.h"

#include "hero/HeroMotor.h"
#include "hero/guiskript.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroSwim.h"

namespace stin {

void HeroClimb::describe(TypeBuilder<HeroClimb>& t) {
    t.field("canClimb", &HeroClimb::canClimb)
        .field("climbLayers", &HeroClimb::climbLayers)
        .field("climbSpeed", &HeroClimb::climbSpeed)
        .field("checkRadius", &HeroClimb::checkRadius)
        .field("checkDistance", &HeroClimb::checkDistance)
        .field("offsetToWall", &HeroClimb::offsetToWall)
        .field("heightOffsetToEdge", &HeroClimb::heightOffsetToEdge)
        .field("smoothDistanceSpeed", &HeroClimb::smoothDistanceSpeed)
        .field("cornerSideOffset", &HeroClimb::cornerSideOffset)
        .field("climbState", &HeroClimb::climbState)
        .field("atHangR", &HeroClimb::atHangR)
        .field("atHangL", &HeroClimb::atHangL)
        .field("curT", &HeroClimb::curT)
        .field("lastT", &HeroClimb::lastT)
        .field("hero", &HeroClimb::hero)
        .field("rb", &HeroClimb::rb)
        .field("rot", &HeroClimb::rot)
        .field("isPreparing", &HeroClimb::isPreparing)
        .field("isPreShort", &HeroClimb::isPreShort)
        .field("inClimbRot", &HeroClimb::inClimbRot)
        .field("reset", &HeroClimb::reset)
        .field("isWall", &HeroClimb::isWall)
        .field("isPullUp", &HeroClimb::isPullUp)
        .field("isOverhang", &HeroClimb::isOverhang)
        .field("isLedgeEnd", &HeroClimb::isLedgeEnd)
        .field("speedInterval", &HeroClimb::speedInterval)
        .field("nextPoint", &HeroClimb::nextPoint)
        .field("lastHeroPos", &HeroClimb::lastHeroPos)
        .field("inputVec", &HeroClimb::inputVec)
        .field("cacheDist", &HeroClimb::cacheDist)
        .field("edgeSpeed", &HeroClimb::edgeSpeed)
        .field("hMove", &HeroClimb::hMove)
        .field("hSwim", &HeroClimb::hSwim)
        .field("isClimbing", &HeroClimb::isClimbing)
        .field("guisSkriptt", &HeroClimb::guisSkriptt);
}

STIN_REGISTER_COMPONENT(HeroClimb)

}  // namespace stin
