#include "platform/nav/NavMeshSettings.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void NavMeshSettings::describe(TypeBuilder<NavMeshSettings>& t) {
    STIN_FIELDS(t, agentRadius, agentHeight, stepHeight, maxSlope, walkableLayers, destinationRange);
}
STIN_REGISTER_COMPONENT(NavMeshSettings)

}  // namespace stin
