// How the states move the enemy through its path agent and turn it toward a target.
#include "enemies/AIBehaviors.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/core/Time.h"

namespace stin {

void AIBehaviors::MoveAgent(Transform* target, float targetSpeed, float rotSpeed) {
    if (!target) return;  // nothing to go to
    RotateAgent(target, rotSpeed);
    MoveAgent(target->position(), targetSpeed, rotSpeed);
}

void AIBehaviors::MoveAgent(const Vector3& targetPoint, float targetSpeed, float rotSpeed) {
    currentDestination = targetPoint;
    targetRotationPoint = targetPoint;
    rotationSpeed = rotSpeed;
    NavMeshAgent* agent = navMeshAgent.get();
    if (agent && agent->isActiveAndEnabled()) {
        Vector3 velocity = agent->velocity();
        float f = Mathf::inverseLerp(0.0f, targetSpeed, velocity.magnitude());
        agent->speed = targetSpeed;
        agent->angularSpeed = 0.0f;  // the agent itself never turns the enemy
        agent->setDestination(targetPoint);
        // Toward the direction of travel, the faster the faster it goes, about the vertical only: the
        // rest of the cross product, from a path up or down a slope, would tip the enemy forward, and a
        // tipped facing feeds it more every frame until the enemy lies in the air.
        const Vector3 turn = Vector3::cross(transform().forward(), velocity);
        transform().rotate(Vector3{0.0f, turn.y, 0.0f} * (Time::deltaTime * rotSpeed * f), Space::Self);
    }
    if (externalMove) externalMove(targetPoint, targetSpeed, rotSpeed);
}

void AIBehaviors::RotateAgent(Transform* target, float rotSpeed) {
    lastKnownTarget = target;
    if (target) targetRotationPoint = target->position();
    rotationSpeed = rotSpeed;
}

void AIBehaviors::RotateAgent() {
    NavMeshAgent* agent = navMeshAgent.get();
    Transform& self = transform();
    const float height = self.position().y;
    const Quaternion before = self.rotation();
    const Vector3 eye = GetSightPosition(sightTransform);
    if (Transform* target = lastKnownTarget.get()) {
        // Lost behind something else: turn toward where it was last seen. As for sight, the target's own
        // collider and the enemy's are no obstruction.
        if (m_sightLines.cast(eye, *target, target->position(), raycastLayers, self) == SightLine::Other)
            lastKnownTarget = nullptr;
        else
            targetRotationPoint = target->position();
    }
    targetRotationPoint.y = height;
    self.lookAt(targetRotationPoint);
    bool agentTurns = false;
    if (agent) {
        agentTurns = agent->updateRotation;
        agent->updateRotation = false;
    }
    if (rotationSpeed > 0.0f && Time::deltaTime > 0.0f)
        self.setRotation(Quaternion::rotateTowards(before, self.rotation(), rotationSpeed * Time::deltaTime));
    if (agent) agent->updateRotation = agentTurns;
}

}  // namespace stin
