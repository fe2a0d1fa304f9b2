/*
 * Drives one patrol state on the fixture's enemy and checks the index it keeps into its list of
 * points: how the list is filled and ordered, how each mode steps the index, where an entry
 * resumes and what happens past the last point. SetUp makes that state the machine's initial
 * state, so some tests run it through frames while others call its methods directly. The group
 * helper builds route objects in the world, and two more helpers turn the state into plain lists
 * that can be compared.
 */
#include "EnemyFixture.h"
#include "enemies/PatrolState.h"
#include "enemies/SetPatrolPoints.h"
#include "platform/core/Log.h"

namespace stin::test {
namespace {

class Patrol : public EnemyTest {
protected:
    void SetUp() override {
        enemy();
        // Made the initial state before any frame has run, so the machine enters the patrol
        // without a transition.
        patrol = state<PatrolState>("Patrol");
        machine->initialState = patrol;
    }
    // Points named by the given names under a group, at x = 10 × their place in the list.
    Transform* group(std::initializer_list<const char*> names) {
        GameObject* g = world.createObject("Route");
        float x = 0;
        for (const char* n : names) {
            GameObject* p = world.createObject(n, &g->transform());
            p->transform().setPosition({x, 0, 0});
            x += 10;
        }
        return &g->transform();
    }
    // Records the index before each step, so the list begins with the starting index and the
    // result of the last step is not in it. Seven steps of a three-point loop from 0 give 0, 1, 2,
    // 0, 1, 2, 0 and leave the index at 1.
    std::vector<int> route(int steps) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            out.push_back(patrol->currentPatrolPoint);
            patrol->GetNextPatrolPoint();
        }
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Ref<Transform>& t : patrol->patrolPoints) out.push_back(t->gameObject().name());
        return out;
    }
    PatrolState* patrol = nullptr;
};

TEST_F(Patrol, points_are_every_object_below_the_group_sorted_by_name_so_point_10_comes_before_point_2) {
    Transform* g = group({"Point 3", "Point 10", "Point 1", "Point 2", "Point 9", "Point 4", "Point 5", "Point 6",
                          "Point 7", "Point 8"});
    // A point below a point, and one switched off, are on the route too.
    world.createObject("Point 11", g->child(0))->setActive(false);
    patrol->patrolPointsGroup = g;
    // Fills patrolPoints from the group. Names compare as text, so "Point 10" and "Point 11" come
    // before "Point 2" because '1' sorts before '2'.
    patrol->SortPatrolPoints();
    EXPECT_EQ(names(), (std::vector<std::string>{"Point 1", "Point 10", "Point 11", "Point 2", "Point 3", "Point 4",
                                                 "Point 5", "Point 6", "Point 7", "Point 8", "Point 9"}));
    // Case decides only between names that are otherwise equal, and then lower case comes first.
    // Plain byte order would fail the first line, and putting lower case first at every letter
    // would fail the second.
    EXPECT_LT(compareNames("point 2", "Point 2"), 0);
    EXPECT_LT(compareNames("Point 2", "point 3"), 0);
    EXPECT_EQ(compareNames("Gate", "Gate"), 0);
}

