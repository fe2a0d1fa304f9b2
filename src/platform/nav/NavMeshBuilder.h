#pragma once
// Internal to src/platform/nav: Recast's pipeline, tile by tile, into a Detour mesh.
#include "platform/core/Status.h"
#include "platform/nav/NavInput.h"

namespace stin {

// Fills out.mesh and out.query. An input without walkable ground gives a mesh without polygons, which is
// not a failure; a failure is reported with Recast's or Detour's reason.
Status buildNavMesh(const NavInput& input, const NavConfig& config, NavMeshData& out);

}  // namespace stin
