/*
 * Drives the hero's motor frame by frame with touch and keyboard input, then checks the mode,
 * evade and weapon state left in the motor and the animation. Input is set first and is seen by
 * the next rig.frame(), so the time of a press is read from Time::time after that frame. Every
 * test builds a fresh HeroRig, because the last tap time, the evade direction and the locks carry
 * over from one press to the next. Several tests write the animation's state or call a delegate
 * directly, which puts the motor in a situation without playing it out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "HeroRig.h"

namespace stin::test {
namespace {

using MoveState = HeroMotor::MoveState;
using MainState = HeroAnim::MainState;
using WeaponState = HeroAnim::WeaponState;

// Taps start 1 s into the level, clear of its first frames.
constexpr double kFirstTap = 1.0;

// The gap in seconds runs from the frame that sees the first press to the frame that sees the
// second, not from release to press.
struct TouchGap {
    double gap;
    bool evades;
};
// googletest finds this by argument-dependent lookup and prints a failing case as its gap; without
// it the struct would show as raw bytes.
void PrintTo(const TouchGap& g, std::ostream* os) { *os << g.gap << " s"; }

class TouchDoubleTap : public testing::TestWithParam<TouchGap> {};

TEST_P(TouchDoubleTap, evades_only_between_0_15_and_0_8_seconds) {
    HeroRig rig;
    // Stops one frame short, so that the frame run with the button down is the one that lands on
    // kFirstTap.
    rig.until(kFirstTap - rig.frameTime);
    rig.touch("Up", true);
    rig.frame();
    const double first = Time::time;
    rig.touch("Up", false);
    // One frame short again: with a gap of 0.5 the button goes down at first + 0.5 - frameTime and
    // the next frame sees it at first + 0.5. Being a frame late would push the 0.14 and 0.79 cases
    // towards or over their limits.
    rig.until(first + GetParam().gap - rig.frameTime);
    rig.touch("Up", true);
    rig.frame();
    EXPECT_NEAR(first + GetParam().gap, Time::time, 1e-6);
    EXPECT_EQ(GetParam().evades, rig.motor->isDoubleTap);
    EXPECT_EQ(GetParam().evades, rig.motor->moveState == MoveState::Evade);
    EXPECT_EQ(GetParam().evades, rig.anim->mainState == MainState::Evade);
    // A touch evade sets both locks in the frame of the second press; how long each one lasts is
    // followed in the test of the lapsing locks below.
    EXPECT_EQ(GetParam().evades, rig.motor->drawBow);
    EXPECT_EQ(GetParam().evades, rig.motor->kotoul);
    // Up is recorded under its keyboard name, W. A press that completes no double tap leaves the
    // single space.
    EXPECT_EQ(GetParam().evades ? "W" : " ", rig.motor->lastKey);
    EXPECT_TRUE(rig.hud->forwardB) << "the second press still holds the direction";
    EXPECT_FLOAT_EQ(1.0f, rig.hud->axisV);
    // The time is noted whether or not the press rolled, so a rejected press can open the next
    // pair.
    EXPECT_FLOAT_EQ(static_cast<float>(Time::time), rig.motor->lastTapTime);
}

// The cases at 0.14 and 0.16 and at 0.79 and 0.81 sit 0.01 s either side of the two limits; the
// limits themselves are not tried.
INSTANTIATE_TEST_SUITE_P(HeroMotor, TouchDoubleTap,
                         testing::Values(TouchGap{0.10, false}, TouchGap{0.14, false}, TouchGap{0.16, true},
                                         TouchGap{0.5, true}, TouchGap{0.79, true}, TouchGap{0.81, false},
                                         TouchGap{1.5, false}));

// The keyboard's window has no lower bound: a second press of W within 0.8 s rolls. The second press
// comes in the last frame within the gap when it should roll, in the first frame past it when not.
struct KeyGap {
    double frameTime;
    double gap;
    bool evades;
};
void PrintTo(const KeyGap& g, std::ostream* os) { *os << g.gap << " s at " << 1.0 / g.frameTime << " fps"; }

class KeyboardDoubleTap : public testing::TestWithParam<KeyGap> {};

// The gap is turned into a whole number of frames, since a press can only be seen on a frame. At
// 30 fps a gap of 0.79 is 23.7 frames, so the second press comes in frame 23, at about 0.767 s; a
// gap of 0.81 is 24.3 frames, so it comes in frame 25, at about 0.833 s.
TEST_P(KeyboardDoubleTap, evades_only_within_0_8_seconds) {
    const KeyGap g = GetParam();
    HeroRig rig;
    rig.frameTime = g.frameTime;
    rig.until(kFirstTap);
    rig.key(Key::W, true);
    rig.frame();
    const double first = Time::time;
    rig.key(Key::W, false);
    const double second = first + g.gap;
    const double frames = (second - Time::time) / g.frameTime;
    // The 1e-6 absorbs rounding in the division: 0.05 / 0.01 may come out just under 5 and would
    // otherwise be floored to 4. One frame is held back because the press needs a frame of its
    // own.
    rig.frame(static_cast<int>(g.evades ? std::floor(frames + 1e-6) : std::ceil(frames - 1e-6)) - 1);
    rig.key(Key::W, true);
    rig.frame();
    // Checks the set-up before the motor: if the rounding to frames had carried the press across
    // 0.8 s, the expectations below would judge the wrong case.
    ASSERT_EQ(g.evades, Time::time - first < 0.8) << "the second press came " << Time::time - first << " s later";
    if (g.evades) {
        EXPECT_LE(Time::time, second + 1e-6);
    } else {
        EXPECT_GE(Time::time, second - 1e-6);
    }
    EXPECT_EQ(g.evades, rig.motor->isDoubleTap);
    EXPECT_EQ(g.evades, rig.motor->moveState == MoveState::Evade);
    EXPECT_EQ(g.evades, rig.anim->mainState == MainState::Evade);
    EXPECT_EQ(g.evades ? "W" : " ", rig.motor->lastKey);
    EXPECT_FLOAT_EQ(static_cast<float>(Time::time), rig.motor->lastTapTime) << "every press is noted";
}

// The 0.05 s case would be too soon for touch but rolls here. The other gaps straddle 0.8 s at
// four frame rates, as the frame length decides how near to the limit a press can come.
INSTANTIATE_TEST_SUITE_P(HeroMotor, KeyboardDoubleTap,
                         testing::Values(KeyGap{0.01, 0.05, true}, KeyGap{0.01, 0.79, true}, KeyGap{0.01, 0.81, false},
                                         KeyGap{1.0 / 30, 0.79, true}, KeyGap{1.0 / 30, 0.81, false},
                                         KeyGap{1.0 / 60, 0.79, true}, KeyGap{1.0 / 60, 0.81, false},
                                         KeyGap{1.0 / 144, 0.79, true}, KeyGap{1.0 / 144, 0.81, false}));

// The presses come at about 1.0, 1.1 and 1.4 s. The second follows the first by only 0.1 s, under
// the 0.15 s limit, so it does not roll; the third follows the second by 0.3 s and does.
TEST(HeroMotor, a_touch_tap_too_soon_still_counts_as_the_first_of_a_double_tap) {
    HeroRig rig;
    rig.until(kFirstTap);
    rig.tapTouch("Right");
    rig.until(kFirstTap + 0.1);
    rig.tapTouch("Right");
    EXPECT_FALSE(rig.motor->isDoubleTap);
    rig.until(kFirstTap + 0.4);
    rig.touch("Right", true);
    rig.frame();
    EXPECT_TRUE(rig.motor->isDoubleTap);
    EXPECT_EQ("D", rig.motor->lastKey);
    EXPECT_EQ(rig.hero->transform().right(), rig.motor->evadeDir);
    EXPECT_EQ(HeroAnim::EvadeState::Right, rig.anim->evadeState);
}

// Timed from the evade, kotoul is still set at 1.29 s and gone by 1.31 s, while drawBow outlasts
// it and is gone by 2.01 s.
TEST(HeroMotor, touch_taps_are_ignored_while_rolling_and_the_locks_lapse_on_time) {
    HeroRig rig;
    rig.until(kFirstTap);
    rig.tapTouch("Down");
    rig.until(kFirstTap + 0.3);
    rig.touch("Down", true);
    rig.frame();
    const double evade = Time::time;
    ASSERT_TRUE(rig.motor->isDoubleTap);
    EXPECT_EQ("S", rig.motor->lastKey);
    EXPECT_EQ(-rig.hero->transform().forward(), rig.motor->evadeDir);
    rig.touch("Down", false);
    // The animation's evade is reset by hand, so that the tap at evade + 0.5 arrives with the
    // evade over but kotoul still set.
    rig.anim->EvadeReset();
    const float tapTime = rig.motor->lastTapTime;
    rig.until(evade + 0.5);
    rig.tapTouch("Left");
    EXPECT_FLOAT_EQ(tapTime, rig.motor->lastTapTime) << "kotoul holds: the tap is not even noted";
    rig.until(evade + 1.29);
    EXPECT_TRUE(rig.motor->kotoul);
    rig.until(evade + 1.31);
    EXPECT_FALSE(rig.motor->kotoul);
    EXPECT_TRUE(rig.motor->drawBow);
    rig.until(evade + 2.01);
    EXPECT_FALSE(rig.motor->drawBow);
}

TEST(HeroMotor, keyboard_double_taps_evade_the_way_the_axes_point) {
    struct Case {
        Key key;
        const char* lastKey;
        Vector3 dir;
    };
    const Case cases[] = {{Key::W, "W", Vector3::forward()},
                          {Key::S, "S", Vector3::back()},
                          {Key::A, "A", Vector3::left()},
                          {Key::D, "D", Vector3::right()}};
    for (const Case& c : cases) {
        HeroRig rig;
        rig.until(kFirstTap);
        rig.tapKey(c.key);
        EXPECT_FALSE(rig.motor->isDoubleTap);
        rig.until(kFirstTap + 0.3);
        // Held rather than tapped, so the state is read in the very frame of the second press,
        // while the key still drives its axis.
        rig.key(c.key, true);
        rig.frame();
        EXPECT_TRUE(rig.motor->isDoubleTap) << c.lastKey;
        EXPECT_EQ(c.lastKey, rig.motor->lastKey);
        EXPECT_EQ(c.dir, rig.motor->evadeDir) << c.lastKey;
        EXPECT_FALSE(rig.motor->drawBow) << "only touch evades lock the bow";
        EXPECT_TRUE(rig.motor->kotoul);
        EXPECT_EQ(HeroAnim::ActionState::None, rig.anim->actionState);
    }
}

TEST(HeroMotor, a_keyboard_double_tap_with_both_axes_at_0_reuses_the_last_direction) {
    HeroRig rig;
    rig.until(kFirstTap);
    rig.tapKey(Key::D);
    // Two taps back to back are enough to roll, as the keyboard has no shortest gap.
    rig.tapKey(Key::D);
    ASSERT_TRUE(rig.motor->isDoubleTap);
    rig.anim->EvadeReset();
    // Waits well past 0.8 s, so the next press opens a new pair, and gives the horizontal axis
    // time to return to 0; otherwise D's leftover axis value could supply the direction.
    rig.until(kFirstTap + 2.0);
    ASSERT_FLOAT_EQ(0.0f, rig.engine.input().getAxis("Horizontal"));
    // W and S together hold the vertical axis at 0.
    for (int i = 0; i < 2; ++i) {
        // The first pass is the first tap and the second pass the second. Each runs one frame with
        // the keys down and one with them up, so the second pass counts as a new press.
        rig.key(Key::W, true);
        rig.key(Key::S, true);
        rig.frame();
        EXPECT_FLOAT_EQ(0.0f, rig.engine.input().getAxis("Vertical"));
        rig.key(Key::W, false);
        rig.key(Key::S, false);
        rig.frame();
    }
    EXPECT_TRUE(rig.motor->isDoubleTap);
    EXPECT_EQ("D", rig.motor->lastKey);
    EXPECT_EQ(Vector3::right(), rig.motor->evadeDir);
    EXPECT_EQ(HeroAnim::EvadeState::Right, rig.anim->evadeState);
}

// lastTapTime starts at 0 and every press that is seen overwrites it, so a value still at 0 proves
// that the tap was passed over.
TEST(HeroMotor, keyboard_taps_are_not_seen_while_climbing_aiming_the_bow_or_holding_left_shift) {
    HeroRig rig;
    rig.until(kFirstTap);
    // DrawBow serves as a marker: climbing leaves it alone, while a pending bow attack clears it,
    // which tells the two ways of ignoring a tap apart.
    rig.anim->actionState = HeroAnim::ActionState::DrawBow;
    rig.anim->mainState = MainState::Climbing;
    rig.tapKey(Key::W);
    EXPECT_FLOAT_EQ(0.0f, rig.motor->lastTapTime);
    EXPECT_EQ(HeroAnim::ActionState::DrawBow, rig.anim->actionState);
    rig.anim->mainState = MainState::Normal;
    rig.anim->utok2 = true;
    rig.tapKey(Key::W);
    EXPECT_FLOAT_EQ(0.0f, rig.motor->lastTapTime) << "a pending bow attack keeps the tap time";
    EXPECT_EQ(HeroAnim::ActionState::None, rig.anim->actionState) << "but the action is cleared";
    rig.anim->utok2 = false;
    rig.key(Key::LeftShift, true);
    // Without LeftShift these two taps would roll, being well within 0.8 s of each other.
    rig.tapKey(Key::W);
    rig.tapKey(Key::W);
    EXPECT_FLOAT_EQ(0.0f, rig.motor->lastTapTime);
    EXPECT_FALSE(rig.motor->isDoubleTap);
}

TEST(HeroMotor, mode_keys_toggle_modes_and_raise_their_events) {
    HeroRig rig;
    // The rig has no ground: the animation's physics step would make the hero fall.
    rig.anim->useMotions = false;
    std::vector<bool> sneaks;
    int combats = 0, switches = 0;
    rig.motor->doSneakDel.subscribe([&](bool b) { sneaks.push_back(b); });
    rig.motor->doCombatDel.subscribe([&] { ++combats; });
    rig.motor->doSwitchWeapDel.subscribe([&] { ++switches; });
    rig.frame();
    rig.tapKey(Key::X);
    EXPECT_EQ(MoveState::Walking, rig.motor->moveState);
    rig.tapKey(Key::X);
    EXPECT_EQ(MoveState::Normal, rig.motor->moveState);
    rig.tapKey(Key::V);
    EXPECT_EQ(MoveState::Sneaking, rig.motor->moveState);
    EXPECT_EQ(MainState::Sneak, rig.anim->mainState);
    rig.tapKey(Key::V);
    EXPECT_EQ(MoveState::Normal, rig.motor->moveState);
    EXPECT_EQ(MainState::Normal, rig.anim->mainState);
    // Sneaking reports its new state, true on entering and false on leaving.
    EXPECT_EQ((std::vector<bool>{true, false}), sneaks);
    rig.tapKey(Key::C);
    EXPECT_EQ(MoveState::CombatStance, rig.motor->moveState);
    // Set by hand, because the way back to Normal depends on the animation being in Combat, as it
    // does for utok below. The combat event carries no state and is raised both ways, hence the
    // count of 2.
    rig.anim->mainState = MainState::Combat;
    rig.tapKey(Key::C);
    EXPECT_EQ(MoveState::Normal, rig.motor->moveState);
    EXPECT_EQ(2, combats);
    // LeftShift in the air does not sprint; X pressed in the same frame is then taken.
    ASSERT_FALSE(rig.motor->Grounded());
    rig.key(Key::LeftShift, true);
    rig.key(Key::X, true);
    rig.frame();
    EXPECT_EQ(MoveState::Walking, rig.motor->moveState);
    rig.key(Key::LeftShift, false);
    rig.key(Key::X, false);
    rig.frame();
    // On a beam the mode keys are ignored.
    rig.motor->moveState = MoveState::Balancing;
    rig.tapKey(Key::V);
    rig.tapKey(Key::X);
    EXPECT_EQ(MoveState::Balancing, rig.motor->moveState);
    // Still the two events from before the beam: the V pressed while balancing raised none.
    EXPECT_EQ(2u, sneaks.size());
    EXPECT_EQ(0, switches);
}

TEST(HeroMotor, key_q_steps_the_weapon_and_wraps_from_none_to_unarmed) {
    // Where from and to are equal the step is refused: a bow stays in hand during combat or while
    // a weapon is being drawn.
    struct Case {
        WeaponState from, to;
        MainState main;
        bool drawing;
    };
    const Case cases[] = {
        {WeaponState::Unarmed, WeaponState::Sword, MainState::Normal, false},
        {WeaponState::Pistol, WeaponState::None, MainState::Normal, false},
        {WeaponState::None, WeaponState::Unarmed, MainState::Sneak, false},
        {WeaponState::Bow, WeaponState::Bow, MainState::Combat, false},
        {WeaponState::Bow, WeaponState::Bow, MainState::Normal, true},
    };
    for (const Case& c : cases) {
        HeroRig rig;
        rig.anim->useMotions = false;
        int switches = 0;
        // Heard before HeroAnim's weapon switch, which goes on past kinds the rig has no models of.
        WeaponState stepped = c.from;
        rig.motor->doSwitchWeapDel.subscribe([&] {
            ++switches;
            stepped = rig.anim->weaponState;
        });
        rig.frame();
        rig.anim->weaponState = c.from;
        rig.anim->mainState = c.main;
        rig.anim->isWeaponDraw = c.drawing;
        rig.tapKey(Key::Q);
        // In the refused cases the handler never runs, and stepped keeps its starting value
        // c.from, which equals c.to.
        EXPECT_EQ(c.to, stepped) << static_cast<int>(c.from);
        EXPECT_EQ(c.from == c.to ? 0 : 1, switches);
    }
}

// The animation's mainState decides the direction, so it is changed by hand between the two calls.
TEST(HeroMotor, utok_enters_combat_stance_unless_the_hero_is_in_combat) {
    HeroRig rig;
    rig.frame();
    rig.motor->utok();
    EXPECT_EQ(MoveState::CombatStance, rig.motor->moveState);
    rig.anim->mainState = MainState::Combat;
    rig.motor->utok();
    EXPECT_EQ(MoveState::Normal, rig.motor->moveState);
}

TEST(HeroMotor, climb_and_physics_names_reset_the_mode) {
    const std::pair<const char*, bool> climbNames[] = {{"None", true}, {"Edge", true}, {"Ledge", true},
                                                       {"End", true},  {"Climb", false}, {"Top", false}};
    HeroRig rig;
    rig.frame();
    for (auto [name, resets] : climbNames) {
        // Set anew for each name, since a name that resets leaves Normal behind and would hide
        // what the next one does.
        rig.motor->moveState = MoveState::Sprinting;
        rig.climb->doClimbDel(name);
        EXPECT_EQ(resets ? MoveState::Normal : MoveState::Sprinting, rig.motor->moveState) << name;
    }
    rig.motor->moveState = MoveState::Sneaking;
    // Start leaves the mode as it is; only End, of these two, returns it to Normal.
    rig.phys->doPhysDel("Start");
    EXPECT_EQ(MoveState::Sneaking, rig.motor->moveState);
    rig.phys->doPhysDel("End");
    EXPECT_EQ(MoveState::Normal, rig.motor->moveState);
}

}  // namespace
}  // namespace stin::test
