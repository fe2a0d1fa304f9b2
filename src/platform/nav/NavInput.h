#pragma once
// Internal to src/platform/nav: what a mesh is built from, gathered from a world's static colliders and
// off-mesh links.
#include <vector>

#include "platform/core/Object.h"
#include "platform/math/Bounds.h"
#include "platform/nav/NavMeshData.h"

namespace stin {

class World;

struct NavInput {
    std::vector<float> vertices;  // x, y, z
    std::vector<int> triangles;   // three vertex indices each; the face's up side is cross(b - a, c - a)
    std::vector<bool> walkableLayer;  // per triangle: its collider is on a walkable layer
    // Around the triangles of walkable layers: the mesh covers that and no more (obstacles outside it
    // matter to nobody).
    Bounds ground;
    bool hasGround = false;
    int notFinite = 0;  // triangles left out for coordinates that are not finite numbers

    struct Link {
        Vector3 start, end;
        bool biDirectional = true;
        Ref<OffMeshLink> component;
    };
    std::vector<Link> links;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    void addTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable);
};

// The scene's settings (its NavMeshSettings, or the defaults).
NavConfig navConfigOf(const World& world);
// Every enabled, solid collider without a body on an active object, as triangles, and every link.
NavInput collectNavInput(const World& world, const NavConfig& config);

}  // namespace stin
