#pragma once
// Walking a route of points in order: once, round and round, back and forth or at random; on entry the
// route resumes where continuePatrolMode says.
#include <vector>

#include "enemies/BaseState.h"

namespace stin {

enum class PatrolMode : int { Once = 0, Loop = 1, PingPong = 2, Random = 3 };
enum class ContinuePatrolMode : int { Reset = 0, ContinuePrevious = 1, NearestNode = 2, NearestNextNode = 3, Random = 4 };

class PatrolState : public BaseState {
    STIN_COMPONENT(PatrolState)
    static void describe(TypeBuilder<PatrolState>& t);

    Ref<Transform> rotationHelper;  // one unit ahead of the enemy, made on the first entry
    Ref<Transform> patrolPointsGroup;
    std::vector<Ref<Transform>> patrolPoints;
    int currentPatrolPoint = 0;
    int patrolDirection = 1;
    float pointDistanceThreshold = 1.0f;
    PatrolMode patrolMode = PatrolMode::Loop;
    ContinuePatrolMode continuePatrolMode = ContinuePatrolMode::NearestNextNode;
    Ref<BaseState> patrolEndedState;

    void awake() override;
    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
    virtual float GetSquarePointDistanceThreshold(float threshold) { return threshold * threshold; }
    virtual bool CheckIfWithinThreshold(const Vector3& currentPosition, const Vector3& destination,
                                        float sqrDistanceThreshold) {
        return (currentPosition - destination).sqrMagnitude() < sqrDistanceThreshold;
    }

    // Every point below the group, sorted by name.
    void SortPatrolPoints();
    void SetPatrolPoints(Transform* group);
    void SetPatrolPoints(const std::vector<Ref<Transform>>& newPatrolPoints);
    Transform* GetCurrentPatrolTarget() const;
    void ResetPatrol();
    void GetNextPatrolPoint();

private:
    int NearestPoint(const Vector3& from);
};

// The platform's culture-aware order of two names: letters by their case-blind value first, digits one
// by one (so "Point 10" before "Point 2"), lower case before upper case only when all else is equal.
int compareNames(std::string_view a, std::string_view b);

}  // namespace stin
