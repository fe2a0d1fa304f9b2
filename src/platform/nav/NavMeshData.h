#pragma once
// Internal to src/platform/nav: the built Detour mesh with its query object, shared by the builder, the
// module and the agents. Nothing outside this folder includes it.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavMeshSettings.h"

namespace stin {

class OffMeshLink;

struct NavMeshData {
    NavConfig config;
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh{nullptr, dtFreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, dtFreeNavMeshQuery};
    dtQueryFilter filter;
    // The scene's links, indexed by the user id of their off-mesh connections.
    std::vector<Ref<OffMeshLink>> links;
    int polygonCount = 0;

    // The polygon nearest to p within the box of those half extents (0 when there is none).
    dtPolyRef nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const;
    // Where an agent standing at p is placed: close below or around its feet.
    dtPolyRef place(const Vector3& p, Vector3& onMesh) const;
    Ref<OffMeshLink> linkOf(dtPolyRef connection) const;
};

// Detour works on float triples.
struct RcPoint {
    float v[3];
    explicit RcPoint(const Vector3& p) : v{p.x, p.y, p.z} {}
    operator const float*() const { return v; }
};
inline Vector3 toVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace stin
