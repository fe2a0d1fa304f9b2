#pragma once
// Internal to src/platform/nav: how the path agents keep out of one another, with DetourCrowd's parts.
// Each frame the agents' positions go into a grid of cells; an agent on its way picks, among the
// velocities near the one its path wants, one that does not run into its nearest neighbours in the next
// moments (obstacle avoidance), and after every agent has moved, agents that still overlap are pushed
// apart along the mesh. Agents that stand are obstacles too, so a pack spreads round its goal.
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"

class dtObstacleAvoidanceQuery;

namespace stin {

class NavMeshAgent;

class AgentCrowd {
public:
    AgentCrowd();
    ~AgentCrowd();
    AgentCrowd(const AgentCrowd&) = delete;
    AgentCrowd& operator=(const AgentCrowd&) = delete;

    // Where the agents stand at the start of the frame's step.
    void gather(const std::vector<NavMeshAgent*>& agents, float radius);
    // The velocity the agent at `index` of the gathered list takes instead of `desired`.
    Vector3 avoid(int index, const Vector3& position, const Vector3& velocity, const Vector3& desired, float maxSpeed);
    // Pushes apart the agents that overlap after moving.
    void separate(const std::vector<NavMeshAgent*>& agents);

    static constexpr int kNeighbours = 6;  // the nearest ones an agent looks out for

private:
    int neighbours(int index, const Vector3& at, float range, int* out) const;

    std::size_t bucketOf(int x, int z) const;

    std::unique_ptr<dtObstacleAvoidanceQuery> m_avoidance;
    float m_radius = 0.4f;
    float m_cellSize = 1.6f;
    struct Standing {
        Vector3 position, velocity;
        NavMeshAgent* agent;
        int cellX, cellZ;  // the cell its centre stood in as gathered
    };
    std::vector<Standing> m_standing;  // by index in the gathered list
    // The agents on the mesh by bucket of their cell: those of bucket h are m_inBucket[m_bucketStart[h]]
    // up to m_bucketStart[h + 1], in gathered order.
    std::vector<int> m_bucketStart;
    std::vector<int> m_inBucket;
};

}  // namespace stin
