#include "platform/nav/AgentCrowd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <DetourObstacleAvoidance.h>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshData.h"

namespace stin {

namespace {

constexpr float kLookAhead = 2.0f;    // radii an agent looks for neighbours within, besides a second's walk
constexpr float kHorizon = 2.5f;      // seconds ahead a meeting is steered round

// Whether two discs of radius r, one at the origin moving at v relative to the other at p, meet within
// the horizon.
bool meets(const Vector3& p, const Vector3& v, float r) {
    const float reach = 2.0f * r;
    const float c = p.x * p.x + p.z * p.z - reach * reach;
    if (c <= 0.0f) return true;  // touching already
    const float a = v.x * v.x + v.z * v.z;
    const float b = p.x * v.x + p.z * v.z;  // closing speed times distance
    if (a <= 0.0f || b <= 0.0f) return false;  // standing still together, or moving apart
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;  // passing clear
    return (b - std::sqrt(disc)) / a < kHorizon;
}

constexpr float kCellRadii = 4.0f;    // grid cell size in radii: a query looks at a few cells

// DetourCrowd's "low" quality: about a dozen candidate velocities per agent, enough for walkers a
// metre apart and cheap for a thousand.
dtObstacleAvoidanceParams avoidanceParams() {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = kHorizon;
    p.gridSize = 33;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    return p;
}

}  // namespace

AgentCrowd::AgentCrowd() : m_avoidance(std::make_unique<dtObstacleAvoidanceQuery>()) {
    m_avoidance->init(kNeighbours, 0);
}

AgentCrowd::~AgentCrowd() = default;

void AgentCrowd::gather(const std::vector<NavMeshAgent*>& agents, float radius) {
    m_radius = radius;
    m_cellSize = radius * kCellRadii;
    m_standing.clear();
    // Each agent goes in the one cell of its centre: a query takes the cells its range reaches, and every
    // centre within the range lies in one of them.
    std::size_t buckets = 64;
    while (buckets < 2 * agents.size()) buckets *= 2;
    m_bucketStart.assign(buckets + 1, 0);
    for (NavMeshAgent* agent : agents) {
        NavMeshAgent& a = *agent;
        const bool on = a.isOnNavMesh() && !a.isOnOffMeshLink();
        const Vector3 p = a.crowdPosition();
        const int x = static_cast<int>(std::floor(p.x / m_cellSize)), z = static_cast<int>(std::floor(p.z / m_cellSize));
        m_standing.push_back({p, a.velocity(), on ? &a : nullptr, x, z});
        if (on) ++m_bucketStart[bucketOf(x, z) + 1];
    }
    for (std::size_t h = 0; h < buckets; ++h) m_bucketStart[h + 1] += m_bucketStart[h];
    m_inBucket.resize(static_cast<std::size_t>(m_bucketStart[buckets]));
    std::vector<int> next(m_bucketStart.begin(), m_bucketStart.end() - 1);
    for (std::size_t i = 0; i < m_standing.size(); ++i) {
        const Standing& s = m_standing[i];
        if (s.agent) m_inBucket[static_cast<std::size_t>(next[bucketOf(s.cellX, s.cellZ)]++)] = static_cast<int>(i);
    }
}

std::size_t AgentCrowd::bucketOf(int x, int z) const {
    const auto h = (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(z) * 19349663u);
    return h & (m_bucketStart.size() - 2);
}

int AgentCrowd::neighbours(int index, const Vector3& at, float range, int* out) const {
    float dist[kNeighbours];
    int count = 0;
    const int x0 = static_cast<int>(std::floor((at.x - range) / m_cellSize));
    const int x1 = static_cast<int>(std::floor((at.x + range) / m_cellSize));
    const int z0 = static_cast<int>(std::floor((at.z - range) / m_cellSize));
    const int z1 = static_cast<int>(std::floor((at.z + range) / m_cellSize));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const std::size_t h = bucketOf(x, z);
            for (int k = m_bucketStart[h]; k < m_bucketStart[h + 1]; ++k) {
                const int j = m_inBucket[static_cast<std::size_t>(k)];
                const Standing& s = m_standing[static_cast<std::size_t>(j)];
                if (j == index || s.cellX != x || s.cellZ != z) continue;
                const float dx = s.position.x - at.x, dz = s.position.z - at.z;
                const float d2 = dx * dx + dz * dz;
                if (d2 > range * range || std::fabs(s.position.y - at.y) > 2.0f * m_radius + 1.0f) continue;
                // Kept sorted, nearest first.
                int slot = count;
                while (slot > 0 && dist[slot - 1] > d2) {
                    if (slot < kNeighbours) {
                        dist[slot] = dist[slot - 1];
                        out[slot] = out[slot - 1];
                    }
                    --slot;
                }
                if (slot < kNeighbours) {
                    dist[slot] = d2;
                    out[slot] = j;
                    count = std::min(count + 1, kNeighbours);
                }
            }
        }
    return count;
}

