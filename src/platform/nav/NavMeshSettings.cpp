#include "platform/nav/NavMeshSettings.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void NavMeshSettings::describe(TypeBuilder<NavMeshSettings>& t) {
    STIN_FIELDS(t, agentRadius, agentHeight, stepHeight, maxSlope, walkableLayers, destinationRange);
    // Metres and degrees a mesh is built for; a 3.4e38 radius makes cells no float holds.
    for (const char* f : {"agentRadius", "agentHeight"}) t.range(f, {0, 100, true, false});
    t.range("stepHeight", FieldRange::between(0, 100));
    t.range("maxSlope", FieldRange::between(0, 90));
    t.range("destinationRange", FieldRange::between(0, 1000));
}
STIN_REGISTER_COMPONENT(NavMeshSettings)

}  // namespace stin
