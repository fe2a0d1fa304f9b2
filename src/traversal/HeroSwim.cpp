#include "traversal/HeroSwim.h"

#include "hero/HeroMotor.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "traversal/HeroCamera.h"
#include "traversal/HeroClimb.h"
#include "traversal/HeroPhysic.h"

namespace stin {

void HeroSwim::describe(TypeBuilder<HeroSwim>& t) {
    STIN_FIELDS(t, canSwim, swimSpeed, rotationSpeed, waterDrag, offsetToSurf, isSwimming, liftVector, hero,
                rb, cam, hMove, hPhys, hCam, hClimb, distY, diveVec, curAngle, bones, rootB, surfSplash,
                plavat, dopredu, dostran, diveAngle, speed, swimInput);
}

STIN_REGISTER_COMPONENT(HeroSwim)

}  // namespace stin
