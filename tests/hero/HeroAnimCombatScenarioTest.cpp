/*
 * Scripts input into combat scenarios, runs them, and reads the rules of attacks and weapons from
 * the recorded samples. The whole schedule has to be in place before run(), as the checks only
 * look back over what was recorded. Some tests look at fixed times; those about clip thresholds
 * find the sample where the action changed and look at the samples just before it. Many are
 * repeated at several frame rates, since a rule tied to a clip's time must not depend on the
 * frame's length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CombatScenario.h"

namespace stin::test {
namespace {

// Samples are taken after each frame; a frame's attack step sees the clip times the frame before left.
const Json* firstWith(const HeroScenario& s, Action a, std::size_t from = 0) {
    // The search includes `from` itself. The result points into the scenario's own samples, so it
    // is good only while they live unchanged, and it is null when the action never comes up.
    for (std::size_t i = from; i < s.samples.size(); ++i)
        if (s.samples[i][kAction] == of(a)) return &s.samples[i];
    return nullptr;
}
// Works by pointer distance, so the sample has to be one of this scenario's and not null.
std::size_t indexOf(const HeroScenario& s, const Json* sample) {
    return static_cast<std::size_t>(sample - &s.samples[0]);
}

// The step from one combo action to the next came in the first frame after the clip passed `after`.
void expectAdvancedAt(const HeroScenario& s, Action from, Action to, const char* clip, float after) {
    const Json* next = firstWith(s, to);
    ASSERT_TRUE(next) << "never reached " << of(to);
    const std::size_t i = indexOf(s, next);
    // Two samples before the change are read below, and with a smaller index the unsigned
    // subtraction would wrap around.
    ASSERT_GE(i, 2u);
    EXPECT_EQ(of(from), s.samples[i - 1][kAction]);
    // For a threshold of 0.5 s at 60 fps, the clip stands at 30/60 = 0.5 in sample i - 2, which is
    // not past it, and at 31/60 = 0.517 in sample i - 1, so the action changes in frame i.
    EXPECT_GT(clipTime(s.samples[i - 1], clip), after) << "advanced once " << clip << " passed " << after;
    EXPECT_LE(clipTime(s.samples[i - 2], clip), after) << "and not a frame later";
}

class Melee : public testing::TestWithParam<double> {};

// One press held from 2.0 to 3.6 s carries the whole combo. The second step comes about 0.4 s in
// and the third about 0.5 s after that, near 2.9 s. The release at 3.6 s therefore falls inside
// the third step, which still plays on to about 3.7 s.
TEST_P(Melee, holding_attack_walks_the_sword_combo_and_it_ends_with_its_clip) {
    HeroScenario s = combat(4.6, GetParam());
    click(s, 0.5, kSwordButton).touch("Attack", 2.0, 3.6).run();
    const Json* first = firstWith(s, Action::Attack_L1);
    ASSERT_TRUE(first);
    EXPECT_NEAR(2.0, (*first)["time"].get<double>(), GetParam() + 1e-6) << "the first frame held";
    expectAdvancedAt(s, Action::Attack_L1, Action::Attack_L2, "sword_slash1", 0.4f);
    expectAdvancedAt(s, Action::Attack_L2, Action::Attack_L3, "sword_slash2", 0.5f);
    const Json* third = firstWith(s, Action::Attack_L3);
    // Searched from the third step on, because the action is also None before the combo starts.
    const Json* end = firstWith(s, Action::None, indexOf(s, third));
    ASSERT_TRUE(end);
    const std::size_t i = indexOf(s, end);
    EXPECT_GT(clipTime(s.samples[i - 1], "sword_slash2.5"), 0.8f) << "within 0.1 s of the clip's end";
    EXPECT_TRUE(clipTime(s.samples[i - 2], "sword_slash2.5") <= 0.8f);
    EXPECT_GT((*end)["time"].get<double>(), 3.6) << "held to the end, released after it began";
    EXPECT_EQ(of(Action::None), s.samples.back()[kAction]) << "released: no new combo";
}

// The direction goes down 0.1 s before the attack and both are let go together, so no moment of
// the attack is without it.
TEST_P(Melee, attacking_while_a_direction_button_is_held_does_nothing) {
    HeroScenario s = combat(3.0, GetParam());
    click(s, 0.5, kSwordButton).touch("Up", 1.9, 2.8).touch("Attack", 2.0, 2.8).run();
    for (const Json& sample : s.samples)
        if (sample["time"].get<double>() > 1.95) {
            EXPECT_EQ(of(Action::None), sample[kAction]) << sample["time"];
        }
}

// The first press at 2.0 s starts the combo. The one at 2.2 s finds its clip 0.2 s old, short of
// the 0.4 s needed; the one at 2.6 s finds it 0.6 s old and steps on. The last, at 3.3 s, comes
// 0.7 s into the second step, past its 0.5 s. The trail's atkState has to follow each change by
// name.
TEST_P(Melee, the_second_combo_on_fire2_advances_by_the_same_clip_times_and_names_each_step) {
    constexpr const char* kTrail =
        "_Ninja/root/spine/spine2/upperarm_R/forearm_R/hand_R/SwordsHand/sword_00/Trail:TrailFX.atkState";
    HeroScenario s = combat(5.0, GetParam());
    s.watch(kTrail);
    // Pressed again at once (too early: ignored), then in time for each step.
    click(s, 0.5, kSwordButton).button("Fire2", 2.0, 2.06).button("Fire2", 2.2, 2.26).button("Fire2", 2.6, 2.66);
    s.button("Fire2", 3.3, 3.36).run();
    EXPECT_EQ(of(Action::Attack_R1), s.sample(2.3)[kAction]) << "the early press changed nothing";
    EXPECT_EQ("Atk_R1", s.sample(2.3)[kTrail]);
    EXPECT_EQ(of(Action::Attack_R2), s.sample(2.7)[kAction]);
    EXPECT_EQ("Atk_R2", s.sample(2.7)[kTrail]);
    EXPECT_EQ(of(Action::Attack_R3), s.sample(3.4)[kAction]);
    EXPECT_EQ("Atk_R3", s.sample(3.4)[kTrail]);
    EXPECT_EQ(of(Action::None), s.samples.back()[kAction]);
    EXPECT_EQ("None", s.samples.back()[kTrail]) << "the end of the action is named too";
}

// Gives the same sword and the same first Fire2 press as the combo above, but with the trail's
// listenToMelee off. The action then stays None, so this combo depends on the event having a
// listener.
TEST_P(Melee, with_nobody_listening_to_the_melee_event_fire2_does_nothing) {
    TempDir dir;
    const std::string scene = playgroundCopy(
        dir, "nolistener",
        Json{{"root/spine/spine2/upperarm_R/forearm_R/hand_R/SwordsHand/*/Trail:TrailFX.listenToMelee", false}});
    HeroScenario s = combat(3.0, GetParam(), scene);
    click(s, 0.5, kSwordButton).button("Fire2", 2.0, 2.06).run();
    for (const Json& sample : s.samples)
        if (sample["time"].get<double>() > 1.95) {
            EXPECT_EQ(of(Action::None), sample[kAction]) << sample["time"];
        }
}

