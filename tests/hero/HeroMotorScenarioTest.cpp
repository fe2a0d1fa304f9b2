#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CombatScenario.h"
#include "hero/HeroMotor.h"

namespace stin::test {
namespace {

// Each physics step adds the push p, then ground drag keeps (1 - 6.5 * 0.02) of the velocity:
// the speed settles where v = (v + p) * 0.87.
constexpr float steady(float push) { return push * 0.87f / 0.13f; }
// What the contact solver leaves of a velocity set to 0.
constexpr float kStopped = 1e-4f;

struct SpeedCase {
    const char* name;
    std::vector<const char*> modeKeys;  // tapped at 0.5 s, on the ground
    std::vector<const char*> moveKeys;  // held from 1 s to 4 s
    float expected;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

// Every case runs at one physics step per frame and at 60 fps, where some frames have no step.
class HeroMotorAt : public testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(HeroMotor, HeroMotorAt, HeroScenario::frameTimes(),
                         [](const testing::TestParamInfo<double>& i) { return HeroScenario::frameTimeName(i.param); });

class GroundSpeed : public testing::TestWithParam<std::tuple<SpeedCase, double>> {};

TEST_P(GroundSpeed, settles_where_the_push_and_the_ground_drag_balance) {
    const auto& [c, dt] = GetParam();
    HeroScenario s(4.0, dt);
    double t = 0.5;
    for (const char* k : c.modeKeys) {
        s.tap(k, t);
        t += 0.1;
    }
    for (const char* k : c.moveKeys) s.hold(k, 1.0, 4.0);
    s.run();
    EXPECT_NEAR(c.expected, s.horizontalSpeed(3.5), c.expected * 0.02f);
    EXPECT_TRUE(s.grounded(3.5));
    EXPECT_NEAR(0.0f, s.velocity(3.5, 1), 0.05f) << "flat ground: the push stays horizontal";
}

INSTANTIATE_TEST_SUITE_P(
    HeroMotor, GroundSpeed,
    testing::Combine(testing::Values(SpeedCase{"Normal", {}, {"W"}, steady(0.7f)},            // 4.685 m/s
                    SpeedCase{"Walking", {"X"}, {"W"}, steady(0.31f)},
                    SpeedCase{"Sneaking", {"V"}, {"W"}, steady(0.31f)},
                    SpeedCase{"Sprinting", {"LeftShift"}, {"W"}, steady(1.2f)},
                    SpeedCase{"CombatStance", {"C"}, {"W"}, steady(0.7f)},
                    SpeedCase{"Backward", {}, {"S"}, steady(0.31f)},
                    SpeedCase{"BackwardSprinting", {"LeftShift"}, {"S"}, steady(0.31f)},
                    SpeedCase{"BackwardAndSideways", {}, {"S", "D"}, steady(0.31f)},
                    SpeedCase{"Sideways", {}, {"D"}, steady(0.6f)},
                    SpeedCase{"ForwardAndSideways", {}, {"W", "A"}, steady(0.6f)},
                    SpeedCase{"SidewaysSprinting", {"LeftShift"}, {"D"}, steady(1.2f)},
                    SpeedCase{"SidewaysInCombatStance", {"C"}, {"A"}, steady(0.7f)}),
                     HeroScenario::frameTimes()),
    [](const testing::TestParamInfo<std::tuple<SpeedCase, double>>& i) {
        return std::string(std::get<0>(i.param).name) + "_" + HeroScenario::frameTimeName(std::get<1>(i.param));
    });

TEST_P(HeroMotorAt, releasing_the_touch_button_stops_the_hero_in_the_next_step) {
    HeroScenario s(3.5, GetParam());
    s.touch("Up", 1.0, 3.0).run();
    EXPECT_NEAR(steady(0.7f), s.horizontalSpeed(2.9), steady(0.7f) * 0.02f);
    // The HUD sees the release after the frame's physics step, so the stop comes one step later.
    EXPECT_LT(s.horizontalSpeed(3.02), kStopped);
    EXPECT_LT(s.horizontalSpeed(3.3), kStopped);
}

TEST_P(HeroMotorAt, releasing_one_touch_direction_stops_the_hero_until_up_is_pressed_anew) {
    HeroScenario s(5.0, GetParam());
    s.touch("Up", 1.0, 3.0).touch("Left", 2.0, 2.2).touch("Up", 3.2, 5.0).run();
    EXPECT_GT(s.horizontalSpeed(2.18), 3.0f);
    EXPECT_LT(s.horizontalSpeed(2.26), kStopped) << "Up is still held but released with Left";
    EXPECT_LT(s.horizontalSpeed(2.9), kStopped);
    EXPECT_NEAR(steady(0.7f), s.horizontalSpeed(4.9), steady(0.7f) * 0.02f);
    EXPECT_GT(s.velocity(4.9, 2), 0.0f) << "forward again";
}

TEST_P(HeroMotorAt, releasing_w_lets_the_hero_slide_for_0_7_seconds) {
    HeroScenario s(4.5, GetParam());
    s.hold("W", 1.0, 3.0).run();
    EXPECT_GT(s.horizontalSpeed(3.4), 0.5f) << "still pushed while the axis ramps down";
    EXPECT_GT(s.horizontalSpeed(3.66), 0.01f) << "then sliding under drag";
    EXPECT_LT(s.horizontalSpeed(3.74), kStopped) << "the stop cool-down is over";
    // Without canStopFast the release starts no cool-down: the stop comes as soon as the axis is 0.
    HeroScenario fast(4.5, GetParam());
    fast.set(0.1, "#Player:HeroMotor.canStopFast", false).hold("W", 1.0, 3.0).run();
    EXPECT_LT(fast.horizontalSpeed(3.4), kStopped);
}

TEST_P(HeroMotorAt, holding_jump_jumps_in_every_grounded_step_then_cools_down) {
    for (bool onScreen : {false, true}) {
        SCOPED_TRACE(onScreen ? "the HUD's jump button" : "the Jump button");
        HeroScenario s(3.0, GetParam());
        s.watch("#Player:HeroMotor.canJump");
        if (onScreen)
            s.call(1.0, "#gui:guiskript.skokZacatek").call(1.1, "#gui:guiskript.skokKonec");
        else
            s.button("Jump", 1.0, 1.1);
        s.run();
        // Held for the five steps from 1.0 s to 1.08 s, all still within reach of the ground ray.
        float before = s.velocity(0.98, 1);
        for (double t = 1.0; t < 1.09; t += HeroScenario::kStep) {
            EXPECT_TRUE(s.grounded(t)) << t;
            EXPECT_GT(s.velocity(t, 1), before + 0.5f) << "a jump at " << t;
            before = s.velocity(t, 1);
        }
        EXPECT_FALSE(s.grounded(1.3));
        auto canJump = [&](double t) { return s.sample(t)["#Player:HeroMotor.canJump"].get<bool>(); };
        // Each jump's cool-down allows jumps for 0.7 s, bars them for 0.7 s, then allows them again. The
        // later jumps' bars all fall inside the first one's, so the first jump (at 1 s) decides.
        EXPECT_TRUE(canJump(1.66));
        EXPECT_FALSE(canJump(1.74));
        EXPECT_FALSE(canJump(2.36));
        EXPECT_TRUE(canJump(2.44));
    }
}

TEST_P(HeroMotorAt, a_speed_from_the_animation_holds_while_fire1_is_held_and_blocks_jumps) {
    HeroScenario s(6.0, GetParam());
    s.watch("#Player:HeroMotor.getsSpeed")
        .hold("W", 1.0, 6.0)
        .button("Fire1", 1.5, 4.0)
        .call(1.6, "#Player:HeroMotor.DoSetSpeed", 0.2)
        .button("Jump", 3.0, 3.2)
        .run();
    EXPECT_NEAR(steady(0.2f), s.horizontalSpeed(2.9), steady(0.2f) * 0.02f);
    EXPECT_TRUE(s.grounded(3.2)) << "no jump while the speed is given";
    EXPECT_NEAR(0.0f, s.velocity(3.2, 1), 0.05f);
    EXPECT_TRUE(s.sample(3.9)["#Player:HeroMotor.getsSpeed"].get<bool>());
    EXPECT_FALSE(s.sample(4.04)["#Player:HeroMotor.getsSpeed"].get<bool>());
    EXPECT_NEAR(steady(0.7f), s.horizontalSpeed(5.9), steady(0.7f) * 0.02f);
}

// The first press of a level is the first of a double tap, whenever it comes (in the first frame, or
// half a second in): only a second one within 0.8 s rolls.
class LevelStart : public testing::TestWithParam<double> {};
INSTANTIATE_TEST_SUITE_P(HeroMotor, LevelStart, timedFrameTimes(), frameRateName);

TEST_P(LevelStart, the_first_direction_press_after_the_level_starts_never_rolls) {
    struct Case {
        const char* name;
        bool touch;
        const char* press;
        const char* lastKey;
    };
    for (const Case& c : {Case{"W", false, "W", "W"}, Case{"S", false, "S", "S"}, Case{"A", false, "A", "A"},
                          Case{"D", false, "D", "D"}, Case{"Up", true, "Up", "W"}, Case{"Down", true, "Down", "S"},
                          Case{"Left", true, "Left", "A"}, Case{"Right", true, "Right", "D"}}) {
        for (double first : {GetParam(), 0.5}) {
            SCOPED_TRACE(std::string(c.name) + " first at " + std::to_string(first));
            HeroScenario s(first + 1.2, GetParam());
            s.watch("#Player:HeroMotor.lastKey");
            if (c.touch) s.touch(c.press, first, first + 0.1).touch(c.press, first + 0.4, first + 0.5);
            else s.hold(c.press, first, first + 0.1).hold(c.press, first + 0.4, first + 0.5);
            s.run();
            for (const Json& x : s.samples)
                if (x["time"].get<double>() < first + 0.4 - 1e-6) {
                    ASSERT_NE(9, x["#Player:HeroAnim.mainState"]) << "rolled at " << x["time"];
                }
            EXPECT_EQ(9, s.mainState(first + 0.4)) << "the second press rolls";
            EXPECT_EQ(c.lastKey, s.sample(first + 0.4)["#Player:HeroMotor.lastKey"]);
        }
    }
}

TEST_P(HeroMotorAt, a_touch_double_tap_pushes_the_evade_instead_of_walking_back) {
    HeroScenario s(3.0, GetParam());
    s.touch("Down", 1.0, 1.1).touch("Down", 1.4, 3.0).run();
    EXPECT_EQ(static_cast<int>(HeroMotor::MoveState::Evade), s.moveState(1.5));
    EXPECT_EQ(9, s.mainState(1.5));
    EXPECT_NEAR(-steady(0.7f), s.velocity(2.1, 2), steady(0.7f) * 0.02f);
    // The roll's clip ends the evade; Down still held walks the hero back.
    EXPECT_EQ(0, s.mainState(2.5));
    EXPECT_NEAR(-steady(0.31f), s.velocity(2.95, 2), steady(0.31f) * 0.03f);
}

TEST_P(HeroMotorAt, the_balance_events_follow_the_beam_under_the_hero) {
    // The beam on layer 9 runs from z = 10 to z = 20 at x = 4, 0.3 m high.
    HeroScenario s(6.0, GetParam());
    s.set(1.0, HeroScenario::kPosition, Json::array({4.0, 0.35, 11.0})).hold("W", 1.2, 6.0).run();
    EXPECT_EQ(static_cast<int>(HeroMotor::MoveState::Balancing), s.moveState(1.5));
    EXPECT_EQ(6, s.mainState(1.5)) << "HeroAnim is on the beam too";
    EXPECT_NEAR(steady(0.7f), s.horizontalSpeed(2.5), steady(0.7f) * 0.03f);
    double off = 0;
    for (const Json& sample : s.samples)
        if (sample["time"].get<double>() > 1.5 && sample["#Player:HeroMotor.moveState"] == 0) {
            off = sample["time"].get<double>();
            break;
        }
    ASSERT_GT(off, 0.0) << "the hero never left the beam";
    EXPECT_GT(s.position(off, 2), 20.0f) << "past the end of the beam";
    EXPECT_EQ(0, s.mainState(off));
    EXPECT_NEAR(0.0f, s.position(off + 0.5, 1), 0.01f) << "down on the ground";
    EXPECT_EQ(0, s.moveState(off + 0.5));
}

TEST_P(HeroMotorAt, on_the_steep_downhill_slope_the_push_follows_the_slope) {
    // The 30 degree slope runs down along +z at x = 20, from 5 m high at z = 12 to the ground at z = 20.7.
    HeroScenario s(4.0, GetParam());
    s.set(1.0, HeroScenario::kPosition, Json::array({20.0, 4.1, 13.7})).hold("W", 1.2, 4.0).run();
    int grounded = 0, steps = 0;
    for (double t = 1.3; t < 2.2; t += HeroScenario::kStep, ++steps) grounded += s.grounded(t);
    EXPECT_GT(grounded, steps * 9 / 10) << "the hero runs down on the slope, not off it";
    const float down = -s.velocity(1.8, 1) / s.horizontalSpeed(1.8);
    EXPECT_NEAR(std::tan(30.0f * Mathf::Deg2Rad), down, 0.1f);
    EXPECT_NEAR(0.0f, s.position(3.2, 1), 0.01f) << "at the bottom";
    EXPECT_GT(s.position(3.2, 2), 20.7f);
}

TEST(HeroMotor, slope_forward_tilts_down_only_on_a_downhill_steeper_than_22_degrees) {
    const Vector3 fwd = Vector3::forward(), up = Vector3::up();
    auto normalOf = [](float downhillDegrees) {
        const float a = downhillDegrees * Mathf::Deg2Rad;
        return Vector3(0.0f, std::cos(a), std::sin(a));
    };
    EXPECT_EQ(fwd, HeroMotor::slopeForward(fwd, up, up)) << "flat ground";
    EXPECT_EQ(fwd, HeroMotor::slopeForward(fwd, up, normalOf(20.0f)));
    EXPECT_EQ(fwd, HeroMotor::slopeForward(fwd, up, normalOf(21.9f)));
    EXPECT_EQ(fwd - up, HeroMotor::slopeForward(fwd, up, normalOf(22.1f)));
    EXPECT_EQ(fwd - up, HeroMotor::slopeForward(fwd, up, normalOf(30.0f)));
    EXPECT_EQ(fwd, HeroMotor::slopeForward(fwd, up, normalOf(-30.0f))) << "uphill";
}

TEST_P(HeroMotorAt, the_look_pad_turns_the_hero_by_the_stored_sensitivity) {
    for (bool shift : {false, true}) {
        HeroScenario s(3.5, GetParam());
        s.scenario["store"] = Json{{"HorizontalFreeLook", Json{{"float", 1.5}}}};
        s.watch("#Player:Transform.eulerAngles")
            .at(0.0, Json{{"set", "#Player:HeroMotor.mouseRotSpeed"}, {"value", 1.0}})
            .at(1.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 10.0}, {"y", 0.0}})
            .at(3.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}});
        if (shift) s.hold("LeftShift", 0.5, 3.5);
        s.run();
        const float yaw = s.sample(3.4)["#Player:Transform.eulerAngles"][1].get<float>();
        // 10 x 1 x 1.5 degrees per second for 2 s; LeftShift held stops the turn.
        EXPECT_NEAR(shift ? 0.0f : 30.0f, yaw, 0.5f) << (shift ? "LeftShift held" : "free");
    }
}

