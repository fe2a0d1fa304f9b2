/*
 * Runs an enemy's state machine tick by tick and compares the log that its probe states and
 * triggers write with the exact order of calls expected. Fixture tests call enemy() before they
 * add states, because the machine the later lines use is set up there. A tick goes from global
 * triggers to the current state's triggers, then to its reason and action, and a state change on
 * the way decides how much of the rest still runs. Between ticks the tests also call the machine
 * directly, to change state, deal hits or look states up.
 */
#include "EnemyFixture.h"
#include "enemies/CachePlayerTagsOnAwake.h"
#include "enemies/DeadState.h"
#include "enemies/GotHitState.h"
#include "platform/core/Log.h"

namespace stin::test {
namespace {

using Lines = std::vector<std::string>;

// The probes have fixed results, so one log shows the whole order of a tick. The first frame also
// enters the initial state, which is why Idle:Init comes before the first trigger.
TEST_F(EnemyTest, a_tick_tests_every_global_trigger_then_the_state_triggers_and_reason_then_acts) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* other = state<ProbeState>("Other");
    machine->initialState = idle;
    machine->triggers = {trigger("g1", false, other), trigger("g2", false, other)};
    idle->triggers = {trigger("s1", false, other), trigger("s2", false, other)};
    frame();
    EXPECT_EQ(probeLog(), (Lines{"Idle:Init", "g1:Evaluate", "g2:Evaluate", "s1:Evaluate", "s2:Evaluate",
                                 "Idle:Reason", "Idle:Action"}));
    EXPECT_EQ(machine->currentState(), idle);

    // The first state trigger that fires changes the state and the action is skipped this tick.
    probeLog().clear();
    // The trigger's own result stays false, and inverting it is enough to make it fire.
    idle->triggers[0]->invertResult = true;
    frame();
    // s2 is missing because the state trigger loop stops at the first change. Other gets its Init
    // in this tick but neither Reason nor Action.
    EXPECT_EQ(probeLog(), (Lines{"g1:Evaluate", "g2:Evaluate", "s1:Evaluate", "Idle:StateEnded", "Other:Init"}));
    EXPECT_EQ(machine->currentState(), other);
    EXPECT_EQ(machine->previousState(), idle);

    // A reason of false: no action.
    probeLog().clear();
    other->reason = false;
    frame();
    // Only Other's lines are compared, since the two global triggers go on writing theirs each
    // tick.
    EXPECT_EQ(logOf("Other"), (Lines{"Other:Reason"}));
}

// Unlike state triggers, a global trigger that fires does not stop the ones after it. With g1 to A
// and g2 to B both true, one tick goes Idle, A, B: A is entered and ended without ever acting, and
// Reason and Action run on B, the state left standing at the end.
TEST_F(EnemyTest, global_triggers_all_run_and_each_that_fires_changes_the_state) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* a = state<ProbeState>("A");
    auto* b = state<ProbeState>("B");
    machine->initialState = idle;
    ProbeTrigger* toA = trigger("g1", true, a);
    ProbeTrigger* toB = trigger("g2", true, b);
    machine->triggers = {toA, toB};
    frame();
    EXPECT_EQ(probeLog(), (Lines{"Idle:Init", "g1:Evaluate", "Idle:StateEnded", "A:Init", "g2:Evaluate",
                                 "A:StateEnded", "B:Init", "B:Reason", "B:Action"}));
    // Every state change initialises the global triggers again: the start and two changes.
    EXPECT_EQ(toA->inits, 3);
}