// The sword is out from 0.5 s, so Q at 2.5 s is ignored. The button at 3.0 s comes 2.5 s after the
// first click, clear of the 1.5 s lock, and puts it away; only then does Q at 4.6 s step on to
// Unarmed.
TEST_P(Melee, q_is_ignored_while_a_weapon_is_out_and_steps_on_once_it_is_away) {
    HeroScenario s = combat(6.0, GetParam());
    click(s, 0.5, kSwordButton).tap("Q", 2.5);
    click(s, 3.0, kSwordButton).tap("Q", 4.6).run();
    EXPECT_EQ(of(Weapon::Sword), s.sample(2.7)[kWeapon]);
    EXPECT_EQ(of(Weapon::None), s.sample(4.5)[kWeapon]) << "the button put it away";
    EXPECT_EQ(of(Weapon::Unarmed), s.sample(4.8)[kWeapon]) << "Q steps on from None";
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, Melee, HeroScenario::frameTimes(), frameRateName);

// The second combo steps on from its first step once that clip has passed 0.4 s, from its second once
// that one has passed 0.5 s; a press before then is refused and the step plays out to its end. Each
// press comes in the last frame before its edge or the first past it, and one midway between 0.4 and 0.5 s
// into the second step, where only the first step's edge would let it in.
enum class When { LastFrameBefore, FirstFramePast, Midway };
struct ComboPress {
    const char* name;
    Action step;
    const char* clip;
    float edge;  // the step's clip must have passed this
    // Where the press falls against an edge, from which the test works out the exact frame.
    When when;
};
void PrintTo(const ComboPress& c, std::ostream* os) { *os << c.name; }

