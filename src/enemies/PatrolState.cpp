/*
 * Walks the enemy along an ordered list of points, one target at a time. Init fills the list if it
 * is empty and settles the starting index; after that Action moves toward the point at
 * currentPatrolPoint and, on arrival, GetNextPatrolPoint picks the following one. The index and
 * patrolDirection outlive a stay in the state, which lets a later entry resume. The index may run
 * off the list: GetCurrentPatrolTarget then gives null, and in Once mode Reason takes an index
 * past the end as the finish.
 */
#include "enemies/PatrolState.h"

#include <cctype>
#include <utility>

#include "enemies/AIBehaviors.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void PatrolState::describe(TypeBuilder<PatrolState>& t) {
    STIN_FIELDS(t, rotationHelper, patrolPointsGroup, patrolPoints, currentPatrolPoint, patrolDirection,
                pointDistanceThreshold, patrolMode, continuePatrolMode, patrolEndedState);
}
STIN_REGISTER_COMPONENT(PatrolState)

int compareNames(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    // The first pass ignores case. The cast is needed because tolower is undefined for a negative
    // char.
    for (std::size_t i = 0; i < n; ++i) {
        const int x = std::tolower(static_cast<unsigned char>(a[i]));
        const int y = std::tolower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // A name that is the beginning of the other goes first: "Point" before "Point 1".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Here the names differ in case at most: "point" goes before "Point".
    for (std::size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    return 0;
}

namespace {

// Depth first, each parent ahead of its own children; t itself is left out.
void below(Transform& t, std::vector<Ref<Transform>>& out) {
    for (Transform* c : t.children()) {
        out.emplace_back(c);
        below(*c, out);
    }
}

}  // namespace

void PatrolState::awake() {
    BaseState::awake();
    if (isEnabled) SortPatrolPoints();
}

void PatrolState::SortPatrolPoints() {
    Transform* group = patrolPointsGroup.get();
    // Without a group, a list filled by other means stays as it is.
    if (!group) return;
    patrolPoints.clear();
    below(*group, patrolPoints);
    // Equal names are not swapped with each other, yet their order can change: two of them ahead
    // of a smaller name trade places when it moves to the front.
    for (std::size_t i = 0; i < patrolPoints.size(); ++i)
        for (std::size_t j = i + 1; j < patrolPoints.size(); ++j)
            if (compareNames(patrolPoints[i]->gameObject().name(), patrolPoints[j]->gameObject().name()) > 0)
                std::swap(patrolPoints[i], patrolPoints[j]);
}

void PatrolState::SetPatrolPoints(Transform* group) {
    if (!group) {
        patrolPoints.clear();
        return;
    }
    patrolPointsGroup = group;
    SortPatrolPoints();
    ResetPatrol();
}

void PatrolState::SetPatrolPoints(const std::vector<Ref<Transform>>& newPatrolPoints) {
    // Too short a list leaves the present route and index untouched.
    if (newPatrolPoints.size() < 2) {
        Log::error("In order to set patrol points, the array must contain at least two points");
        return;
    }
    patrolPoints = newPatrolPoints;
    ResetPatrol();
}

Transform* PatrolState::GetCurrentPatrolTarget() const {
    // The index can equal the count after a Once route, or be -1 after a PingPong step on an empty
    // list.
    if (currentPatrolPoint < 0 || currentPatrolPoint >= static_cast<int>(patrolPoints.size())) return nullptr;
    return patrolPoints[static_cast<std::size_t>(currentPatrolPoint)].get();
}

void PatrolState::ResetPatrol() {
    currentPatrolPoint = 0;
    patrolDirection = 1;
    // Steps on at once, so in Loop mode with three points the next target is index 1.
    GetNextPatrolPoint();
}

int PatrolState::NearestPoint(const Vector3& from) {
    int nearest = 0;
    // Holds a squared distance, since CheckIfWithinThreshold compares squares; infinity lets the
    // first live point win.
    float best = Mathf::Infinity;
    for (std::size_t i = 0; i < patrolPoints.size(); ++i) {
        if (!patrolPoints[i]) continue;
        // Strictly nearer: on a tie the earlier point stays.
        if (CheckIfWithinThreshold(from, patrolPoints[i]->position(), best)) {
            best = (from - patrolPoints[i]->position()).sqrMagnitude();
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void PatrolState::Init(AIBehaviors& fsm) {
    if (!patrolPointsGroup && patrolPoints.empty())
        Log::warning("The variable 'patrolPointsGroup' is unassigned for the 'Patrol' state on " +
                     fsm.gameObject().name());
    // A state that was disabled in awake gets its points here.
    if (patrolPoints.empty()) SortPatrolPoints();
    Transform& enemy = fsm.transform();
    if (!rotationHelper) {
        GameObject* helper = fsm.gameObject().world().createObject("RotationHelper", &enemy);
        helper->transform().setLocalPosition({0, 0, 1});
        rotationHelper = &helper->transform();
    }
    const int count = static_cast<int>(patrolPoints.size());
    if (count > 0) {
        switch (continuePatrolMode) {
        case ContinuePatrolMode::Reset:
            currentPatrolPoint = 0;
            patrolDirection = 1;
            break;
        case ContinuePatrolMode::ContinuePrevious: break;
        case ContinuePatrolMode::NearestNode: currentPatrolPoint = NearestPoint(enemy.position()); break;
        // The remainder wraps the last point to the first: nearest 3 of 4 gives (3 + 1) % 4 = 0.
        case ContinuePatrolMode::NearestNextNode: currentPatrolPoint = (NearestPoint(enemy.position()) + 1) % count; break;
        case ContinuePatrolMode::Random: currentPatrolPoint = Random::range(0, count); break;
        }
    }
    fsm.RotateAgent(rotationHelper.get(), rotationSpeed);
    fsm.PlayAudio();
}

bool PatrolState::Reason(AIBehaviors& fsm) {
    if (patrolMode != PatrolMode::Once || currentPatrolPoint < static_cast<int>(patrolPoints.size())) return true;
    // Without this, ContinuePrevious would find the index still past the end on the next entry and
    // finish at once.
    currentPatrolPoint = 0;
    fsm.ChangeActiveState(patrolEndedState);
    return false;
}

void PatrolState::Action(AIBehaviors& fsm) {
    // An empty route, or an index off it, is not walked.
    Transform* point = GetCurrentPatrolTarget();
    if (!point) return;
    const Vector3 p = point->position();
    const Vector3 here = fsm.transform().position();
    fsm.MoveAgent(p, movementSpeed, rotationSpeed);
    // Arrival is judged from the position read before the move. The threshold is squared to match:
    // 2 is compared as 4.
    if (CheckIfWithinThreshold(here, p, GetSquarePointDistanceThreshold(pointDistanceThreshold))) GetNextPatrolPoint();
}

void PatrolState::GetNextPatrolPoint() {
    const int count = static_cast<int>(patrolPoints.size());
    const int reached = currentPatrolPoint;
    currentPatrolPoint += patrolDirection;
    switch (patrolMode) {
    case PatrolMode::Loop:
        if (count > 0) currentPatrolPoint %= count;
        break;
    case PatrolMode::PingPong:
        // The far end is targeted twice running, the near end once: three points go 0, 1, 2, 2, 1,
        // 0, 1.
        if (patrolDirection > 0 && currentPatrolPoint >= count) {
            currentPatrolPoint = count - 1;
            patrolDirection = -1;
        } else if (patrolDirection < 0 && currentPatrolPoint <= 0) {
            currentPatrolPoint = 0;
            patrolDirection = 1;
        }
        break;
    case PatrolMode::Random:
        if (count >= 2) {
            // One of the others, each as likely.
            int pick = Random::range(0, count - 1);
            // Steps over the point just reached: with 4 points and reached 1, picks 0, 1, 2 become
            // 0, 2, 3.
            currentPatrolPoint = pick >= reached ? pick + 1 : pick;
        }
        break;
    // No wrap here: an index equal to the count is what Reason waits for.
    case PatrolMode::Once: break;
    }
}

}  // namespace stin
