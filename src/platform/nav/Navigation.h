#pragma once
// The engine's navigation module (Recast and Detour behind it): it builds the scene's navigation mesh
// when a scene has loaded, and moves the path agents in step 7 of each frame, before animation.
#include <memory>
#include <vector>

#include "platform/core/Status.h"
#include "platform/core/System.h"
#include "platform/math/Vector3.h"
#include "platform/nav/AgentCrowd.h"

namespace stin {

class World;
class NavMeshAgent;
struct NavMeshData;

class Navigation final : public System {
public:
    explicit Navigation(World& world);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // The navigation of the current world; null when it has none.
    static Navigation* current();

    // Builds the mesh from the world as it stands (the scene load does it; tests and tools call it).
    // A world without walkable ground gets an empty mesh; a failure keeps no mesh and says why.
    Status build();
    bool hasMesh() const;
    int polygonCount() const;
    // The point of the mesh nearest to p, no farther than maxDistance on any axis.
    bool samplePosition(const Vector3& p, float maxDistance, Vector3& onMesh) const;

    void sceneLoaded() override;
    void navigate(float dt) override;

    // Full path searches one frame may run; further requests wait for the next frame (path pending).
    static constexpr int kSearchesPerFrame = 32;

private:
    friend class NavMeshAgent;
    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    NavMeshData* mesh() const { return m_mesh.get(); }
    unsigned generation() const { return m_generation; }
    AgentCrowd& crowd() { return m_crowd; }

    World& m_world;
    std::unique_ptr<NavMeshData> m_mesh;
    unsigned m_generation = 0;  // a new mesh: agents place themselves again
    std::vector<NavMeshAgent*> m_agents;
    AgentCrowd m_crowd;
};

}  // namespace stin