class SecondComboWindow : public testing::TestWithParam<std::tuple<ComboPress, double>> {};

// Runs the scenario twice. The first run, without the press under test, shows in which frame the
// step starts; the second repeats the same opening and adds the press a counted number of frames
// later. This relies on both runs being alike up to that press.
TEST_P(SecondComboWindow, fire2_steps_on_only_past_the_running_steps_edge) {
    const auto& [c, dt] = GetParam();
    const Action step = c.step;
    // dt names a structured binding, so it is given a capture of its own by value.
    auto opening = [step, dt = dt] {
        HeroScenario s = combat(4.5, dt);
        click(s, 0.5, kSwordButton).button("Fire2", 2.0, 2.06);
        // The second step is reached by a press 0.6 s into the first, well past that one's 0.4 s.
        if (step == Action::Attack_R2) s.button("Fire2", 2.6, 2.66);
        return s;
    };
    HeroScenario before = opening();
    before.run();
    const Json* started = firstWith(before, step);
    ASSERT_TRUE(started);
    // The step's frame starts its clip; k frames later the step sees the clip k frames old.
    const double frames = c.edge / dt;
    // At 60 fps an edge of 0.4 s is 24 frames, so the last frame before it is 23 (0.383 s) and the
    // first past it is 25 (0.417 s); frame 24 lies on the edge itself. The float 0.4 is slightly
    // over 0.4, and without the 1e-6 taken off, ceil would give 25 and the press would land on
    // frame 24. At 144 fps the edge is 57.6 frames, giving 57 and 58.
    const double k = c.when == When::LastFrameBefore ? std::ceil(frames - 1e-6) - 1
                     : c.when == When::FirstFramePast ? std::floor(frames + 1e-6) + 1
                                                      : std::round(0.45 / dt);
    const std::size_t press = indexOf(before, started) + static_cast<std::size_t>(k);
    // Sample number `press` is taken at (press + 1) * dt. Half a frame earlier is the middle of
    // that frame, so rounding cannot push the press into a neighbour.
    const double t = static_cast<double>(press + 1) * dt - dt / 2;

    HeroScenario s = opening();
    s.button("Fire2", t, t + 0.06).run();
    const float seen = clipTime(s.samples[press - 1], c.clip);
    // Checks the frame count itself: should the press have seen another clip time, the verdict
    // below would be about the wrong frame.
    EXPECT_NEAR(k * dt, seen, 1e-4) << "the press saw " << c.clip << " at " << seen;
    const bool taken = c.when == When::FirstFramePast;
    // Ties the case's name to the measured time, so a case cannot claim one side of the edge while
    // testing the other.
    ASSERT_EQ(taken, seen > c.edge);
    const Action next = step == Action::Attack_R1 ? Action::Attack_R2 : Action::Attack_R3;
    if (taken) {
        EXPECT_EQ(of(next), s.samples[press][kAction]) << "taken in the frame of the press";
    } else {
        EXPECT_EQ(of(step), s.samples[press][kAction]);
        EXPECT_FALSE(firstWith(s, next)) << "refused, and the step played out";
        EXPECT_EQ(of(Action::None), s.samples.back()[kAction]);
    }
}