// Started directly on an empty store, the level has the sensitivity the menu would have written.
TEST_P(HeroMotorAt, a_level_started_on_an_empty_store_turns_by_the_default_sensitivity) {
    HeroScenario s(3.5, GetParam());
    s.watch("#Player:Transform.eulerAngles")
        .set(0.0, "#Player:HeroMotor.mouseRotSpeed", 1.0)
        .at(1.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 10.0}, {"y", 0.0}})
        .at(3.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}})
        .run();
    EXPECT_NEAR(30.0f, s.sample(3.4)["#Player:Transform.eulerAngles"][1].get<float>(), 0.5f);
}

// The playground's ground is 60 × 80 m (x -30 to 30, z -20 to 60) with low walls round it.
TEST_P(HeroMotorAt, walking_to_any_edge_of_the_playground_meets_a_wall) {
    struct Case {
        const char* key;
        double seconds;
        int axis;
        float edge;
    };
    for (const Case& c : {Case{"W", 15.0, 2, 60.0f}, Case{"S", 12.0, 2, -20.0f}, Case{"A", 9.0, 0, -30.0f},
                          Case{"D", 9.0, 0, 30.0f}}) {
        SCOPED_TRACE(c.key);
        HeroScenario s(c.seconds, GetParam());
        s.hold(c.key, 1.0, c.seconds).run();
        const double end = c.seconds - 0.1;
        EXPECT_NEAR(c.edge, s.position(end, c.axis), 1.0f) << "at the wall";
        EXPECT_NEAR(0.0f, s.position(end, 1), 0.05f) << "still on the ground";
    }
}

}  // namespace
}  // namespace stin::test