// A null state is not a way to stop the machine: the current state gets its StateEnded call but
// stays current, so it can go on being used after it was told it ended.
TEST_F(EnemyTest, changing_to_an_empty_state_ends_the_current_one_keeps_it_and_notifies) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    machine->initialState = idle;
    frame();
    std::vector<std::pair<BaseState*, BaseState*>> seen;
    // Set after the first frame, so the entry into the initial state is not among the recorded
    // calls. The arguments are the new state, then the previous one.
    machine->onStateChanged = [&](BaseState* n, BaseState* p) { seen.emplace_back(n, p); };
    probeLog().clear();
    machine->ChangeActiveState(nullptr);
    EXPECT_EQ(probeLog(), (Lines{"Idle:StateEnded"}));
    EXPECT_EQ(machine->currentState(), idle);
    // Idle is now both current and previous: the change records the old state before the null
    // target leaves the current one in place.
    EXPECT_EQ(machine->previousState(), idle);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, nullptr);
    EXPECT_EQ(seen[0].second, idle);

    // The same state again ends and re-enters it; an unknown name does nothing.
    probeLog().clear();
    // Names match by exact case. Of these two calls only the first finds a state, which gives one
    // StateEnded and one Init.
    machine->ChangeActiveStateByName("Idle");
    machine->ChangeActiveStateByName("idle");
    EXPECT_EQ(probeLog(), (Lines{"Idle:StateEnded", "Idle:Init"}));
}

// At time scale zero the tick is left out as a whole, not just its action: the log stays empty, so
// not even the triggers are evaluated in those 30 frames.
TEST_F(EnemyTest, time_scale_zero_freezes_every_machine) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* other = state<ProbeState>("Other");
    machine->initialState = idle;
    machine->triggers = {trigger("g", false, other)};
    frame();
    probeLog().clear();
    Time::timeScale = 0.0f;
    machine->triggers[0]->invertResult = true;
    frame(30);
    EXPECT_TRUE(probeLog().empty());
    EXPECT_EQ(machine->currentState(), idle);
    // The inverted trigger was kept waiting, not lost, and takes effect in the first frame that
    // runs. The scale is a static value, so it has to go back to 1 for anything that runs later.
    Time::timeScale = 1.0f;
    frame();
    EXPECT_EQ(machine->currentState(), other);
}

// Sub-triggers act as a condition and as changes of their own. The parent's result is true, sub1
// is false and sub2 true, so sub2 sends the machine to ViaSub, and then the parent fires too and
// sends it on to ViaParent. The parent's target wins because it comes last.
TEST_F(EnemyTest, a_trigger_fires_only_with_a_sub_trigger_that_fires_and_that_one_changes_state_first) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* viaSub = state<ProbeState>("ViaSub");
    auto* viaParent = state<ProbeState>("ViaParent");
    machine->initialState = idle;
    ProbeTrigger* parent = trigger("parent", true, viaParent);
    parent->AddSubTrigger(trigger("sub1", false, viaSub));
    parent->AddSubTrigger(trigger("sub2", true, viaSub));
    // AddSubTrigger also sets the link back from the sub-trigger to its parent.
    EXPECT_EQ(parent->subTriggers[1]->parentTrigger.get(), parent);
    idle->triggers = {parent};
    frame();
    EXPECT_EQ(probeLog(), (Lines{"Idle:Init", "parent:Evaluate", "sub1:Evaluate", "sub2:Evaluate", "Idle:StateEnded",
                                 "ViaSub:Init", "ViaSub:StateEnded", "ViaParent:Init"}));
    EXPECT_EQ(machine->currentState(), viaParent);

    // No sub-trigger true: the parent does not fire either.
    machine->ChangeActiveState(idle);
    // The parent's own result is still true here, so only the missing sub-trigger can hold it
    // back.
    static_cast<ProbeTrigger*>(parent->subTriggers[1].get())->result = false;
    probeLog().clear();
    frame();
    EXPECT_EQ(machine->currentState(), idle);
}

