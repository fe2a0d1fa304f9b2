/*
 * Checks the conditions that move an enemy's machine from one state to another. Most tests create
 * a trigger, initialise it by hand and ask for its answer directly; some let it carry out the
 * transition, or attach it to a state or to the machine and run frames. A frame moves time on and
 * refreshes the list of players, so tests that add a player run one before they ask about it. One
 * group repeats its test at several frame rates to show that a wait depends on time and not on the
 * number of frames.
 */
#include "EnemyFixture.h"
#include "enemies/AudioTrigger.h"
#include "enemies/CurrentStateTrigger.h"
#include "enemies/GoToRandomStateTrigger.h"
#include "enemies/HealthTrigger.h"
#include "enemies/IdleState.h"
#include "enemies/InPlayerViewTrigger.h"
#include "enemies/InSameLayerTrigger.h"
#include "enemies/IsAliveTrigger.h"
#include "enemies/IsObstructedFromPlayers.h"
#include "enemies/KeyTrigger.h"
#include "enemies/NoPlayerInSightTrigger.h"
#include "enemies/SpeedExceededTrigger.h"
#include "enemies/TimerTrigger.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace stin::test {
namespace {

class Triggers : public EnemyTest {
protected:
    void SetUp() override {
        enemy();
        idle = state<ProbeState>("Idle");
        machine->initialState = idle;
        // The player list is renewed with each frame, so a player created in the middle of a test
        // is found after the next frame().
        machine->objectFinder->cachePoint = CachePoint::EveryFrame;
    }
    // A trigger made here belongs to no state, so no state entry initialises it; HandleInit is
    // called in its place.
    template <class T>
    T* make() {
        T* t = holder->addComponent<T>();
        t->HandleInit(*machine, machine->objectFinder);
        return t;
    }
    ProbeState* idle = nullptr;
};

TEST_F(Triggers, health_thresholds_are_inclusive_for_low_and_exclusive_for_high_and_alive_means_above_zero) {
    auto* low = make<LowHealthTrigger>();
    auto* high = make<HighHealthTrigger>();
    auto* alive = make<IsAliveTrigger>();
    // Neither threshold is set, so the cases rely on the defaults, 50 for both. At exactly 50 low
    // fires and high does not, and at 50.01 they swap, so one of the two holds at each of these
    // values.
    struct Case {
        float health;
        bool low, high, alive;
    } cases[] = {{50, true, false, true}, {50.01f, false, true, true}, {0, true, false, false},
                 {-5, true, false, false}, {100, false, true, true}};
    for (const Case& c : cases) {
        machine->health = c.health;
        EXPECT_EQ(low->Evaluate(*machine), c.low) << c.health;
        EXPECT_EQ(high->Evaluate(*machine), c.high) << c.health;
        EXPECT_EQ(alive->Evaluate(*machine), c.alive) << c.health;
    }
}

class TriggersAt : public Triggers, public ::testing::WithParamInterface<double> {
protected:
    void run(double seconds) {
        // The small slack in the loop keeps rounding from adding a frame. At 30 frames per second
        // half a second is 15 steps, and a sum a hair below 0.5 would otherwise run a 16th.
        const double until = Time::time + seconds;
        while (Time::time < until - 1e-9) frame(1, dt);
    }
    const double dt = 1.0 / GetParam();
};

TEST_P(TriggersAt, no_player_in_sight_fires_after_its_wait_and_one_frame_of_sight_starts_the_wait_again) {
    GameObject* p = player({0, 0, 8});
    auto* blind = make<NoPlayerInSightTrigger>();
    blind->triggerAfterTime = 3.0f;
    frame(1, dt);
    // Hiding puts the player far behind the enemy, so it is out of view without being removed from
    // the list.
    const auto hide = [&] { p->transform().setPosition({0, 0, -80}); };
    const auto show = [&] { p->transform().setPosition({0, 0, 8}); };
    EXPECT_FALSE(blind->Evaluate(*machine));
    hide();
    const double left = Time::time;
    // The wait begins when the trigger is evaluated and finds nobody in sight, so this call has to
    // come right after the time is noted.
    EXPECT_FALSE(blind->Evaluate(*machine)) << "the wait starts";
    // False until more than 3 s have passed, true from then on while out of sight.
    while (Time::time + dt < left + 3.0) {
        frame(1, dt);
        ASSERT_FALSE(blind->Evaluate(*machine)) << Time::time - left;
    }
    // At 30 frames per second the 90th frame lands on 3.0 s, where rounding decides the answer.
    // The loop stops about there, and two more frames pass the limit clearly at any of the rates.
    frame(2, dt);
    EXPECT_TRUE(blind->Evaluate(*machine)) << Time::time - left;
    run(0.5);
    EXPECT_TRUE(blind->Evaluate(*machine));
    show();
    // A single evaluation with the player in view clears the wait, and the next one without it
    // starts a new wait from zero.
    EXPECT_FALSE(blind->Evaluate(*machine));
    hide();
    EXPECT_FALSE(blind->Evaluate(*machine));
    run(2.0);
    EXPECT_FALSE(blind->Evaluate(*machine)) << "the wait started again";
    // A state change does not restart it.
    blind->HandleInit(*machine, machine->objectFinder);
    // 2.0 s and 1.1 s make 3.1 s, just over the wait. Had the second HandleInit restarted it, only
    // 1.1 s would have passed and the trigger would stay quiet.
    run(1.1);
    EXPECT_TRUE(blind->Evaluate(*machine));
}
// Runs the test once per rate, with frames of about 33, 17 and 7 ms.
INSTANTIATE_TEST_SUITE_P(Enemies, TriggersAt, ::testing::Values(30.0, 60.0, 144.0));

TEST_F(Triggers, a_timer_expires_within_its_spread_around_the_duration_and_restarts_on_every_entry) {
    // Arguments are the current time, the duration, the spread and two draws from 0 to 1. The
    // results fit time + duration + spread × (first − second): 10 + 5 + 2 × (1 − 0) = 17, and 13
    // with the draws swapped.
    EXPECT_FLOAT_EQ(timerExpirationAt(10, 5, 2, 1, 0), 17.0f);
    EXPECT_FLOAT_EQ(timerExpirationAt(10, 5, 2, 0, 1), 13.0f);
    EXPECT_FLOAT_EQ(timerExpirationAt(10, 5, 2, 0.5f, 0.5f), 15.0f);
    auto* timer = make<TimerTrigger>();
    timer->duration = 5.0f;
    timer->plusOrMinusDuration = 2.0f;
    // Both start outside the possible range, so the first sample replaces them.
    float lo = 100, hi = -100;
    for (int i = 0; i < 500; ++i) {
        timer->Init(*machine);
        const float after = timer->timerExpiration - static_cast<float>(Time::time);
        lo = std::min(lo, after);
        hi = std::max(hi, after);
    }
    EXPECT_GE(lo, 3.0f);
    EXPECT_LE(hi, 7.0f);
    // The bounds above would also pass with no spread at all; these two show that it is used. With
    // two even draws, a value below 4 needs a difference under −0.5, one chance in eight, so 500
    // tries all but surely contain one.
    EXPECT_LT(lo, 4.0f);
    EXPECT_GT(hi, 6.0f);

    // As a state trigger it restarts with each entry of its state; it cannot be inverted.
    auto* next = state<ProbeState>("Next");
    timer->plusOrMinusDuration = 0.0f;
    timer->duration = 1.0f;
    // Must have no effect: an inverted timer would be true before it expires and leave the state
    // at once.
    timer->invertResult = true;
    timer->transitionState = next;
    idle->triggers = {timer};
    frame();
    // A frame is 1/60 s, so 50 frames are 0.83 s of the 1 s duration. After the state is entered
    // again, 50 more still do not reach it, although 1.67 s have passed in total; the last 15
    // bring it to 1.08 s.
    frame(50);
    EXPECT_EQ(machine->currentState(), idle);
    machine->ChangeActiveState(idle);
    frame(50);
    EXPECT_EQ(machine->currentState(), idle) << "the entry started it again";
    frame(15);
    EXPECT_EQ(machine->currentState(), next);
}

TEST_F(Triggers, current_state_is_or_is_not_the_checked_one_and_cannot_be_inverted) {
    auto* other = state<ProbeState>("Other");
    // Lets the machine enter its initial state, so that idle is the current one.
    frame();
    auto* t = make<CurrentStateTrigger>();
    t->checkState = idle;
    t->invertResult = true;
    t->transitionState = other;
    // The machine is in the checked state, so the plain answer is true; with inversion applied it
    // would be false and no transition would follow. HandleEvaluate also makes the transition,
    // which the next line relies on.
    EXPECT_TRUE(t->HandleEvaluate(*machine)) << "inversion is not allowed";
    EXPECT_EQ(machine->currentState(), other);
    t->isOrNot = IsAndIsNot::IsNot;
    EXPECT_TRUE(t->Evaluate(*machine));
    machine->ChangeActiveState(idle);
    EXPECT_FALSE(t->Evaluate(*machine));
}

TEST_F(Triggers, a_random_state_is_drawn_by_weights_taken_from_the_top) {
    auto* a = state<ProbeState>("A");
    auto* b = state<ProbeState>("B");
    auto* fallback = state<ProbeState>("Fallback");
    auto* t = make<GoToRandomStateTrigger>();
    t->transitionState = fallback;
    t->states = {a, b};
    t->weights = {0.5f, 0.5f};
    // The weights are laid out from 1 downwards: a takes the draws from 1 to 0.5, b those from 0.5
    // to 0, so 0.7 gives a and 0.3 gives b.
    EXPECT_EQ(t->Pick(0.7f), a);
    EXPECT_EQ(t->Pick(0.3f), b);
    // Now a covers 1 to 0.8 and b 0.8 to 0.6. A draw of 0.5 lies below both, and the transition
    // state is the fallback.
    t->weights = {0.2f, 0.2f};
    EXPECT_EQ(t->Pick(0.5f), fallback) << "none drawn";
    Log::Capture log;
    t->states.clear();
    EXPECT_EQ(t->Pick(0.5f), fallback);
    EXPECT_TRUE(log.contains("The 'Go To Random State Trigger' requires at least 1 possible state!"));

    // It changes to what it drew, not to its transition state.
    t->states = {a, b};
    // a covers the whole range, so the result does not depend on the random draw.
    t->weights = {1.0f, 0.0f};
    frame();
    EXPECT_TRUE(t->HandleEvaluate(*machine));
    EXPECT_EQ(machine->currentState(), a);
}

TEST_F(Triggers, obstruction_counts_anything_on_the_line_the_player_own_collider_included_and_nobody_in_range) {
    auto* t = make<IsObstructedFromPlayers>();
    frame();
    // With no player that has a free line the answer is "obstructed", so an empty list gives true,
    // and so does a player beyond the maximum distance below.
    EXPECT_TRUE(t->Evaluate(*machine)) << "nobody listed";
    GameObject* p = player({0, 0, 6});
    frame();
    EXPECT_FALSE(t->Evaluate(*machine)) << "a free line";
    t->maximumCheckDistance = 5.0f;
    EXPECT_TRUE(t->Evaluate(*machine)) << "out of range";
    t->maximumCheckDistance = 100.0f;
    // Unlike the enemy's sight, this check takes a hit on the player's own collider as an
    // obstacle.
    p->addComponent<BoxCollider>()->setSize({0.6f, 4, 0.6f});
    EXPECT_TRUE(t->Evaluate(*machine)) << "the player's own collider";
    world.destroyImmediate(p);
    GameObject* ghost = player({0, 0, 6}, "Ghost");
    ghost->setLayer(5);
    ghost->addComponent<BoxCollider>()->setSize({0.6f, 4, 0.6f});
    // The ghost has the same box as the player before it, but the mask leaves out its layer, so
    // the line does not meet it. The wall added below is on a layer that stays in the mask and
    // blocks again.
    machine->raycastLayers = ~LayerMask::of(5);
    frame();
    EXPECT_FALSE(t->Evaluate(*machine)) << "not on the sight layers";
    wall({0, 1, 3}, {4, 3, 0.5f});
    EXPECT_TRUE(t->Evaluate(*machine));
}

// A player's position is at its feet: the floor it stands on ends the line there and must not count as
// something between, or a player in the open would read as hidden. From level with the player and from
// high above (an archer on a tower), open ground is a free line and a wall is not.
TEST_F(Triggers, obstruction_does_not_count_the_floor_the_player_stands_on) {
    auto* t = make<IsObstructedFromPlayers>();
    // One unit thick and centred at −0.5, so the top of the floor is at y = 0, exactly where the
    // player's position is.
    wall({0, -0.5f, 0}, {40, 1, 40});
    player({0, 0, 6});
    const Vector3 eyes[] = {{0, 1.6f, 0}, {0, 8, -4}};
    for (const Vector3& eye : eyes) {
        machine->transform().setPosition(eye);
        frame();
        EXPECT_FALSE(t->Evaluate(*machine)) << "open ground, seen from a height of " << eye.y;
    }
    // The wall reaches from y = 0 to 10 at z = 3, so it crosses the steep line from the tower as
    // well as the flat one.
    wall({0, 5, 3}, {4, 10, 0.5f});
    for (const Vector3& eye : eyes) {
        machine->transform().setPosition(eye);
        frame();
        EXPECT_TRUE(t->Evaluate(*machine)) << "a wall between, seen from a height of " << eye.y;
    }
}

TEST_F(Triggers, same_layer_is_true_when_any_listed_player_shares_the_enemy_layer) {
    auto* t = make<InSameLayerTrigger>();
    GameObject* p = player({0, 0, 6});
    frame();
    machine->gameObject().setLayer(13);
    EXPECT_FALSE(t->Evaluate(*machine));
    player({0, 0, 9}, "Second")->setLayer(13);
    frame();
    EXPECT_TRUE(t->Evaluate(*machine));
    // The first player is still on layer 0, so one match in the list is enough.
    EXPECT_EQ(p->layer(), 0);
}

TEST_F(Triggers, a_speeder_near_the_enemy_fires_and_a_marker_follows_it_until_its_time_is_up) {
    GameObject* runner = world.createObject("Runner");
    runner->setTag("Runner");
    runner->transform().setPosition({2, 0, 0});
    auto* t = make<SpeedExceededTrigger>();
    t->speedObjectsTag = "Runner";
    t->seekObjectTag = "Noise";
    t->speedThreshold = 3.0f;
    t->keepSeekObjectAliveDuration = 0.5f;
    frame();
    // Speed comes from the change of position between evaluations, and the first one has nothing
    // to compare with.
    EXPECT_FALSE(t->Evaluate(*machine)) << "first seen";
    // 2 m/s, then 6 m/s.
    for (int i = 0; i < 10; ++i) {
        // At 60 frames per second a step of 2/60 is 2 m/s, under the threshold of 3. The single
        // step of 6/60 after the loop is 6 m/s and fires.
        runner->transform().translate({2.0f / 60, 0, 0});
        frame();
        ASSERT_FALSE(t->Evaluate(*machine));
    }
    runner->transform().translate({6.0f / 60, 0, 0});
    frame();
    EXPECT_TRUE(t->Evaluate(*machine));
    GameObject* marker = world.findWithTag("Noise");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name(), "Speed Seek Object");
    // The trigger is not evaluated during these frames, so the marker follows the runner by
    // itself.
    runner->transform().setPosition({4, 0, 4});
    frame(2);
    EXPECT_EQ(marker->transform().position(), Vector3(4, 0, 4));
    // Together with the two frames before, this makes 42 frames or 0.7 s, past the marker's 0.5 s.
    frame(40);
    EXPECT_EQ(world.findWithTag("Noise"), nullptr);

