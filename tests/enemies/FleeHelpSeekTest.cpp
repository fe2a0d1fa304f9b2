/*
 * Puts an enemy into its flee, get-help, help or seek state, runs frames, and reads the outcome
 * from the machine's currentDestination and current state. Shelters, allies and coins are created
 * with a tag, since the states pick their targets by tag. Arrivals are staged by placing the
 * transform by hand at a chosen distance from the goal, so the limit of what counts as reached is
 * tested without any walking.
 */
#include "EnemyFixture.h"
#include "enemies/FleeState.h"
#include "enemies/GetHelpState.h"
#include "enemies/HelpState.h"
#include "enemies/SeekState.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin::test {
namespace {

// Counts the "OnGetHelp" messages its object receives.
class HelpListener : public Component {
    // The string given to op is the name under which the message finds the method, so it must
    // match "OnGetHelp" exactly.
    STIN_COMPONENT(HelpListener)
    static void describe(TypeBuilder<HelpListener>& t) { t.op("OnGetHelp", &HelpListener::OnGetHelp); }
    int calls = 0;
    void OnGetHelp() { ++calls; }
};
STIN_REGISTER_COMPONENT(HelpListener)

TEST_F(EnemyTest, flee_goes_away_from_the_nearest_player_and_stays_when_the_player_stands_on_it) {
    GameObject* p = player({0, 0, 5});
    enemy();
    auto* flee = state<FleeState>("Flee");
    flee->directionSeekDistance = 4.0f;
    machine->initialState = flee;
    machine->objectFinder->cachePoint = CachePoint::EveryFrame;
    frame();
    // The player is 5 ahead on +z, so away is straight along -z, and a directionSeekDistance of 4
    // gives (0, 0, -4).
    EXPECT_EQ(machine->currentDestination, Vector3(0, 0, -4));
    p->transform().setPosition({0, 0, 0});
    // With both at the origin the difference between them is a zero vector, which has no direction
    // to stretch to 4 units.
    frame();
    EXPECT_EQ(machine->currentDestination, Vector3(0, 0, 0)) << "no way away: it stays";

    flee->fleeMode = FleeMode::Direction;
    flee->fleeDirection = {1, 0, 0};
    frame();
    // The player still stands on the enemy, yet this mode has a way to go: fleeDirection (1, 0, 0)
    // times 4.
    EXPECT_EQ(machine->currentDestination, Vector3(4, 0, 0));

    Log::Capture log;
    flee->fleeMode = FleeMode::FixedTarget;
    // No target was set for this mode, and two frames must give two warnings: the state neither
    // gives up nor warns only once.
    frame(2);
    EXPECT_EQ(log.count(Log::Level::Warning), 2);
    EXPECT_TRUE(log.contains("Flee To Target isn't set for FleeState"));
}

TEST_F(EnemyTest, flee_to_the_nearest_tagged_object_ends_in_the_reached_state_there) {
    enemy();
    auto* flee = state<FleeState>("Flee");
    auto* safe = state<ProbeState>("Safe");
    flee->fleeMode = FleeMode::NearestTaggedObject;
    flee->fleeTargetTag = "Shelter";
    flee->fleeTargetReachedState = safe;
    // Two shelters are 6 away on opposite sides and one is 20 away, so the order of creation has
    // to settle the choice.
    for (Vector3 at : {Vector3{0, 0, 20}, Vector3{6, 0, 0}, Vector3{-6, 0, 0}}) {
        GameObject* s = world.createObject("Shelter");
        s->setTag("Shelter");
        s->transform().setPosition(at);
    }
    machine->initialState = flee;
    frame();
    EXPECT_EQ(flee->fleeToObjects.size(), 3u);
    EXPECT_EQ(flee->currentTarget->position(), Vector3(6, 0, 0)) << "on a tie the earlier";
    EXPECT_EQ(machine->currentDestination, Vector3(6, 0, 0));
    // That leaves half a unit to the shelter at x 6, which already counts as arrived.
    machine->transform().setPosition({5.5f, 0, 0});
    frame();
    EXPECT_EQ(machine->currentState(), safe);
}

TEST_F(EnemyTest, a_call_for_help_sends_allies_within_the_radius_to_the_caller_at_their_own_height) {
    enemy({0, 0, 0});
    auto* call = state<GetHelpState>("GetHelp");
    call->helpTag = "Ally";
    call->helpRadius = 30.0f;
    call->cooldownTime = 2.0f;
    auto* listener = machine->gameObject().addComponent<HelpListener>();
    struct Ally {
        Vector3 at;
        bool helps;
        AIBehaviors* fsm = nullptr;
        HelpState* help = nullptr;
    } allies[] = {{{0, 3, 29.8f}, true}, {{30, 0, 0}, false}, {{-10, 0, 0}, true}};
    // The radius of 30 leaves out an ally at exactly 30. The first one, 29.8 along z and 3 up, is
    // about 29.95 away in a straight line and still inside.
    for (Ally& a : allies) {
        GameObject* o = world.createObject("Ally");
        o->setTag("Ally");
        o->transform().setPosition(a.at);
        a.fsm = o->addComponent<AIBehaviors>();
        auto* idle = o->addComponent<ProbeState>();
        idle->name = "Idle";
        a.help = o->addComponent<HelpState>();
        a.help->name = "Help";
        a.fsm->states = {idle, a.help};
        // Every ally starts in Idle, so finding one in Help afterwards can only be the work of the
        // call.
        a.fsm->initialState = idle;
    }
    // An ally without a help state is not affected.
    GameObject* bare = world.createObject("Bare");
    bare->setTag("Ally");
    bare->addComponent<AIBehaviors>();
    frame();
    // The call takes effect within this very change of state: the checks below follow with no
    // frame in between.
    machine->ChangeActiveState(call);
    for (const Ally& a : allies) {
        EXPECT_EQ(a.fsm->currentState() == a.help, a.helps) << a.at.x << "," << a.at.z;
        if (a.helps) {
            // The point takes x and z from the caller at the origin and y from the ally, so the
            // first ally is sent to (0, 3, 0).
            EXPECT_EQ(a.help->helpPoint, Vector3(0, a.at.y, 0));
        }
    }
    EXPECT_EQ(listener->calls, 1);
    // Entering the state has already started the 2 second cooldown.
    EXPECT_FALSE(call->CoolDownFinished());

    // The helper goes to the point and, once there, to its reached state.
    Ally& a = allies[2];
    auto* there = a.fsm->gameObject().addComponent<ProbeState>();
    // The state is not in the ally's list of states; the machine still enters it, through the
    // reference alone.
    a.help->helpPointReachedState = there;
    frame();
    EXPECT_EQ(a.fsm->currentDestination, Vector3(0, 0, 0));
    a.fsm->transform().setPosition({0.6f, 0, 0.9f});
    frame();
    EXPECT_EQ(a.fsm->currentState(), a.help) << "1.08 away is not within 1";
    // About 0.71 from the point, so now inside the limit of 1.
    a.fsm->transform().setPosition({0.5f, 0, 0.5f});
    frame();
    EXPECT_EQ(a.fsm->currentState(), there);
}

TEST_F(EnemyTest, seek_takes_the_nearest_tagged_item_goes_to_it_and_may_destroy_it_when_reached) {
    enemy();
    auto* seek = state<SeekState>("Seek");
    auto* done = state<ProbeState>("Done");
    seek->seekItemsWithTag = "Coin";
    seek->seekTargetReachedState = done;
    seek->destroyTargetWhenReached = true;
    machine->initialState = seek;
    frame();
    EXPECT_EQ(seek->seekTarget.get(), nullptr) << "nothing to seek: it waits";
    // The coins appear only after the state has begun; it must look again while it has no target.
    for (Vector3 at : {Vector3{0, 0, 9}, Vector3{3, 0, 0}}) {
        GameObject* c = world.createObject("Coin");
        c->setTag("Coin");
        c->transform().setPosition(at);
    }
    frame(2);
    ASSERT_NE(seek->seekTarget.get(), nullptr);
    EXPECT_EQ(seek->seekTarget->position(), Vector3(3, 0, 0));
    EXPECT_EQ(machine->currentDestination, Vector3(3, 0, 0));
    machine->transform().setPosition({2.8f, 0, 0});
    frame(2);
    EXPECT_EQ(machine->currentState(), done);
    // Only the coin that was reached is gone; the one at z 9 is still there.
    EXPECT_EQ(world.findObjectsWithTag("Coin").size(), 1u);
}

}  // namespace
}  // namespace stin::test