// A trigger fires when it is enabled and its result, flipped if both invertResult and invertible
// are set, is true. For example, false with invert fires when invertible, but stays false when it
// is not.
TEST_F(EnemyTest, inversion_is_refused_by_triggers_that_say_so_and_a_disabled_trigger_never_fires) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* other = state<ProbeState>("Other");
    machine->initialState = idle;
    ProbeTrigger* t = trigger("t", false, other);
    idle->triggers = {t};
    struct Case {
        bool result, invert, invertible, enabled, fires;
    } cases[] = {
        {false, false, true, true, false}, {true, false, true, true, true},  {false, true, true, true, true},
        {true, true, true, true, false},   {false, true, false, true, false}, {true, true, false, true, true},
        {true, false, true, false, false},
    };
    // Starts the machine in Idle before the first case changes its state.
    frame();
    for (const Case& c : cases) {
        // A case that fired leaves the machine in Other, which has no triggers. Without going back
        // to Idle, t would not be evaluated again and the next case would see the old state.
        machine->ChangeActiveState(idle);
        t->result = c.result;
        t->invertResult = c.invert;
        t->invertible = c.invertible;
        t->setEnabled(c.enabled);
        frame();
        EXPECT_EQ(machine->currentState() == other, c.fires)
            << c.result << c.invert << c.invertible << c.enabled;
    }
}

// Covers the ways a cooldown state can refuse: on direct entry, on entry through a global trigger,
// and in the tick after an entry that was let through. The last part lets the cooldown run out and
// checks the action limit instead.
TEST_F(EnemyTest, a_cooldown_state_turns_entries_away_while_cooling_down_and_counts_its_actions) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* away = state<ProbeState>("Away");
    auto* limit = state<ProbeState>("Limit");
    auto* attack = state<ProbeCooldownState>("Attack");
    machine->initialState = idle;
    frame();
    attack->cooldownTime = 1.0f;
    // With this off, entering the state leaves the cooldown started by TriggerCooldown below
    // running, so the entry is judged against it.
    attack->initResetsCooldown = false;
    attack->switchStateIfStillCoolingDown = true;
    attack->stillCoolingDownState = away;
    attack->TriggerCooldown();
    probeLog().clear();
    machine->ChangeActiveState(attack);
    // Entered, then left for the other state before its own Init.
    EXPECT_EQ(probeLog(), (Lines{"Idle:StateEnded", "Attack:StateEnded", "Away:Init"}));
    EXPECT_EQ(machine->currentState(), away);

    // A global trigger into it: entry is turned away and the machine stays where it was sent, each state
    // entered once and ended once.
    ProbeTrigger* g = trigger("g", true, attack);
    machine->triggers = {g};
    probeLog().clear();
    frame();
    EXPECT_EQ(machine->currentState(), away);
    // The refused entry is settled inside the trigger's change, so the tick carries on with Away,
    // entered afresh, and runs its Reason and Action.
    EXPECT_EQ(probeLog(), (Lines{"g:Evaluate", "Away:StateEnded", "Attack:StateEnded", "Away:Init", "Away:Reason",
                                 "Away:Action"}));
    g->result = false;
    machine->triggers.clear();
    // Acting while still cooling down sends it away.
    attack->switchStateIfStillCoolingDown = false;
    // The switch is off for the entry and on again before the frame, so that the refusal has to
    // come from the tick and not from Init.
    machine->ChangeActiveState(attack);
    attack->switchStateIfStillCoolingDown = true;
    frame();
    EXPECT_EQ(machine->currentState(), away);
    EXPECT_EQ(logOf("Attack:Action"), Lines{});

    // Cooled down: with a limit of 2, three actions, then the limit state.
    frame(70);
    machine->triggers.clear();
    attack->hasCooldownLimit = true;
    // The limit has to be exceeded, not just reached: actions one and two are within 2, the third
    // goes past it, and the machine leaves for Limit without a fourth.
    attack->cooldownLimit = 2;
    attack->cooldownLimitExceededState = limit;
    machine->ChangeActiveState(attack);
    probeLog().clear();
    frame(4);
    EXPECT_EQ(logOf("Attack:Action").size(), 3u);
    EXPECT_EQ(machine->currentState(), limit);
}

