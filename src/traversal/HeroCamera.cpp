#include "traversal/HeroCamera.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void HeroCamera::describe(TypeBuilder<HeroCamera>& t) {
    t.field("collisionLayers", &HeroCamera::collisionLayers)
        .field("heroHeight", &HeroCamera::heroHeight)
        .field("heroDistance", &HeroCamera::heroDistance)
        .field("minDistance", &HeroCamera::minDistance)
        .field("maxDistance", &HeroCamera::maxDistance)
        .field("zoomDampening", &HeroCamera::zoomDampening)
        .field("ySpeed", &HeroCamera::ySpeed)
        .field("rotationDampening", &HeroCamera::rotationDampening)
        .field("offsetFromWall", &HeroCamera::offsetFromWall)
        .field("cam", &HeroCamera::cam);
}

STIN_REGISTER_COMPONENT(HeroCamera)

}  // namespace stin
