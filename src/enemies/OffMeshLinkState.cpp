/*
 * Carries out a scripted jump across the calls of one state visit. Init arms the delay, Reason
 * records both ends and switches the agent off, Action starts HandleJump after the delay, and
 * StateEnded restores the agent. HandleJump steers the height while DoHorizontal steers x and z.
 * Both write the same transform, so in their loops each reads the current position and replaces
 * only its own axes.
 */
#include "enemies/OffMeshLinkState.h"

#include <algorithm>
#include <cmath>

#include "enemies/AIBehaviors.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Physics.h"

namespace stin {

void OffMeshLinkState::describe(TypeBuilder<OffMeshLinkState>& t) {
    STIN_FIELDS(t, jumpDelay, jumpTime, jumpHeight, jumpDuration, fallDistance, fallDuration, hasLinkData, isJumping,
                startPosition, endPosition, transitionState, fsmTransform, navMeshAgent, navMeshAgentEnabledState);
}
STIN_REGISTER_COMPONENT(OffMeshLinkState)

float OffMeshLinkState::gravity() { return Physics::gravity.y; }

void OffMeshLinkState::Init(AIBehaviors& fsm) {
    fsmTransform = &fsm.transform();
    if (!navMeshAgent) navMeshAgent = fsm.navMeshAgent;
    jumpTime = static_cast<float>(Time::time) + jumpDelay;
    hasLinkData = false;
    isJumping = false;
}

bool OffMeshLinkState::Reason(AIBehaviors& fsm) {
    NavMeshAgent* agent = navMeshAgent.get();
    if (!agent) {
        // Without an agent there is no link to read, so the state is left at once.
        fsm.ChangeActiveState(transitionState);
        return false;
    }
    if (hasLinkData) return true;
    // Read before the agent is switched off below, and once per visit, since hasLinkData ends
    // later calls early.
    const OffMeshLinkData link = agent->currentOffMeshLinkData();
    startPosition = fsm.transform().position();
    endPosition = link.endPos + AddDistanceToEndPosition(link);
    hasLinkData = true;
    navMeshAgentEnabledState = agent->enabled();
    agent->setEnabled(false);
    return true;
}

// Moves the landing point onward, along the link's horizontal direction, by the enemy's distance
// from the link's start. For a link from x = 0 to x = 4 and an enemy at x = -1, all at one height,
// the addition is 1 and the landing is at x = 5.
Vector3 OffMeshLinkState::AddDistanceToEndPosition(const OffMeshLinkData& linkData) const {
    const Vector3 d = Vector3{linkData.endPos.x - linkData.startPos.x, 0.0f, linkData.endPos.z - linkData.startPos.z}
                          .normalized();
    const Vector3 enemy = fsmTransform ? fsmTransform->position() : transform().position();
    return d * Vector3::distance(enemy, linkData.startPos);
}

void OffMeshLinkState::Action(AIBehaviors& fsm) {
    // The comparison is strict, so even a jumpDelay of 0 waits until game time has moved past the
    // Init call. isJumping keeps later ticks from starting a second routine.
    if (isJumping || static_cast<float>(Time::time) <= jumpTime) return;
    isJumping = true;
    startRoutine(HandleJump(startPosition, endPosition, &fsm));
}

// hasLinkData shows that Reason saved the agent's enabled state in this visit; without that test
// an old value could be applied.
void OffMeshLinkState::StateEnded(AIBehaviors&) {
    // The agent walks on from wherever the enemy is now.
    if (NavMeshAgent* agent = navMeshAgent.get(); agent && hasLinkData) agent->setEnabled(navMeshAgentEnabledState);
}

float OffMeshLinkState::GetPeakDistance(const Vector3& startLocation, const Vector3& endLocation) {
    // From a height of 0 to one of 3 the peak is 4, which gives a rise of 4 and a fall of 1.
    return std::max(startLocation.y, endLocation.y) + 1.0f;
}
float OffMeshLinkState::GetJumpHeight(const Vector3& startLocation, const Vector3& endLocation) {
    return GetPeakDistance(startLocation, endLocation) - startLocation.y;
}
float OffMeshLinkState::GetFallDistance(const Vector3& startLocation, const Vector3& endLocation) {
    return GetPeakDistance(startLocation, endLocation) - endLocation.y;
}
// HandleJump moves by g * t * t, without the half of free fall, and this root is the matching
// time: 2.5 units at a gravity of -10 take 0.5 seconds.
float OffMeshLinkState::GetHeightDuration(float distance) { return std::sqrt(std::fabs(distance / gravity())); }

Routine OffMeshLinkState::HandleJump(Vector3 startLocation, Vector3 endLocation, Ref<AIBehaviors> fsm) {
    jumpHeight = GetJumpHeight(startLocation, endLocation);
    jumpDuration = GetHeightDuration(jumpHeight);
    fallDistance = GetFallDistance(startLocation, endLocation);
    fallDuration = GetHeightDuration(fallDistance);
    Transform& enemy = *fsmTransform;
    enemy.setPosition(startLocation);
    // Given the time of rise and fall together, so that the crossing spans the whole arc.
    startRoutine(DoHorizontal(startLocation, endLocation, jumpDuration + fallDuration));
    const float g = gravity();
    // The rise: from the start height, slowing to a stop jumpHeight above it.
    {
        const double t1 = Time::time + jumpDuration;
        // g is negative, so top is positive and equals jumpHeight. At the start left * left * g
        // cancels it, and at the end left is 0 and the height is the peak.
        const double top = -g * jumpDuration * jumpDuration;
        while (Time::time < t1) {
            const double left = t1 - Time::time;
            Vector3 p = enemy.position();
            p.y = static_cast<float>(startLocation.y + top + left * left * g);
            enemy.setPosition(p);
            co_await nextFrame();
        }
    }
    // The fall: from the peak, faster and faster, down to the far end.
    {
        const double startY = startLocation.y + jumpHeight;
        const double t0 = Time::time;
        const double t1 = t0 + fallDuration;
        while (Time::time < t1) {
            const double since = Time::time - t0;
            Vector3 p = enemy.position();
            p.y = static_cast<float>(startY + since * since * g);
            enemy.setPosition(p);
            co_await nextFrame();
        }
    }
    // The loop ends on the first frame at or past its end time, so the exact landing point is set
    // here.
    enemy.setPosition(endPosition);
    // A machine that left this state meanwhile (a trigger fired) stays where its triggers sent it.
    if (AIBehaviors* machine = fsm.get(); machine && machine->currentState() == this)
        machine->ChangeActiveState(transitionState);
}

Routine OffMeshLinkState::DoHorizontal(Vector3 startLocation, Vector3 endLocation, float duration) {
    Transform& enemy = *fsmTransform;
    const double t0 = Time::time;
    const double t1 = t0 + duration;
    while (Time::time < t1) {
        const float f = std::clamp(static_cast<float>((Time::time - t0) / duration), 0.0f, 1.0f);
        Vector3 p = enemy.position();
        p.x = startLocation.x + (endLocation.x - startLocation.x) * f;
        p.z = startLocation.z + (endLocation.z - startLocation.z) * f;
        enemy.setPosition(p);
        co_await nextFrame();
    }
    enemy.setPosition(endLocation);
}

}  // namespace stin