// A cooldown state whose fallback is itself would bounce back without end, so the machine warns
// once and lets the entry through although the cooldown is still running.
TEST_F(EnemyTest, a_cooldown_state_that_would_turn_to_itself_warns_and_enters) {
    enemy();
    auto* attack = state<ProbeCooldownState>("Attack");
    // Renamed after it was created: the warning and the probe log both use the name the state has
    // when they are written.
    attack->name = "Strike";
    attack->cooldownTime = 5.0f;
    attack->initResetsCooldown = false;
    attack->switchStateIfStillCoolingDown = true;
    attack->stillCoolingDownState = attack;
    frame();
    attack->TriggerCooldown();
    Log::Capture log;
    machine->ChangeActiveState(attack);
    EXPECT_TRUE(log.contains("Switching back to the same state when a cooldown isn't finished would lock up the "
                             "system, choose another state other than 'Strike' in the state 'Strike'"));
    EXPECT_EQ(log.count(Log::Level::Warning), 1);
    EXPECT_EQ(logOf("Strike:Init"), Lines{"Strike:Init"});
}

// Without a GotHitState a hit is ignored completely. With one, the loss is the damage times the
// multiplier: 10 * 0.5 = 5, so health goes from 100 to 95 and then to 90.
TEST_F(EnemyTest, got_hit_costs_health_only_with_a_got_hit_state_and_never_when_dead) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    machine->initialState = idle;
    frame();
    machine->GotHit(10);
    EXPECT_EQ(machine->health, 100.0f) << "no got-hit state";

    auto* hit = state<GotHitState>("Hit");
    hit->cooldownTime = 1.0f;
    machine->damageMultiplier = 0.5f;
    machine->GotHit(10);
    EXPECT_EQ(machine->health, 95.0f);
    EXPECT_EQ(machine->currentState(), hit);
    // During its cooldown hits cost health but do not enter it again.
    machine->ChangeActiveState(idle);
    // No frame runs between the hits, so no time passes and the cooldown of one second is still
    // going.
    machine->GotHit(10);
    EXPECT_EQ(machine->health, 90.0f);
    EXPECT_EQ(machine->currentState(), idle);

    auto* dead = state<DeadState>("Dead");
    machine->ChangeActiveStateByName("Dead");
    machine->GotHit(10);
    EXPECT_EQ(machine->health, 90.0f);
    EXPECT_EQ(machine->currentState(), dead);
}

// The cache point decides when a new player is noticed. Late joins after the list was filled:
// Awake keeps one entry, StateChanged finds the second at the next change, and EveryFrame finds it
// in the next tick.
TEST_F(EnemyTest, player_lists_refresh_at_their_cache_point) {
    player({0, 0, 5}, "First");
    enemy();
    auto* idle = state<ProbeState>("Idle");
    machine->initialState = idle;
    frame();
    player({0, 0, 6}, "Late");
    auto count = [&] { return machine->objectFinder->GetTransforms().size(); };
    struct Case {
        CachePoint point;
        std::size_t afterTick, afterChange;
    } cases[] = {{CachePoint::Awake, 1, 1}, {CachePoint::StateChanged, 1, 2}, {CachePoint::EveryFrame, 2, 2}};
    for (const Case& c : cases) {
        machine->objectFinder->cachePoint = c.point;
        // Each case starts from a list holding only First, so what the case before found does not
        // count.
        machine->objectFinder->taggedTransforms.clear();
        machine->objectFinder->taggedTransforms.emplace_back(&world.find("First")->transform());
        frame();
        EXPECT_EQ(count(), c.afterTick) << static_cast<int>(c.point);
        machine->ChangeActiveState(idle);
        EXPECT_EQ(count(), c.afterChange) << static_cast<int>(c.point);
    }
    // A destroyed player leaves the list before it is used.
    world.destroy(world.find("Late"));
    // The loop left the cache point at EveryFrame. It goes to Awake only after this tick, so that
    // count() reads a list which ticks and state changes no longer refill.
    frame();
    machine->objectFinder->cachePoint = CachePoint::Awake;
    EXPECT_EQ(count(), 1u);

    // The scene component fills every machine's list, whatever its cache point.
    machine->objectFinder->taggedTransforms.clear();
    // The list was just emptied and its cache point is Awake, so the one entry, First, can only
    // come from this component.
    world.createObject("Cache")->addComponent<CachePlayerTagsOnAwake>();
    EXPECT_EQ(count(), 1u);
}