    // Far from the enemy no speed counts.
    t->Init(*machine);
    t->Evaluate(*machine);
    runner->transform().setPosition({40, 0, 0});
    frame();
    // The result of the jump out to 40 is not checked, since it began close to the enemy. The next
    // step, from 40 to 30, is 600 m/s with both ends far away, and that one must not fire.
    t->Evaluate(*machine);
    runner->transform().setPosition({30, 0, 0});
    frame();
    EXPECT_FALSE(t->Evaluate(*machine));
}

TEST_F(Triggers, a_sound_is_heard_when_its_sample_after_the_fall_off_over_the_distance_beats_the_level) {
    auto* hear = make<AudioTrigger>();
    hear->volumeTriggerLevel = 0.1f;
    auto* source = player({0, 0, 5})->addComponent<AudioSource>();
    // Linear between 1 and 11 m: at 6 m half is left.
    source->rolloffMode = AudioRolloffMode::Linear;
    source->minDistance = 1.0f;
    source->maxDistance = 11.0f;
    // At 6 m, (11 − 6) / (11 − 1) = 0.5 of the sample is left: 0.21 gives 0.105, above the level
    // of 0.1, and 0.19 gives 0.095, below it.
    EXPECT_TRUE(hear->CheckSample(0.21f, 6.0f, *source));
    EXPECT_FALSE(hear->CheckSample(0.19f, 6.0f, *source));
    // Otherwise 1 / (distance - 1) beyond 2 m, all of it nearer.
    source->rolloffMode = AudioRolloffMode::Logarithmic;
    // At 5 m, 1 / (5 − 1) = 0.25 is left, so 0.41 gives 0.1025 and 0.39 gives 0.0975.
    EXPECT_TRUE(hear->CheckSample(0.41f, 5.0f, *source));
    EXPECT_FALSE(hear->CheckSample(0.39f, 5.0f, *source));
    EXPECT_TRUE(hear->CheckSample(0.11f, 1.5f, *source));
    // A silent source is not heard; the list is the listed players' sources.
    frame();
    // The trigger was first initialised before the player existed. The sources are gathered on
    // initialisation, so it has to run again once a frame has listed the player.
    hear->HandleInit(*machine, machine->objectFinder);
    EXPECT_EQ(hear->audioSources.size(), 1u);
    EXPECT_FALSE(hear->Evaluate(*machine));
}