Vector3 AgentCrowd::avoid(int index, const Vector3& position, const Vector3& velocity, const Vector3& desired,
                          float maxSpeed) {
    if (index < 0 || index >= static_cast<int>(m_standing.size()) || maxSpeed <= 0.0f) return desired;
    int near[kNeighbours];
    const int n = neighbours(index, position, m_radius * kLookAhead + std::min(maxSpeed, m_radius * kCellRadii), near);
    // Most of the time nobody is in the way: the path's velocity stands.
    bool blocked = false;
    for (int k = 0; k < n && !blocked; ++k) {
        const Standing& s = m_standing[static_cast<std::size_t>(near[k])];
        blocked = meets(s.position - position, desired - s.velocity, m_radius);
    }
    if (!blocked) return desired;
    m_avoidance->reset();
    for (int k = 0; k < n; ++k) {
        const Standing& s = m_standing[static_cast<std::size_t>(near[k])];
        m_avoidance->addCircle(RcPoint(s.position), m_radius, RcPoint(s.velocity), RcPoint(s.velocity));
    }
    static const dtObstacleAvoidanceParams params = avoidanceParams();
    float chosen[3];
    const Vector3 current{velocity.x, 0.0f, velocity.z};
    m_avoidance->sampleVelocityAdaptive(RcPoint(position), m_radius, maxSpeed, RcPoint(current), RcPoint(desired),
                                        chosen, &params);
    return {chosen[0], 0.0f, chosen[2]};
}

void AgentCrowd::separate(const std::vector<NavMeshAgent*>& agents) {
    const int n = std::min(static_cast<int>(agents.size()), static_cast<int>(m_standing.size()));
    // Where each stands after its move, so that pushes look at this frame's places.
    for (int i = 0; i < n; ++i)
        if (NavMeshAgent* a = m_standing[static_cast<std::size_t>(i)].agent) m_standing[static_cast<std::size_t>(i)].position = a->crowdPosition();
    const float touch = 2.0f * m_radius;
    for (int i = 0; i < n; ++i) {
        Standing& me = m_standing[static_cast<std::size_t>(i)];
        if (!me.agent) continue;
        int near[kNeighbours];
        const int count = neighbours(i, me.position, touch, near);
        Vector3 push;
        for (int k = 0; k < count; ++k) {
            const Standing& other = m_standing[static_cast<std::size_t>(near[k])];
            const Vector3 d{me.position.x - other.position.x, 0.0f, me.position.z - other.position.z};
            const float dist = d.magnitude();
            if (dist >= touch) continue;
            // Two on one spot part along a direction of their own.
            if (dist < 1e-4f)
                push += Vector3{i < near[k] ? 0.5f * touch : -0.5f * touch, 0.0f, 0.0f};
            else
                push += d * ((touch - dist) * 0.5f / dist);
        }
        if (push.sqrMagnitude() > 1e-8f) {
            me.agent->crowdDisplace(push);
            me.position = me.agent->crowdPosition();
        }
    }
}

}  // namespace stin
