/*
 * Tests how an enemy crosses a gap by jumping. A trigger takes it from patrol to the link state
 * once its agent stands on a link, the state carries it through the air, and patrol takes over
 * again at the far end. The functions that shape the arc are checked alone with plain points;
 * whole crossings are then run at three frame rates and, with a delay before the jump, at one.
 * Each crossing test calls build first, which lays the ground, bakes the mesh and joins the two
 * states.
 */
#include <cmath>

#include "EnemyFixture.h"
#include "enemies/IsOnOffMeshLinkTrigger.h"
#include "enemies/OffMeshLinkState.h"
#include "enemies/PatrolState.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/OffMeshLink.h"

namespace stin::test {
namespace {

// A low field and, across a gap, a field 2 units up; a link joins them both ways. The enemy patrols
// between a point on each side and takes the link whenever its agent stands on it.
class LinkCrossing : public EnemyTest {
protected:
    void build(float jumpDelay = 0.0f) {
        wall({0, -0.5f, -8}, {10, 1, 14});   // top at 0, z from -15 to -1
        wall({0, 1.5f, 8}, {10, 1, 14});     // top at 2, z from 1 to 15
        GameObject* link = world.createObject("Link");
        GameObject* from = world.createObject("Start", &link->transform());
        GameObject* to = world.createObject("End", &link->transform());
        // Both ends lie 0.3 inside their fields, whose edges are at z -1 and 1.
        from->transform().setPosition({0, 0, -1.3f});
        to->transform().setPosition({0, 2, 1.3f});
        auto* l = link->addComponent<OffMeshLink>();
        l->startTransform = &from->transform();
        l->endTransform = &to->transform();
        // The fields and the link must be in place by now, since the mesh is made from what the
        // world holds at this point.
        ASSERT_TRUE(nav.build());

        enemy({0, 0, -8});
        agent = machine->gameObject().addComponent<NavMeshAgent>();
        agent->speed = 3.0f;
        machine->navMeshAgent = agent;
        patrol = state<PatrolState>("Patrol");
        patrol->movementSpeed = 3.0f;
        jump = state<OffMeshLinkState>("Jump");
        jump->jumpDelay = jumpDelay;
        jump->transitionState = patrol;
        auto* onLink = holder->addComponent<IsOnOffMeshLinkTrigger>();
        onLink->transitionState = jump;
        // Only patrol is given the trigger; the way back is the link state's own transitionState.
        patrol->triggers = {onLink};
        for (Vector3 at : {Vector3{0, 0, -8}, Vector3{0, 2, 8}}) {
            GameObject* point = world.createObject("Point");
            point->transform().setPosition(at);
            points.emplace_back(&point->transform());
        }
        patrol->SetPatrolPoints(points);  // toward the upper point first
        machine->initialState = patrol;
        // Recorded at the change itself: by the end of the frame patrol could have walked on from
        // the landing point, and the agent could have let go of its link.
        machine->onStateChanged = [this](BaseState* now, BaseState* before) {
            if (now == jump) entries.push_back({Time::time, machine->transform().position(), agent->currentOffMeshLinkData()});
            if (before == jump && now == patrol) landings.push_back({Time::time, machine->transform().position(), {}});
        };
    }
    // The link is filled in for entries only; landings leave it empty.
    struct Moment {
        double time;
        Vector3 at;
        OffMeshLinkData link;
    };
    NavMeshAgent* agent = nullptr;
    PatrolState* patrol = nullptr;
    OffMeshLinkState* jump = nullptr;
    std::vector<Ref<Transform>> points;
    // The two lists run in step: entry i and landing i belong to the same crossing.
    std::vector<Moment> entries, landings;
};

TEST(OffMeshLinkArc, rises_to_one_unit_above_the_higher_end_and_falls_to_the_far_end_under_gravity) {
    const Vector3 low{0, 0, 0}, high{0, 2, 3};
    // The peak lies 1 above the higher end, at 3: that is 3 up and 1 down from the low end, and
    // the reverse from the high one.
    EXPECT_FLOAT_EQ(OffMeshLinkState::GetJumpHeight(low, high), 3.0f);
    EXPECT_FLOAT_EQ(OffMeshLinkState::GetFallDistance(low, high), 1.0f);
    // Time grows with the square root of the height: three times the height takes 0.553 / 0.319,
    // about 1.73 times as long.
    EXPECT_NEAR(OffMeshLinkState::GetHeightDuration(3.0f), 0.553f, 0.001f);
    EXPECT_NEAR(OffMeshLinkState::GetHeightDuration(1.0f), 0.319f, 0.001f);
    EXPECT_FLOAT_EQ(OffMeshLinkState::GetJumpHeight(high, low), 1.0f);
    EXPECT_FLOAT_EQ(OffMeshLinkState::GetFallDistance(high, low), 3.0f);
    EXPECT_FLOAT_EQ(OffMeshLinkState::GetPeakDistance(low, low), 1.0f);
    // Between ends of equal height the arc still rises by 1 and falls by 1.
    EXPECT_FLOAT_EQ(OffMeshLinkState::GetFallDistance(low, low), 1.0f);
}

class LinkCrossingAt : public LinkCrossing, public ::testing::WithParamInterface<double> {};

TEST_P(LinkCrossingAt, the_enemy_crosses_both_ways_on_the_arc_and_lands_at_the_far_end_never_staying_on_the_link) {
    const double dt = 1.0 / GetParam();
    build();
    float peak = -1.0f;
    double jumpStarted = -1.0;
    struct Leg {
        double air;
        float peak;
    };
    std::vector<Leg> legs;
    int onLinkFrames = 0;
    // Ends after three crossings, or after 30 seconds of game time if the enemy gets stuck.
    for (int i = 0; i < static_cast<int>(30.0 / dt) && legs.size() < 3; ++i) {
        frame(1, dt);
        onLinkFrames = agent->isOnOffMeshLink() ? onLinkFrames + 1 : 0;
        // A flight of 0.87 s lasts some 26 frames even at 30 a second, so this holds only if the
        // agent is off the link while in the air.
        ASSERT_LT(onLinkFrames, 3) << "left standing on the link at " << Time::time;
        // Time in the air counts from isJumping, not from entering the state, which may come
        // earlier.
        if (machine->currentState() == jump && jump->isJumping) {
            if (jumpStarted < 0) {
                jumpStarted = Time::time;
                peak = -1.0f;
            }
            peak = std::max(peak, machine->transform().position().y);
        }
        if (jumpStarted >= 0 && machine->currentState() == patrol) {
            legs.push_back({Time::time - jumpStarted, peak});
            // Ready for the next crossing; the peak starts afresh with it.
            jumpStarted = -1.0;
        }
    }
    ASSERT_GE(legs.size(), 3u) << "up, down and up again";
    ASSERT_GE(landings.size(), 3u);
    // Up: 3 units up in 0.553 s, 1 down in 0.319 s; down: the reverse. The phases end on frames.
    for (std::size_t i = 0; i < 3; ++i) {
        // Patrol heads for the upper point first, so even crossings go up and odd ones down.
        const bool up = i % 2 == 0;
        EXPECT_NEAR(legs[i].peak, 3.0f, 0.05f) << i;
        EXPECT_GE(legs[i].air, 0.872 - 1e-4) << i;
        // The rise and the fall each end on a frame and so may each run over by up to one: at 30
        // frames a second, 0.872 to about 0.939.
        EXPECT_LE(legs[i].air, 0.872 + 2.0 * dt + 1e-4) << i;
        // Exactly the link's end, plus how far from its start the enemy took it, along the link.
        const OffMeshLinkData& link = entries[i].link;
        ASSERT_TRUE(link.valid);
        // The link was laid from low to high, but the data follows the way of travel: going down,
        // startPos is the upper end.
        EXPECT_EQ(link.endPos.y > link.startPos.y, up) << i;
        const float beyond = Vector3::distance(entries[i].at, link.startPos);
        EXPECT_LT(beyond, 0.6f) << i;
        // Going up runs along +z and going down along -z, hence the sign. An enemy that took the
        // link 0.2 past its start lands at z 1.5 going up and at -1.5 going down.
        const Vector3 want = link.endPos + Vector3{0, 0, up ? beyond : -beyond};
        EXPECT_NEAR(landings[i].at.x, want.x, 1e-4f) << i;
        EXPECT_NEAR(landings[i].at.y, want.y, 1e-4f) << i;
        EXPECT_NEAR(landings[i].at.z, want.z, 1e-4f) << i;
    }
}
INSTANTIATE_TEST_SUITE_P(Enemies, LinkCrossingAt, ::testing::Values(30.0, 60.0, 144.0));

TEST_F(LinkCrossing, a_jump_delay_keeps_the_enemy_standing_on_the_link_before_it_jumps) {
    build(0.5f);
    Vector3 at;
    double entered = -1, started = -1;
    for (int i = 0; i < 60 * 20 && started < 0; ++i) {
        frame();
        if (machine->currentState() != jump) continue;
        if (entered < 0) {
            entered = Time::time;
            at = machine->transform().position();
        }
        if (jump->isJumping) started = Time::time;
        else EXPECT_EQ(machine->transform().position(), at);
    }
    // If the enemy never came to the link, both times would still be -1 and their difference would
    // mean nothing.
    ASSERT_GE(entered, 0);
    EXPECT_GE(started - entered, 0.5);
    // The jump begins on a frame, so up to two frames of 1/60 s may come on top of the delay.
    EXPECT_LE(started - entered, 0.5 + 2.0 / 60);
}

TEST_F(EnemyTest, without_an_agent_the_link_state_hands_over_at_once) {
    enemy();
    auto* jump = state<OffMeshLinkState>("Jump");
    auto* after = state<ProbeState>("After");
    jump->transitionState = after;
    machine->initialState = jump;
    // With no agent there is no link to cross, so this first frame both starts the machine in the
    // link state and leaves it.
    frame();
    EXPECT_EQ(machine->currentState(), after);
}

}  // namespace
}  // namespace stin::test
