#pragma once
// A path agent: it walks its object over the navigation mesh toward a destination, with the speed,
// acceleration and turning below, in step 7 of each frame. A destination off the mesh leads to the
// reachable point nearest to it (a partial path); when no path can be made the agent stands and
// status() says why. The agent stops where its path reaches an off-mesh link and waits there, with
// isOnOffMeshLink() set, until the game carries it across: completeOffMeshLink(), warp(), or switching
// the agent off and on again at the far end. Moving the object by code places the agent where it is put.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vector3.h"
#include "platform/nav/NavStatus.h"

namespace stin {

class Navigation;
class OffMeshLink;

struct OffMeshLinkData {
    bool valid = false;
    Vector3 startPos, endPos;  // in the direction the agent crosses
    Ref<OffMeshLink> offMeshLink;
};

class NavMeshAgent final : public Component {
    STIN_COMPONENT(NavMeshAgent)
    static void describe(TypeBuilder<NavMeshAgent>& t);
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;             // metres per second
    float angularSpeed = 120.0f;    // degrees per second the agent turns its object toward its motion
    float acceleration = 8.0f;      // metres per second squared, speeding up and slowing down
    float stoppingDistance = 0.0f;  // it stops this far before the destination
    bool autoBraking = true;        // slows down so as to stop at the end rather than run past it
    bool updateRotation = true;     // the agent turns its object

    Vector3 destination() const;
    // False, with the reason in status(), when the agent cannot take a destination now (no mesh, off it,
    // switched off); the path itself is searched in this frame's step or, when many agents ask at once,
    // a later one (pathPending).
    bool setDestination(const Vector3& target);
    void resetPath();
    // Puts the agent at the point of the mesh nearest to position; false when there is none near.
    bool warp(const Vector3& position);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    // Along the path; infinite while the path is pending, 0 without a path.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const;
    NavStatus status() const;
    bool isOnNavMesh() const;

    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    // Puts the agent at the far end of the link it stands on and walks on toward its destination.
    void completeOffMeshLink();

    void onEnable() override;
    void onDisable() override;

private:
    friend class Navigation;
    friend class AgentCrowd;
    struct Core;
    // `crowdIndex`: its place among the agents the crowd gathered this frame.
    void step(float dt, int& searchesLeft, int crowdIndex);
    Vector3 crowdPosition() const;
    // Moved along the mesh by that much, out of another agent's way.
    void crowdDisplace(const Vector3& by);
    bool place(const Vector3& position);
    void plan(int& searchesLeft);
    void move(float dt, int crowdIndex);
    void clearPath();

    std::unique_ptr<Core> m_core;
    Navigation* m_navigation = nullptr;
};

}  // namespace stin
