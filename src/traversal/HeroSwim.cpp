#include "traversal/HeroSwim.h"

#include "hero/HeroMotor.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroCamera.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"

namespace stin {

void HeroSwim::describe(TypeBuilder<HeroSwim>& t) {
    t.field("canSwim", &HeroSwim::canSwim)
        .field("swimSpeed", &HeroSwim::swimSpeed)
        .field("rotationSpeed", &HeroSwim::rotationSpeed)
        .field("waterDrag", &HeroSwim::waterDrag)
        .field("offsetToSurf", &HeroSwim::offsetToSurf)
        .field("isSwimming", &HeroSwim::isSwimming)
        .field("liftVector", &HeroSwim::liftVector)
        .field("hero", &HeroSwim::hero)
        .field("rb", &HeroSwim::rb)
        .field("cam", &HeroSwim::cam)
        .field("hMove", &HeroSwim::hMove)
        .field("hPhys", &HeroSwim::hPhys)
        .field("hCam", &HeroSwim::hCam)
        .field("hClimb", &HeroSwim::hClimb)
        .field("distY", &HeroSwim::distY)
        .field("diveVec", &HeroSwim::diveVec)
        .field("curAngle", &HeroSwim::curAngle)
        .field("bones", &HeroSwim::bones)
        .field("rootB", &HeroSwim::rootB)
        .field("surfSplash", &HeroSwim::surfSplash)
        .field("plavat", &HeroSwim::plavat)
        .field("dopredu", &HeroSwim::dopredu)
        .field("dostran", &HeroSwim::dostran)
        .field("diveAngle", &HeroSwim::diveAngle)
        .field("speed", &HeroSwim::speed)
        .field("swimInput", &HeroSwim::swimInput);
}

STIN_REGISTER_COMPONENT(HeroSwim)

}  // namespace stin
