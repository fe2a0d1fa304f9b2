#include "traversal/HeroClimb.h"

#include "hero/HeroMotor.h"
#include "hero/guiskript.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroSwim.h"

namespace stin {

void HeroClimb::describe(TypeBuilder<HeroClimb>& t) {
    STIN_FIELDS(t, canClimb, climbLayers, climbSpeed, checkRadius, checkDistance, offsetToWall,
                heightOffsetToEdge, smoothDistanceSpeed, cornerSideOffset, climbState, atHangR, atHangL,
                curT, lastT, hero, rb, rot, isPreparing, isPreShort, inClimbRot, reset, isWall, isPullUp,
                isOverhang, isLedgeEnd, speedInterval, nextPoint, lastHeroPos, inputVec, cacheDist,
                edgeSpeed, hMove, hSwim, isClimbing, guisSkriptt);
}

STIN_REGISTER_COMPONENT(HeroClimb)

}  // namespace stin
