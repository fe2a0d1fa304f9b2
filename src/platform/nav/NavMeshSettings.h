#pragma once
// A scene's navigation set-up, read when the scene's mesh is built; a scene without one uses these
// defaults. Static colliders on walkableLayers are ground the agents walk on; static colliders on other
// layers only stand in their way.
#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"

namespace stin {

// The agent a mesh is built for.
struct NavConfig {
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float stepHeight = 0.4f;  // the highest ledge an agent walks up or down
    float maxSlope = 45.0f;   // degrees
    LayerMask walkableLayers = LayerMask::all();
    // How far from a destination off the mesh the nearest walkable point is looked for.
    float destinationRange = 4.0f;
};

class NavMeshSettings final : public Component {
    STIN_COMPONENT(NavMeshSettings)
    static void describe(TypeBuilder<NavMeshSettings>& t);

    static constexpr NavConfig kDefaults{};
    float agentRadius = kDefaults.agentRadius;
    float agentHeight = kDefaults.agentHeight;
    float stepHeight = kDefaults.stepHeight;
    float maxSlope = kDefaults.maxSlope;
    LayerMask walkableLayers = kDefaults.walkableLayers;
    float destinationRange = kDefaults.destinationRange;

    NavConfig config() const { return {agentRadius, agentHeight, stepHeight, maxSlope, walkableLayers, destinationRange}; }
};

}  // namespace stin
