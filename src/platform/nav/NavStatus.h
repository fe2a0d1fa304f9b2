#pragma once
// What navigation could not do, as a value: agents and queries answer with one of these and go on.
#include <string_view>

namespace stin {

enum class NavStatus {
    Ok,
    NoNavMesh,           // the scene has no navigation mesh (no walkable ground, or it could not be built)
    AgentDisabled,       // the agent or its object is switched off
    AgentOffMesh,        // the agent stands too far from the mesh to be placed on it
    DestinationOffMesh,  // no walkable ground near the destination
    NoPath,              // the search found no way at all
};

std::string_view describe(NavStatus status);

// How far a path goes: to the destination, to the reachable point nearest to it, or nowhere.
enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

}  // namespace stin