// Five presses at four frame times make twenty cases.
INSTANTIATE_TEST_SUITE_P(
    HeroAnim, SecondComboWindow,
    testing::Combine(
        testing::Values(ComboPress{"FirstStepBefore0_4", Action::Attack_R1, "sword_slash3", 0.4f, When::LastFrameBefore},
                        ComboPress{"FirstStepPast0_4", Action::Attack_R1, "sword_slash3", 0.4f, When::FirstFramePast},
                        ComboPress{"SecondStepMidway", Action::Attack_R2, "sword_slash4", 0.5f, When::Midway},
                        ComboPress{"SecondStepBefore0_5", Action::Attack_R2, "sword_slash4", 0.5f, When::LastFrameBefore},
                        ComboPress{"SecondStepPast0_5", Action::Attack_R2, "sword_slash4", 0.5f, When::FirstFramePast}),
                     timedFrameTimes()),
    [](const testing::TestParamInfo<std::tuple<ComboPress, double>>& i) {
        // frameRateName wants a whole TestParamInfo, so one is built around the frame time; the
        // index 0 plays no part in the name.
        return std::string(std::get<0>(i.param).name) + "_" +
               frameRateName(testing::TestParamInfo<double>(std::get<1>(i.param), 0));
    });

// The sword and bow buttons share one toggle and one 1.5 s lock, at any frame rate.
class WeaponButtons : public testing::TestWithParam<double> {};

TEST_P(WeaponButtons, either_button_puts_away_what_is_out_draws_its_own_otherwise_and_rests_1_5_s) {
    constexpr const char* kBowHand = "_Ninja/root/spine/spine2/upperarm_L/forearm_L/hand_L/BowsHand/bow_00:GameObject.activeSelf";
    HeroScenario s = combat(6.0, GetParam());
    s.watch(kBowHand).watch("#Player:HeroMotor.moveState");
    click(s, 0.5, kSwordButton);
    click(s, 1.6, kBowButton);  // 1.1 s later: ignored
    click(s, 2.1, kBowButton);  // puts the sword away
    click(s, 3.3, kBowButton);  // ignored again
    click(s, 3.7, kBowButton).run();
    EXPECT_EQ(of(Weapon::Sword), s.sample(0.6)[kWeapon]);
    EXPECT_EQ(of(Main::Combat), s.mainState(0.6));
    EXPECT_EQ(of(Action::DrawSword), s.sample(0.5)[kAction]);
    EXPECT_EQ(static_cast<int>(HeroMotor::MoveState::Normal), s.moveState(0.6)) << "drawn: the motor's utok leaves it Normal";
    EXPECT_EQ(of(Weapon::Sword), s.sample(2.0)[kWeapon]) << "the press within 1.5 s was ignored";
    // The bow button only puts the sword away; getting the bow takes another press.
    EXPECT_EQ(of(Weapon::None), s.sample(2.2)[kWeapon]);
    EXPECT_EQ(of(Main::Normal), s.mainState(2.2));
    EXPECT_EQ(static_cast<int>(HeroMotor::MoveState::CombatStance), s.moveState(2.2)) << "put away: the motor in combat stance";
    EXPECT_EQ(of(Weapon::None), s.sample(3.6)[kWeapon]);
    EXPECT_EQ(of(Weapon::Bow), s.sample(3.8)[kWeapon]);
    EXPECT_EQ(of(Main::Combat), s.mainState(3.8));
    // Looks 0.1 s and then 0.5 s after the click, on either side of the 0.3 s.
    EXPECT_FALSE(s.sample(3.8)[kBowHand].get<bool>()) << "the model changes hands after 0.3 s";
    EXPECT_TRUE(s.sample(4.2)[kBowHand].get<bool>());
}