TEST_F(Triggers, key_triggers_fire_only_in_the_frame_the_key_went_down_or_up) {
    auto* down = make<KeyDownTrigger>();
    auto* up = make<KeyUpTrigger>();
    EXPECT_EQ(down->keycode, Key::E);
    Input input;
    world.addSystem(&input);
    // Each call stands for one frame of input: it takes in the reported keys, then asks both
    // triggers, the down one first.
    const auto sample = [&] {
        input.sampleInput();
        return std::pair{down->Evaluate(*machine), up->Evaluate(*machine)};
    };
    input.reportKey(Key::E, true);
    EXPECT_EQ(sample(), std::pair(true, false));
    // No key was reported since the last sample, so E is still held and neither edge is seen.
    EXPECT_EQ(sample(), std::pair(false, false)) << "held";
    input.reportKey(Key::E, false);
    EXPECT_EQ(sample(), std::pair(false, true));
    EXPECT_EQ(sample(), std::pair(false, false));
    input.reportKey(Key::Q, true);
    EXPECT_EQ(sample(), std::pair(false, false)) << "another key";
    // The input object is local to this test while the world belongs to the fixture and outlives
    // it, so it must be taken out before it goes out of scope.
    world.removeSystem(&input);
}

TEST_F(Triggers, the_enemy_is_in_view_when_a_point_of_its_volume_is_on_screen_with_nothing_in_between) {
    // Has to come before make(), because the warning about the camera is logged during
    // initialisation.
    Log::Capture log;
    auto* view = make<InPlayerViewTrigger>();
    EXPECT_TRUE(log.contains("No main camera found, 'InPlayerViewTrigger' will not work without a main camera."));
    EXPECT_FALSE(view->Evaluate(*machine));

    GameObject* body = world.createObject("Body", &machine->transform());
    body->transform().setLocalPosition({0, 1, 0});
    body->addComponent<MeshFilter>()->setBuiltin("Box");
    body->addComponent<MeshRenderer>();
    view->updateViewBounds = CachePoint::StateChanged;
    GameObject* cam = world.createObject("Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    cam->transform().setPosition({0, 1, -10});
    // The first initialisation found neither camera nor body. This one picks up the camera and
    // measures the body: a unit box one up, so centre (0, 1, 0) and half a unit to each side.
    view->HandleInit(*machine, machine->objectFinder);
    EXPECT_EQ(view->viewBounds.center, Vector3(0, 1, 0));
    EXPECT_EQ(view->viewBounds.extents, Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(view->Evaluate(*machine));
    // Behind a wall that hides all of it; then the camera turned away.
    GameObject* w = wall({0, 1, -5}, {6, 6, 0.5f});
    EXPECT_FALSE(view->Evaluate(*machine));
    world.destroyImmediate(w);
    EXPECT_TRUE(view->Evaluate(*machine));
    cam->transform().setRotation(Quaternion::euler(0, 180, 0));
    EXPECT_FALSE(view->Evaluate(*machine));
}

// Entering the global trigger's state sent the machine on to an idle state: the machine stays there, and
// the idle state's helper object is made once per entry and removed once per exit.
TEST_F(Triggers, a_global_trigger_into_a_state_still_cooling_down_leaves_the_machine_where_it_was_sent) {
    auto* rest = state<IdleState>("Rest");
    auto* attack = state<ProbeCooldownState>("Attack");
    attack->cooldownTime = 5.0f;
    // Keeps the cooldown running when the state is entered. With 5 s set and ten frames lasting
    // about 0.17 s, attack is still cooling down whenever the trigger sends the machine there, and
    // it passes it on to rest.
    attack->initResetsCooldown = false;
    attack->switchStateIfStillCoolingDown = true;
    attack->stillCoolingDownState = rest;
    frame();
    attack->TriggerCooldown();
    machine->triggers = {trigger("g", true, attack)};
    frame(10);
    EXPECT_EQ(machine->currentState(), rest);
    frame();
    int helpers = 0;
    for (Transform* c : machine->transform().children()) helpers += c->gameObject().name() == "RotationTarget";
    // The global trigger stayed in place during all these frames; entering rest again and again
    // without cleaning up would leave several helpers.
    EXPECT_EQ(helpers, 1);
    // Cleared first, or the trigger would send the machine away from idle again in the next frame.
    machine->triggers.clear();
    machine->ChangeActiveState(idle);
    frame();
    EXPECT_EQ(world.find("RotationTarget"), nullptr);
}

}  // namespace
}  // namespace stin::test
