/*
 * Keeps the scene's navigation mesh and the list of agents that walk on it. A scene load runs
 * build(), which swaps in a new mesh or drops the old one; navigate() then steps the registered
 * agents each frame and lets the crowd separate them. Position queries go through the same mesh
 * and answer false when it is missing or empty.
 */
#include "platform/nav/Navigation.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshData.h"

namespace stin {

dtPolyRef NavMeshData::nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    float pt[3];
    // Detour can report success with a zero ref when no polygon touches the box, so both are
    // checked; onMesh is left as it was on failure.
    if (dtStatusFailed(query->findNearestPoly(RcPoint(p), RcPoint(halfExtents), &filter, &ref, pt)) || !ref) return 0;
    onMesh = toVector(pt);
    return ref;
}

dtPolyRef NavMeshData::place(const Vector3& p, Vector3& onMesh) const {
    // With radius 0.5 and height 2 the search box reaches 1 to each side and 2 up and down.
    return nearest(p, {config.agentRadius * 2.0f, config.agentHeight, config.agentRadius * 2.0f}, onMesh);
}

Ref<OffMeshLink> NavMeshData::linkOf(dtPolyRef ref) const {
    const dtOffMeshConnection* c = mesh->getOffMeshConnectionByRef(ref);
    // userId serves as an index into links; one out of range gives a null Ref.
    return c && c->userId < links.size() ? links[c->userId] : Ref<OffMeshLink>();
}

Navigation::Navigation(World& world) : m_world(world) {}

Navigation::~Navigation() {
    // An agent that outlives this object is left with null, not a dangling pointer.
    for (NavMeshAgent* a : m_agents) a->m_navigation = nullptr;
}

Navigation* Navigation::current() { return World::exists() ? World::current().system<Navigation>() : nullptr; }

Status Navigation::build() {
    auto data = std::make_unique<NavMeshData>();
    NavConfig config = navConfigOf(m_world);
    Status s = cachedNavMesh(m_world.activeSceneName, collectNavInput(m_world, config), config, *data);
    // Counted before the result is checked, so agents also notice a failed build that dropped the
    // mesh.
    ++m_generation;
    if (!s) {
        m_mesh.reset();
        return s;
    }
    m_mesh = std::move(data);
    return s;
}

bool Navigation::hasMesh() const { return m_mesh && m_mesh->polygonCount > 0; }

int Navigation::polygonCount() const { return m_mesh ? m_mesh->polygonCount : 0; }

bool Navigation::samplePosition(const Vector3& p, float maxDistance, Vector3& onMesh) const {
    if (!hasMesh()) return false;
    return m_mesh->nearest(p, {maxDistance, maxDistance, maxDistance}, onMesh) != 0;
}

void Navigation::sceneLoaded() {
    if (Status s = build(); !s) Log::error("Scene \"" + m_world.activeSceneName + "\": " + s.message);
}

void Navigation::navigate(float dt) {
    if (dt <= 0.0f) return;
    int searches = kSearchesPerFrame;
    // An agent's step moves no other agent and never adds or removes one; it steers round where the
    // others stood as the frame began.
    if (hasMesh()) m_crowd.gather(m_agents, m_mesh->config.agentRadius);
    for (std::size_t i = 0; i < m_agents.size(); ++i) m_agents[i]->step(dt, searches, static_cast<int>(i));
    if (hasMesh()) m_crowd.separate(m_agents);
}

void Navigation::add(NavMeshAgent& agent) {
    // A second add is ignored; otherwise the agent would be stepped twice a frame.
    if (std::find(m_agents.begin(), m_agents.end(), &agent) == m_agents.end()) m_agents.push_back(&agent);
}

void Navigation::remove(NavMeshAgent& agent) { std::erase(m_agents, &agent); }

}  // namespace stin