TEST_P(WeaponButtons, a_press_in_the_air_is_refused_so_state_and_model_agree_and_the_next_press_draws) {
    constexpr const char* kSwordHand =
        "_Ninja/root/spine/spine2/upperarm_R/forearm_R/hand_R/SwordsHand/sword_00:GameObject.activeSelf";
    HeroScenario s = combat(5.0, GetParam());
    s.watch(kSwordHand).watch("#Player:HeroAnim.zbran");
    // Jump held: a high jump, in the air from about 1.1 s to past 2 s.
    s.button("Jump", 1.0, 1.3);
    click(s, 1.6, kSwordButton);
    click(s, 3.5, kSwordButton).run();
    // Makes sure of the premise, as on the ground this press would simply draw the sword.
    ASSERT_FALSE(s.grounded(1.6)) << "the press comes in the air";
    // Looked at right after the refused press and again after the landing, since either moment
    // could leave the state and the model apart.
    for (double t : {1.7, 3.4}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(of(Weapon::None), s.sample(t)[kWeapon]);
        EXPECT_FALSE(s.sample(t)["#Player:HeroAnim.zbran"].get<bool>());
        EXPECT_NE(of(Main::Combat), s.mainState(t));
        EXPECT_FALSE(s.sample(t)[kSwordHand].get<bool>());
    }
    ASSERT_TRUE(s.grounded(3.4));
    EXPECT_EQ(of(Main::Normal), s.mainState(3.4)) << "landed empty-handed, as the model is";
    // Not locked by the refused press: the first press on the ground draws (rather than "putting away").
    EXPECT_EQ(of(Weapon::Sword), s.sample(3.6)[kWeapon]);
    EXPECT_EQ(of(Main::Combat), s.mainState(3.6));
    // Looked at again 1.4 s after the press, so a draw that does not last would show.
    EXPECT_EQ(of(Main::Combat), s.mainState(4.9));
    EXPECT_TRUE(s.sample(4.9)[kSwordHand].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, WeaponButtons, timedFrameTimes(), frameRateName);

TEST(HeroAnim, bare_handed_keys_and_buttons_start_their_actions_and_clips) {
    struct Case {
        const char* key;     // or a button
        Action action;
        const char* clip;
    };
    const Case cases[] = {
        {"Fire1", Action::Unarmed_L1, "unarmed_punch1"}, {"Fire2", Action::Unarmed_R1, "unarmed_kick1"},
        {"T", Action::ThrowShuriken, "throw_shuriken"},  {"B", Action::PullLever, "pull_lever"},
        {"N", Action::PushButton, "push_button"},        {"G", Action::Dance1, "dance_1"},
        {"H", Action::Dance2, "dance_2"},                {"J", Action::Dance3, "dance_3"},
    };
    // Each case gets a scenario of its own, so no action is still running when the next key is
    // pressed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HeroScenario s = combat(1.3, HeroScenario::k60Fps);
        s.tap("Q", 0.5);  // None to Unarmed: the bare-handed actions need a weapon kind chosen
        const std::string key = c.key;
        // Fire1 and Fire2 are sent as buttons and the rest as keys, told apart by the prefix.
        if (key.starts_with("Fire")) s.button(c.key, 1.0, 1.05);
        else s.tap(c.key, 1.0);
        s.run();
        EXPECT_EQ(of(Action::None), s.sample(0.9)[kAction]);
        EXPECT_EQ(of(c.action), s.sample(1.1)[kAction]);
        // clipTime gives -1 for a clip that is not playing, so 0 or more means it plays.
        EXPECT_GE(clipTime(s.sample(1.2), c.clip), 0.0f) << c.clip << " plays";
    }
}

