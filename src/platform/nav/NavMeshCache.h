#pragma once
// Internal to src/platform/nav: a scene's mesh is kept in the disk cache under the scene's name, keyed
// by a hash of everything it is built from (the static colliders' triangles and layers, the agent
// settings, the off-mesh links, the builder's revision and Detour's data layout). A scene whose
// inputs did not change loads its mesh instead of building it.
#include <string_view>

#include "platform/core/Status.h"
#include "platform/nav/NavInput.h"

namespace stin {

// As buildNavMesh, from the cache when it holds this input's mesh; a built mesh is kept for the next
// time. A scene without a name, or without ground, is built every time.
Status cachedNavMesh(std::string_view scene, const NavInput& input, const NavConfig& config, NavMeshData& out);

}  // namespace stin
