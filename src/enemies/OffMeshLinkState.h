#pragma once
// Carrying the enemy over the off-mesh link its path agent stands on: the agent is switched off, the
// enemy jumps by script along an arc (a rise to one unit above the higher end, then a fall, under the
// world's gravity, while it moves on evenly across) and lands at the link's far end, then the machine
// goes to transitionState and the agent walks on from there.
#include "enemies/BaseState.h"
#include "platform/core/Routine.h"

namespace stin {

class NavMeshAgent;
struct OffMeshLinkData;

class OffMeshLinkState : public BaseState {
    STIN_COMPONENT(OffMeshLinkState)
    static void describe(TypeBuilder<OffMeshLinkState>& t);

    float jumpDelay = 0.0f;
    float jumpTime = 0.0f;  // game time at which the jump may start
    float jumpHeight = 0.0f;
    float jumpDuration = 0.0f;
    float fallDistance = 0.0f;
    float fallDuration = 0.0f;
    bool hasLinkData = false;
    bool isJumping = false;
    Vector3 startPosition;
    Vector3 endPosition;
    Ref<BaseState> transitionState;
    Ref<Transform> fsmTransform;
    Ref<NavMeshAgent> navMeshAgent;
    bool navMeshAgentEnabledState = false;

    static float gravity();

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors& fsm) override;

    Vector3 AddDistanceToEndPosition(const OffMeshLinkData& linkData) const;
    static float GetJumpHeight(const Vector3& startLocation, const Vector3& endLocation);
    static float GetPeakDistance(const Vector3& startLocation, const Vector3& endLocation);
    static float GetFallDistance(const Vector3& startLocation, const Vector3& endLocation);
    static float GetHeightDuration(float distance);

private:
    Routine HandleJump(Vector3 startLocation, Vector3 endLocation, Ref<AIBehaviors> fsm);
    Routine DoHorizontal(Vector3 startLocation, Vector3 endLocation, float duration);
};

}  // namespace stin