// After the start, a state without custom tags points to the machine's own finder, so a change to
// that finder reaches both. Custom keeps a separate one, and finds the Ally but not the player.
TEST_F(EnemyTest, a_state_shares_the_machine_player_list_unless_it_keeps_custom_tags) {
    player({0, 0, 5});
    world.createObject("Ally")->setTag("Ally");
    enemy();
    auto* shared = state<ProbeState>("Shared");
    auto* custom = state<ProbeState>("Custom");
    custom->objectFinder->useCustomTags = true;
    custom->objectFinder->tags = {"Ally"};
    // Filled on entry, so the list can be checked right after the change without another frame.
    custom->objectFinder->cachePoint = CachePoint::StateChanged;
    machine->initialState = shared;
    frame();
    EXPECT_EQ(shared->objectFinder, machine->objectFinder);
    machine->ChangeActiveState(custom);
    EXPECT_NE(custom->objectFinder, machine->objectFinder);
    EXPECT_TRUE(custom->ownsObjectFinder);
    ASSERT_EQ(custom->objectFinder->GetTransforms().size(), 1u);
    EXPECT_EQ(custom->objectFinder->GetTransforms()[0]->gameObject().name(), "Ally");
}

// Lookups by type value match the exact class, while the template forms also accept derived
// classes and keep the order of the list. Names are case-sensitive, and a missing name or an index
// past the end gives null.
TEST_F(EnemyTest, states_are_found_by_name_index_exact_class_or_kind) {
    enemy();
    auto* idle = state<ProbeState>("Idle");
    auto* hit = state<GotHitState>("Hit");
    auto* cool = state<ProbeCooldownState>("Cool");
    EXPECT_EQ(machine->stateCount(), 3);
    EXPECT_EQ(machine->GetStateByName("Hit"), hit);
    EXPECT_EQ(machine->GetStateByName("hit"), nullptr);
    EXPECT_EQ(machine->GetStateByIndex(0), idle);
    EXPECT_EQ(machine->GetStateByIndex(3), nullptr);
    EXPECT_EQ(machine->GetState(CooldownableState::staticType()), nullptr) << "exact class only";
    EXPECT_EQ(machine->GetState<CooldownableState>(), hit) << "the first that derives from it";
    EXPECT_EQ(machine->GetStates<CooldownableState>(), (std::vector<CooldownableState*>{hit, cool}));
    EXPECT_EQ(machine->GetStates(ProbeState::staticType()), (std::vector<BaseState*>{idle}));
    // Cool already stood at index 2; replacing by index puts it at 0 all the same.
    machine->ReplaceStateAtIndex(cool, 0);
    EXPECT_EQ(machine->GetStateByIndex(0), cool);
}

// An id is given on the first request and then kept. Setting 40 from outside raises the counter,
// setting 3 does not lower it, so the next new id is 41 and cannot repeat one already handed out.
TEST(SaveIds, are_handed_out_once_and_raised_by_ids_set_from_outside) {
    World world;
    auto* a = world.createObject("A")->addComponent<ProbeState>();
    auto* b = world.createObject("B")->addComponent<ProbeState>();
    // The counter is static and shared by all worlds, so it is set to a known start first.
    SaveIdDistributor::currentId = 0;
    EXPECT_EQ(a->GetSaveID(), 1);
    EXPECT_EQ(a->GetSaveID(), 1);
    b->SetSaveID(40);
    EXPECT_EQ(SaveIdDistributor::currentId, 40);
    b->SetSaveID(3);
    EXPECT_EQ(SaveIdDistributor::currentId, 40);
    auto* c = world.createObject("C")->addComponent<ProbeState>();
    EXPECT_EQ(c->GetSaveID(), 41);
}

}  // namespace
}  // namespace stin::test