// Pull on K leaves B driving nothing; Dance 1 on N swaps, so G pushes the button N pushed.
TEST(HeroAnim, a_rebound_mode_key_starts_its_action_and_a_clash_moves_the_other_to_the_old_key) {
    // Only two bindings are given, yet four keys change meaning: K and N gain the named actions, B
    // is left empty, and G takes over the push from N. H is in neither binding and has to keep its
    // own dance.
    struct Case {
        const char* key;
        Action action;
    };
    const Case cases[] = {
        {"K", Action::PullLever}, {"B", Action::None}, {"N", Action::Dance1}, {"G", Action::PushButton},
        {"H", Action::Dance2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        HeroScenario s = combat(1.3, HeroScenario::k60Fps);
        s.scenario["settings"] = Json{{"controls", {{"keys", {{"PullLever", "K"}, {"Dance1", "N"}}}}}};
        s.tap("Q", 0.5).tap(c.key, 1.0).run();
        EXPECT_EQ(of(c.action), s.sample(1.1)[kAction]);
    }
}

// The press at 1.2 s is 0.2 s into the first punch and is refused; the one at 1.5 s is 0.5 s in
// and is taken. The kick at 2.7 s follows the first by 0.5 s and chains, and the one at 2.75 s
// comes only 0.05 s into the second.
TEST(HeroAnim, a_second_punch_needs_the_first_to_have_run_0_4_s_and_kicks_do_not_chain_past_the_second) {
    HeroScenario s = combat(3.4, HeroScenario::k60Fps);
    s.tap("Q", 0.5).button("Fire1", 1.0, 1.03).button("Fire1", 1.2, 1.23).button("Fire1", 1.5, 1.53);
    s.button("Fire2", 2.2, 2.23).button("Fire2", 2.7, 2.73).button("Fire2", 2.75, 2.78).run();
    EXPECT_EQ(of(Action::Unarmed_L1), s.sample(1.3)[kAction]) << "0.2 s in: still the first";
    EXPECT_EQ(of(Action::Unarmed_L2), s.sample(1.55)[kAction]);
    EXPECT_EQ(of(Action::Unarmed_R2), s.sample(2.8)[kAction]) << "a press during the second kick changes nothing";
}

// The speed each action lets the hero move at, sent to the motor in every grounded step.
TEST(HeroAnim, each_action_sends_its_speed_to_the_motor_in_the_grounded_steps) {
    struct Case {
        Action action;
        float speed;  // 0.7: nothing sent, the motor's own speed
    };
    const Case cases[] = {
        {Action::Attack_L1, 0.2f},   {Action::Attack_L3, 0.2f},    {Action::Attack_L2, 0.3f},
        {Action::Unarmed_L1, 0.3f},  {Action::Unarmed_L2, 0.3f},   {Action::Attack_R1, 0.1f},
        {Action::Attack_R3, 0.1f},   {Action::Unarmed_R1, 0.1f},   {Action::DrawSword, 0.1f},
        {Action::ThrowShuriken, 0.1f}, {Action::Attack_R2, 0.5f},  {Action::Unarmed_R2, 0.0f},
        {Action::Dance1, 0.0f},      {Action::Dance2, 0.0f},       {Action::Dance3, 0.0f},
        {Action::PullLever, 0.0f},   {Action::PushButton, 0.0f},   {Action::ShootBow, 0.0f},
        {Action::DrawBow, 0.0f},     {Action::DrawRifle, 0.0f},    {Action::ReloadRifle, 0.0f},
        {Action::DrawPistol, 0.0f},  {Action::ReloadPistol, 0.0f}, {Action::ShootRifle, 0.7f},
        {Action::ShootPistol, 0.7f}, {Action::None, 0.7f},
    };
    // With no weapon kind chosen no action step runs, so each action stays as set.
    HeroScenario s = combat(1.0 + 0.1 * std::size(cases), HeroScenario::kStep);
    s.watch("#Player:HeroMotor.curSpeed");
    double t = 1.0;
    for (const Case& c : cases) {
        // The speed is first set to -1, which no case expects. Otherwise a value left by the case
        // before could pass, as with the first two, which share 0.2.
        s.set(t, "#Player:HeroMotor.curSpeed", -1.0).set(t, kAction, of(c.action));
        t += 0.1;
    }
    s.run();
    // Counting up again by the same additions gives the same times as when the values were set,
    // rounding included.
    t = 1.0;
    for (const Case& c : cases) {
        // Read 0.04 s after the action is set and 0.06 s before the next one replaces it.
        EXPECT_FLOAT_EQ(c.speed, s.sample(t + 0.04)["#Player:HeroMotor.curSpeed"].get<float>()) << of(c.action);
        t += 0.1;
    }
}

// Uses an action that by itself sends no speed and leaves the motor at 0.7, so a speed of 0 can
// only come from the landing.
TEST(HeroAnim, while_landing_even_an_action_without_a_speed_stops_the_hero) {
    HeroScenario s = combat(1.2, HeroScenario::kStep);
    s.watch("#Player:HeroMotor.curSpeed").set(1.0, "#Player:HeroMotor.curSpeed", -1.0).set(1.0, kAction, of(Action::ShootRifle));
    s.set(1.0, "#Player:HeroAnim.mainState", of(Main::Landing)).run();
    EXPECT_FLOAT_EQ(0.0f, s.sample(1.0)["#Player:HeroMotor.curSpeed"].get<float>());
}

}  // namespace
}  // namespace stin::test
