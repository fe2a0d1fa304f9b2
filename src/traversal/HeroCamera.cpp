#include "traversal/HeroCamera.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void HeroCamera::describe(TypeBuilder<HeroCamera>& t) {
    STIN_FIELDS(t, collisionLayers, heroHeight, heroDistance, minDistance, maxDistance, zoomDampening,
                ySpeed, rotationDampening, offsetFromWall, cam);
}

STIN_REGISTER_COMPONENT(HeroCamera)

}  // namespace stin