TEST_F(Patrol, each_mode_continues_the_route_at_its_end_in_its_own_way) {
    patrol->SetPatrolPoints(group({"A", "B", "C"}));
    // Ping-pong stays on the far end for two steps (2, 2) but on the near end for one (1, 0, 1).
    // Once runs on to 3, the number of points, which is one past the last valid index.
    struct Case {
        PatrolMode mode;
        std::vector<int> order;
    } cases[] = {{PatrolMode::Loop, {0, 1, 2, 0, 1, 2, 0}},
                 {PatrolMode::PingPong, {0, 1, 2, 2, 1, 0, 1, 2, 2, 1, 0}},
                 {PatrolMode::Once, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        patrol->patrolMode = c.mode;
        // SetPatrolPoints leaves the index at 1 and the case before has moved both values, so each
        // case starts over from point 0 going forward.
        patrol->currentPatrolPoint = 0;
        patrol->patrolDirection = 1;
        EXPECT_EQ(route(static_cast<int>(c.order.size())), c.order) << static_cast<int>(c.mode);
    }
    patrol->patrolMode = PatrolMode::Random;
    std::vector<int> r = route(200);
    for (std::size_t i = 1; i < r.size(); ++i) ASSERT_NE(r[i], r[i - 1]) << "never the point just reached";
    for (int p : {0, 1, 2}) EXPECT_NE(std::count(r.begin(), r.end(), p), 0);
    // With two points, "not the one just reached" leaves a single choice, so even the random mode
    // must alternate. It begins at 1, where a new route starts.
    patrol->SetPatrolPoints(std::vector<Ref<Transform>>{patrol->patrolPoints[0], patrol->patrolPoints[2]});
    patrol->patrolMode = PatrolMode::Random;
    EXPECT_EQ(route(6), (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(Patrol, setting_a_route_starts_toward_its_second_point_and_too_short_a_list_is_refused) {
    Transform* g = group({"A", "B", "C"});
    patrol->SetPatrolPoints(g);
    EXPECT_EQ(patrol->GetCurrentPatrolTarget(), g->child(1));
    EXPECT_EQ(patrol->patrolPointsGroup.get(), g);
    Log::Capture log;
    // A one-point list is logged and dropped, and the three points set before stay in use.
    patrol->SetPatrolPoints(std::vector<Ref<Transform>>{g->child(2)});
    EXPECT_TRUE(log.contains("In order to set patrol points, the array must contain at least two points"));
    EXPECT_EQ(patrol->patrolPoints.size(), 3u);
    // A null group is not refused like a short list: it empties the route, and the current target
    // becomes null. The cast picks the overload that takes a group.
    patrol->SetPatrolPoints(static_cast<Transform*>(nullptr));
    EXPECT_TRUE(patrol->patrolPoints.empty());
    EXPECT_EQ(patrol->GetCurrentPatrolTarget(), nullptr);

    // The component hands the route over when the enemy is created.
    GameObject* carrier = world.createObject("Carrier");
    auto* fsm = carrier->addComponent<AIBehaviors>();
    auto* otherPatrol = carrier->addComponent<PatrolState>();
    fsm->states = {otherPatrol};
    auto* set = carrier->addComponent<SetPatrolPoints>();
    EXPECT_TRUE(otherPatrol->patrolPoints.empty()) << "no group to hand over";
    // The component was added while its group was still null, so nothing had been handed over.
    // Calling awake() again with the group set passes the route on, with the same start at index 1
    // as a direct call.
    set->patrolPoints = g;
    set->awake();
    EXPECT_EQ(otherPatrol->patrolPoints.size(), 3u);
    EXPECT_EQ(otherPatrol->currentPatrolPoint, 1);
}

TEST_F(Patrol, an_entry_resumes_the_route_where_the_continue_mode_says) {
    patrol->SetPatrolPoints(group({"A", "B", "C", "D"}));  // x = 0, 10, 20, 30
    machine->transform().setPosition({19, 0, 3});
    // From (19, 0, 3) the squared distances to the four points are 370, 90, 10 and 130, so the
    // nearest is index 2 and the one after it is 3. Except for ContinuePrevious, before differs
    // from after, so an index left untouched fails.
    struct Case {
        ContinuePatrolMode mode;
        int before, after;
    } cases[] = {{ContinuePatrolMode::Reset, 3, 0},
                 {ContinuePatrolMode::ContinuePrevious, 3, 3},
                 {ContinuePatrolMode::NearestNode, 0, 2},
                 {ContinuePatrolMode::NearestNextNode, 0, 3}};
    for (const Case& c : cases) {
        patrol->continuePatrolMode = c.mode;
        patrol->currentPatrolPoint = c.before;
        // Changing to the state that is already active enters it again, which is what applies the
        // mode on each round.
        machine->ChangeActiveState(patrol);
        EXPECT_EQ(patrol->currentPatrolPoint, c.after) << static_cast<int>(c.mode);
    }
    // Half-way between two points the earlier is the nearest.
    machine->transform().setPosition({15, 0, 0});
    // Both x = 10 and x = 20 are 5 away, so a later point has to be strictly nearer to replace an
    // earlier one.
    patrol->continuePatrolMode = ContinuePatrolMode::NearestNode;
    machine->ChangeActiveState(patrol);
    EXPECT_EQ(patrol->currentPatrolPoint, 1);
    patrol->continuePatrolMode = ContinuePatrolMode::Random;
    for (int i = 0; i < 20; ++i) {
        machine->ChangeActiveState(patrol);
        ASSERT_GE(patrol->currentPatrolPoint, 0);
        ASSERT_LT(patrol->currentPatrolPoint, 4);
    }
    // The helper it turns toward first is made once, a unit ahead.
    machine->ChangeActiveState(patrol);
    EXPECT_EQ(patrol->rotationHelper->gameObject().name(), "RotationHelper");
    EXPECT_EQ(patrol->rotationHelper->localPosition(), Vector3(0, 0, 1));
    // The state has been entered 26 times by now, and a helper made per entry would show up here
    // as more than one child.
    int helpers = 0;
    for (Transform* c : machine->transform().children()) helpers += c->gameObject().name() == "RotationHelper";
    EXPECT_EQ(helpers, 1);
}

TEST_F(Patrol, a_once_route_ends_after_its_last_point_in_the_ended_state) {
    auto* ended = state<ProbeState>("Ended");
    patrol->patrolMode = PatrolMode::Once;
    patrol->continuePatrolMode = ContinuePatrolMode::ContinuePrevious;
    patrol->patrolEndedState = ended;
    patrol->SetPatrolPoints(group({"A", "B", "C"}));
    // Setting the route put the index at 1; ContinuePrevious keeps the 0 written here when the
    // state is entered.
    patrol->currentPatrolPoint = 0;
    machine->transform().setPosition({0, 0, 5});
    std::vector<int> visited;
    // The limit of 12 frames ends the loop if the route never finishes.
    for (int i = 0; i < 12 && machine->currentState() != ended; ++i) {
        frame();
        if (machine->currentState() != patrol) continue;
        if (Transform* p = patrol->GetCurrentPatrolTarget()) {
            // The enemy arrives at each point it is sent to.
            visited.push_back(patrol->currentPatrolPoint);
            // Standing on the point makes the next frame count as an arrival and step the index,
            // so each point is recorded once: 0, 1, 2, and then the route is over.
            machine->transform().setPosition(p->position());
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(machine->currentState(), ended);
    // The index is back at the start and not left at 3, so a later entry with ContinuePrevious has
    // a valid point to go to.
    EXPECT_EQ(patrol->currentPatrolPoint, 0);
}

TEST_F(Patrol, without_points_it_warns_and_stands) {
    // The capture has to exist before the frames run, since the warning is logged during them.
    Log::Capture log;
    frame(3);
    EXPECT_TRUE(log.contains("The variable 'patrolPointsGroup' is unassigned for the 'Patrol' state on Enemy"));
    EXPECT_EQ(machine->currentDestination, Vector3(0, 0, 0));
}

}  // namespace
}  // namespace stin::test
