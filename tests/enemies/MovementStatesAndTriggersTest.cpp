/*
 * Tests two distance triggers, the sight trigger, and the follow and idle states on a single enemy
 * while players are placed by hand between frames. The distance triggers are asked directly
 * through Evaluate; the sight trigger hangs on a state and is judged by whether the machine
 * changes state. Follow and idle are read from what a frame leaves behind: the mode, the
 * remembered player, the destination and the object to turn to.
 */
#include "EnemyFixture.h"
#include "enemies/DistanceTrigger.h"
#include "enemies/FollowState.h"
#include "enemies/IdleState.h"
#include "enemies/LineOfSightTrigger.h"

namespace stin::test {
namespace {

TEST_F(EnemyTest, distance_triggers_count_any_or_all_listed_players_and_exact_thresholds_pass_neither) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    machine->initialState = idle;
    // Players are added and destroyed between the frames below, so the list has to be renewed
    // every frame.
    machine->objectFinder->cachePoint = CachePoint::EveryFrame;
    auto* within = holder->addComponent<WithinDistanceTrigger>();
    auto* beyond = holder->addComponent<BeyondDistanceTrigger>();
    for (DistanceTrigger* t : {static_cast<DistanceTrigger*>(within), static_cast<DistanceTrigger*>(beyond)}) {
        t->distanceThreshold = 10.0f;
        // Neither trigger is in a state's list, so the test prepares both by hand before asking
        // them.
        t->HandleInit(*machine, machine->objectFinder);
    }
    frame();
    EXPECT_FALSE(within->Evaluate(*machine)) << "nobody listed";
    // No player is there to be near, while "all are beyond" holds for an empty list.
    EXPECT_TRUE(beyond->Evaluate(*machine)) << "nobody listed";

    GameObject* near = player({0, 0, 5}, "Near");
    player({0, 0, 50}, "Far");
    frame();
    // Both triggers still have their default mode: the player at 5 is enough for one and spoils
    // the other, though the second player is 50 away.
    EXPECT_TRUE(within->Evaluate(*machine));
    EXPECT_FALSE(beyond->Evaluate(*machine)) << "all must be beyond";
    beyond->negotiationMode = DistanceNegotiation::Any;
    EXPECT_TRUE(beyond->Evaluate(*machine));
    within->negotiationMode = DistanceNegotiation::All;
    EXPECT_FALSE(within->Evaluate(*machine));

    // With a single player left, Any and All give the same answer, so only the comparison at
    // exactly 10 decides, and it is strict on both sides.
    world.destroyImmediate(world.find("Far"));
    near->transform().setPosition({0, 0, 10});
    frame();
    EXPECT_FALSE(within->Evaluate(*machine));
    EXPECT_FALSE(beyond->Evaluate(*machine));
}

TEST_F(EnemyTest, follow_chases_within_the_start_distance_and_stops_chasing_beyond_the_break_distance) {
    GameObject* p = player({0, 0, 15});
    enemy();
    auto* follow = state<FollowState>("Follow");
    machine->initialState = follow;
    machine->objectFinder->cachePoint = CachePoint::EveryFrame;
    follow->chaseSpeed = 4.0f;
    // At 15 the mode stays what it was: Normal on the way in, Chase after 9 has started one,
    // Normal again after 21 has broken it off. A single limit for both would flicker there.
    struct Step {
        float z;
        FollowMode mode;
    } steps[] = {{15, FollowMode::Normal}, {9, FollowMode::Chase}, {15, FollowMode::Chase}, {21, FollowMode::Normal},
                 {15, FollowMode::Normal}};
    for (const Step& s : steps) {
        p->transform().setPosition({0, 0, s.z});
        // Back to the origin each time, so that z is the true distance whatever the last frame
        // moved.
        machine->transform().setPosition({0, 0, 0});
        frame();
        EXPECT_EQ(follow->curFollowMode, s.mode) << s.z;
        EXPECT_EQ(follow->lastSightedPlayer.get(), &p->transform());
    }
    // Out of sight: it goes on to the last place it saw the player.
    p->transform().setPosition({0, 0, -15});
    frame();
    EXPECT_EQ(follow->lastSightedPlayer.get(), nullptr);
    // The player is now behind an enemy facing +z; the destination stays at the 15 of the last
    // step instead of moving to -15.
    EXPECT_EQ(machine->currentDestination, Vector3(0, 0, 15));
}

TEST_F(EnemyTest, idle_keeps_a_rotation_target_ahead_while_current_and_turns_to_the_closest_player_if_asked) {
    GameObject* p = player({5, 0, 0});
    enemy();
    auto* idle = state<IdleState>("Idle");
    auto* other = state<ProbeState>("Other");
    machine->initialState = idle;
    frame();
    GameObject* target = idle->targetRotationObject.get();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "RotationTarget");
    // As a child one unit ahead it turns along with the enemy, so facing it asks for no turn.
    EXPECT_EQ(target->transform().parent(), &machine->transform());
    EXPECT_EQ(target->transform().localPosition(), Vector3(0, 0, 1));
    EXPECT_NEAR(machine->transform().forward().z, 1.0f, 1e-5f) << "not turning unless asked";

    idle->rotatesTowardTarget = true;
    frame(60);
    EXPECT_NEAR(machine->transform().forward().x, 1.0f, 1e-4f);
    EXPECT_EQ(machine->currentDestination, p->transform().position());

    machine->ChangeActiveState(other);
    frame();
    // The object goes when the state ends; otherwise another would pile up with every stay in
    // idle.
    EXPECT_EQ(world.find("RotationTarget"), nullptr);
}

TEST_F(EnemyTest, the_line_of_sight_trigger_fires_while_a_listed_player_is_seen) {
    GameObject* p = player({0, 0, 8});
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* alert = state<ProbeState>("Alert");
    auto* sight = holder->addComponent<LineOfSightTrigger>();
    sight->transitionState = alert;
    idle->triggers = {sight};
    machine->initialState = idle;
    machine->objectFinder->cachePoint = CachePoint::EveryFrame;
    wall({0, 1, 4}, {3, 3, 0.5f});
    // As many frames as the sighting below gets, so silence here is not the luck of one tick.
    frame(10);
    EXPECT_EQ(machine->currentState(), idle);
    // Off to the side the edge-of-view falloff may miss it on some ticks, not on ten.
    p->transform().setPosition({3, 0, 6});
    // The line to (3, 0, 6) passes z 4 at x 2, clear of the wall, which ends at x 1.5.
    frame(10);
    EXPECT_EQ(machine->currentState(), alert);
}

}  // namespace
}  // namespace stin::test
