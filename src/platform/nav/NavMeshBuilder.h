#pragma once
// Internal to src/platform/nav: Recast's pipeline, tile by tile, into a Detour mesh.
#include <cstdint>

#include "platform/core/Status.h"
#include "platform/nav/NavInput.h"

namespace stin {

// Goes up with every change to the builder that changes the meshes it makes, so that the meshes cached
// by earlier builds are made again.
constexpr std::uint32_t kNavBuildRevision = 1;

// Fills out.mesh and out.query. An input without walkable ground gives a mesh without polygons, which is
// not a failure; a failure is reported with Recast's or Detour's reason.
Status buildNavMesh(const NavInput& input, const NavConfig& config, NavMeshData& out);

// What a mesh takes from the scene rather than from its build (the settings and the links), for a
// mesh built or read from the cache alike.
void startNavMesh(const NavInput& input, const NavConfig& config, NavMeshData& out);
// Hands a whole mesh of that many polygons to `out`, with the query object over it.
Status finishNavMesh(decltype(NavMeshData::mesh) mesh, int polygons, NavMeshData& out);

}  // namespace stin
