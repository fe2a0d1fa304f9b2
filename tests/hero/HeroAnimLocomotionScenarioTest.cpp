#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CombatScenario.h"
#include "hero/HeroAnim.h"

namespace stin::test {
namespace {

using MainState = HeroAnim::MainState;

constexpr const char* kSpeeds = "#Player:Animation.playingSpeeds";
constexpr const char* kAngles = "#Player:Transform.eulerAngles";

int state(MainState s) { return static_cast<int>(s); }

// Physics steps run by game time t: one every 0.02 s, whatever the frame rate.
int stepsBy(double t) { return static_cast<int>(std::floor(t / 0.02 + 1e-4)); }

bool playing(const Json& sample, const std::string& clip) {
    for (const Json& c : sample[kPlaying])
        if (c == clip) return true;
    return false;
}

// The speed of a playing clip, or NaN when it is not playing.
float clipSpeed(const Json& sample, const std::string& clip) {
    const Json& names = sample[kPlaying];
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == clip) return sample[kSpeeds][i].get<float>();
    return NAN;
}

// The first sample from time `from` on that satisfies the test; null when none does.
template <class F>
const Json* first(const HeroScenario& s, double from, F test) {
    for (const Json& sample : s.samples)
        if (sample["time"].get<double>() >= from - 1e-6 && test(sample)) return &sample;
    return nullptr;
}
double timeOf(const Json* sample) { return sample ? (*sample)["time"].get<double>() : -1.0; }

HeroScenario locomotion(double seconds, double dt) {
    HeroScenario s(seconds, dt);
    s.scenario["store"] = Json{{"HorizontalFreeLook", Json{{"float", 1.5}}}, {"VerticalFreeLook", Json{{"float", 1.5}}}};
    s.watch(kPlaying).watch(kSpeeds);
    return s;
}

// The 5 m block at x = 18 to 22, z = 8 to 12: the hero starts on it facing +x and runs off its edge.
HeroScenario offTheBlock(double seconds, double dt) {
    HeroScenario s = locomotion(seconds, dt);
    s.set(0.5, HeroScenario::kPosition, Json::array({18.6, 5, 10})).set(0.5, kAngles, Json::array({0, 90, 0}));
    return s;
}

class HeroAnimAtFrameRate : public testing::TestWithParam<double> {};

TEST_P(HeroAnimAtFrameRate, a_standing_jump_lands_one_step_later_than_walking_off_a_ledge) {
    // A jump that never leaves the ground ray: its first grounded step arms the landing, the next lands.
    HeroScenario jump = locomotion(2.0, GetParam());
    jump.watch("#Player:HeroAnim.canLand").button("Jump", 1.0, 1.0 + GetParam()).run();
    const Json* jumped = first(jump, 0.9, [](const Json& s) { return s["#Player:HeroAnim.mainState"] == 1; });
    ASSERT_TRUE(jumped);
    EXPECT_TRUE((*jumped)["#Player:HeroAnim.canLand"].get<bool>()) << "armed in the jump's own step";
    const Json* landed = first(jump, timeOf(jumped), [](const Json& s) { return s["#Player:HeroAnim.mainState"] == 3; });
    ASSERT_TRUE(landed);
    EXPECT_EQ(1, stepsBy(timeOf(landed)) - stepsBy(timeOf(jumped)));
    for (const Json& s : jump.samples) {
        if (s["time"].get<double>() > 0.5) {
            EXPECT_TRUE(s["#Player:HeroMotor.grounded"].get<bool>()) << s["time"];
        }
    }
    EXPECT_TRUE(playing(*landed, "land"));
    EXPECT_TRUE(playing(*jumped, "jump"));

    // Off the ledge the hero falls; the first grounded step lands.
    HeroScenario ledge = offTheBlock(3.5, GetParam());
    ledge.watch("#Player:HeroAnim.cas").hold("W", 1.0, 3.5).run();
    const Json* airborne = first(ledge, 1.0, [](const Json& s) { return !s["#Player:HeroMotor.grounded"].get<bool>(); });
    ASSERT_TRUE(airborne);
    EXPECT_EQ(state(MainState::Falling), (*airborne)["#Player:HeroAnim.mainState"]);
    EXPECT_TRUE(playing(*airborne, "fall"));
    const Json* down = first(ledge, timeOf(airborne), [](const Json& s) { return s["#Player:HeroMotor.grounded"].get<bool>(); });
    ASSERT_TRUE(down);
    EXPECT_EQ(state(MainState::Landing), (*down)["#Player:HeroAnim.mainState"]) << "in the step that touched down";
    // The falling counter times the fall by frames.
    EXPECT_NEAR(timeOf(down) - timeOf(airborne), (*down)["#Player:HeroAnim.cas"].get<float>(), 2.5 * GetParam());
}

TEST_P(HeroAnimAtFrameRate, a_jump_in_the_air_falls_once_the_jump_clip_has_run_its_length) {
    // Jump held: a push in every grounded step until the ground ray loses the ground, a high jump.
    HeroScenario s = locomotion(3.0, GetParam());
    s.button("Jump", 1.0, 1.3).run();
    ASSERT_FALSE(s.grounded(1.5));
    // "jump" is 0.6 s long; the first push was at 1.0 s.
    EXPECT_EQ(state(MainState::Jumping), s.mainState(1.58));
    EXPECT_EQ(state(MainState::Falling), s.mainState(1.62));
    EXPECT_FALSE(s.grounded(1.62)) << "still in the air";
    EXPECT_TRUE(playing(s.sample(1.9), "fall"));
    const Json* down = first(s, 1.6, [](const Json& x) { return x["#Player:HeroMotor.grounded"].get<bool>(); });
    ASSERT_TRUE(down);
    EXPECT_EQ(state(MainState::Landing), (*down)["#Player:HeroAnim.mainState"]);
}

TEST_P(HeroAnimAtFrameRate, landing_faster_than_5_m_s_leaves_landing_in_the_next_step_unless_it_rolls) {
    struct Case {
        const char* name;
        bool sprint;
        bool impactRoll;
        double minLanding, maxLanding;  // seconds in Landing
    };
    // Walking lands at 4.7 m/s and stays until "land" is 0.3 s from its end (0.7 s long); sprinting
    // lands above 7 m/s; the impact roll holds until "roll_impact" is 0.1 s from its end (1.3 s long),
    // counted from the contact, which comes a few steps after the ground ray has found the ground.
    for (const Case c : {Case{"walking", false, false, 0.36, 0.46}, Case{"sprinting", true, false, 0.0, 0.025},
                         Case{"walking into an impact roll", false, true, 1.16, 1.36}}) {
        SCOPED_TRACE(c.name);
        HeroScenario s = offTheBlock(5.0, GetParam());
        if (c.sprint) s.tap("LeftShift", 0.8);
        // The impact roll from a real landing: a smaller margin makes this one hard.
        if (c.impactRoll) s.set(0.5, "#Player:HeroPhysic.hardSoftLandFactor", 4.0f);
        // A sprint held on runs into the playground's edge hard enough to fall over; this is about landing.
        if (c.sprint) s.set(0.5, "#Player:HeroPhysic.useRagdoll", false);
        s.hold("W", 1.0, 5.0).run();
        const Json* landing = first(s, 1.0, [](const Json& x) { return x["#Player:HeroAnim.mainState"] == 3; });
        ASSERT_TRUE(landing);
        const Json* after = first(s, timeOf(landing), [](const Json& x) { return x["#Player:HeroAnim.mainState"] != 3; });
        ASSERT_TRUE(after);
        EXPECT_EQ(state(MainState::Normal), (*after)["#Player:HeroAnim.mainState"]);
        const int steps = stepsBy(timeOf(after)) - stepsBy(timeOf(landing));
        EXPECT_GE(steps * 0.02, c.minLanding);
        EXPECT_LE(steps * 0.02, c.maxLanding);
        if (c.sprint) {
            EXPECT_EQ(1, steps);
        }
        if (c.impactRoll) {
            EXPECT_TRUE(playing(s.sample(timeOf(landing) + 0.2), "roll_impact"));
        }
    }
}

TEST_P(HeroAnimAtFrameRate, walking_backward_turns_the_clip_round_at_91_degrees_by_keyboard_and_140_by_touch) {
    struct Case {
        const char* name;
        std::vector<const char*> keys, touches;
        float speed;
    };
    // Backward moves at the walking push: the walk clip plays, at 1.05 either way.
    for (const Case& c : {Case{"S", {"S"}, {}, -1.05f}, Case{"S and D at 135 degrees", {"S", "D"}, {}, -1.05f},
                          Case{"Down", {}, {"Down"}, -1.05f}, Case{"Down and Right at 135 degrees", {}, {"Down", "Right"}, 1.05f},
                          Case{"W and D at 45 degrees", {"W", "D"}, {}, 1.05f}}) {
        SCOPED_TRACE(c.name);
        HeroScenario s = locomotion(3.0, GetParam());
        for (const char* k : c.keys) s.hold(k, 1.0, 3.0);
        for (const char* b : c.touches) s.touch(b, 1.0, 3.0);
        s.run();
        const Json& moving = s.sample(2.5);
        EXPECT_FLOAT_EQ(c.speed, clipSpeed(moving, "walk"));
    }
}

TEST_P(HeroAnimAtFrameRate, releasing_w_above_4_212_m_s_plays_the_stop_clip_which_w_cuts_short) {
    struct Case {
        const char* name;
        const char* mode;  // tapped before running
        double again;      // W pressed again, or 0
        bool stops;
    };
    for (const Case& c : {Case{"running", nullptr, 0.0, true}, Case{"walking", "X", 0.0, false},
                          Case{"running, W again", nullptr, 3.1, true}}) {
        SCOPED_TRACE(c.name);
        HeroScenario s = locomotion(4.5, GetParam());
        s.watch("#Player:HeroAnim.stopMotion");
        if (c.mode) s.tap(c.mode, 0.8);
        s.hold("W", 1.0, 3.0);
        if (c.again > 0) s.hold("W", c.again, 4.5);
        s.run();
        auto stopping = [&](double t) { return s.sample(t)["#Player:HeroAnim.stopMotion"].get<bool>(); };
        EXPECT_FALSE(stopping(2.9));
        EXPECT_EQ(c.stops, stopping(3.0)) << "set in the frame W is released";
        EXPECT_EQ(c.stops, playing(s.sample(3.05), "stop"));
        if (c.again > 0) {
            // At 100 times its speed "stop" is over in the frame after W; the hero runs on.
            EXPECT_FALSE(stopping(c.again + 2 * GetParam() + 1e-3));
            EXPECT_TRUE(playing(s.sample(4.4), "jogging"));
        } else if (c.stops) {
            // "stop" is 0.5 s long and holds the hero's clip until its end.
            EXPECT_TRUE(stopping(3.45));
            EXPECT_FALSE(stopping(3.55));
        }
    }
}

TEST_P(HeroAnimAtFrameRate, a_forward_evade_in_the_air_shows_cliff_jump_then_rolls_on_the_ground) {
    HeroScenario s = offTheBlock(4.0, GetParam());
    s.watch("#Player:HeroAnim.evadeState");
    // The hero runs off the block at about 1.86 s and double-taps W in the air.
    s.hold("W", 1.0, 1.9).tap("W", 2.0).tap("W", 2.2).run();
    const Json& air = s.sample(2.4);
    ASSERT_FALSE(air["#Player:HeroMotor.grounded"].get<bool>());
    EXPECT_EQ(state(MainState::Evade), air["#Player:HeroAnim.mainState"]);
    EXPECT_EQ(0, air["#Player:HeroAnim.evadeState"]);
    EXPECT_TRUE(playing(air, "cliff_jump"));
    EXPECT_FALSE(playing(air, "roll"));
    const Json* ground = first(s, 2.4, [](const Json& x) { return x["#Player:HeroMotor.grounded"].get<bool>(); });
    ASSERT_TRUE(ground);
    EXPECT_TRUE(playing(s.sample(timeOf(ground) + 0.2), "roll")) << "the roll once on the ground";
    const Json* ended = first(s, timeOf(ground), [](const Json& x) { return x["#Player:HeroAnim.mainState"] != 9; });
    ASSERT_TRUE(ended);
    EXPECT_EQ(state(MainState::Normal), (*ended)["#Player:HeroAnim.mainState"]);
}

TEST_P(HeroAnimAtFrameRate, a_backward_evade_from_the_beam_returns_to_normal_not_to_balance) {
    // The beam on layer 9 runs from z = 10 to z = 20 at x = 4, 0.3 m high.
    HeroScenario s = locomotion(4.0, GetParam());
    s.watch("#Player:HeroAnim.lastMainState")
        .set(0.5, HeroScenario::kPosition, Json::array({4.0, 0.35, 16.0}))
        .tap("S", 1.5)
        .tap("S", 1.8)
        .run();
    EXPECT_EQ(state(MainState::Balance), s.mainState(1.4));
    const Json* evade = first(s, 1.5, [](const Json& x) { return x["#Player:HeroAnim.mainState"] == 9; });
    ASSERT_TRUE(evade);
    EXPECT_EQ(state(MainState::Balance), (*evade)["#Player:HeroAnim.lastMainState"]);
    EXPECT_TRUE(playing(s.sample(timeOf(evade) + 0.3), "roll_back"));
    const Json* ended = first(s, timeOf(evade), [](const Json& x) { return x["#Player:HeroAnim.mainState"] != 9; });
    ASSERT_TRUE(ended);
    EXPECT_EQ(state(MainState::Normal), (*ended)["#Player:HeroAnim.mainState"]);
    // "roll_back" is 0.9 s long: the evade ends 0.1 s before its end.
    EXPECT_NEAR(0.8, timeOf(ended) - timeOf(evade), 2.5 * GetParam());
}

TEST_P(HeroAnimAtFrameRate, touch_running_leans_and_keyboard_running_does_not) {
    struct Case {
        const char* name;
        bool touch;
    };
    for (const Case c : {Case{"touch Up and Right", true}, Case{"keys W and D", false}}) {
        SCOPED_TRACE(c.name);
        HeroScenario s = locomotion(3.5, GetParam());
        s.watch("#Player:HeroAnim.leanRot").watch("#Player:HeroAnim.currRot").watch("_Ninja/root:Transform.eulerAngles");
        if (c.touch) s.touch("Up", 1.0, 3.5).touch("Right", 1.0, 3.5);
        else s.hold("W", 1.0, 3.5).hold("D", 1.0, 3.5);
        s.run();
        // Forward and right at the sideways push, 4 m/s at 45 degrees to the facing: the root turns
        // toward the way it runs either way.
        EXPECT_GT(s.horizontalSpeed(3.0), 2.7f);
        EXPECT_NEAR(45.0f, s.sample(3.0)["#Player:HeroAnim.currRot"].get<float>(), 1.0f);
        const float lean = s.sample(3.0)["#Player:HeroAnim.leanRot"].get<float>();
        const Json& root = s.sample(3.0)["_Ninja/root:Transform.eulerAngles"];
        EXPECT_NEAR(45.0f, root[1].get<float>(), 1.0f);
        if (c.touch) {
            EXPECT_NEAR(45.0f, lean, 1.0f);
            EXPECT_NEAR(45.0f * 0.3f, root[2].get<float>(), 0.5f) << "leaning by 0.3 of the lean";
        } else {
            EXPECT_FLOAT_EQ(0.0f, lean);
            EXPECT_NEAR(0.0f, std::remainder(root[2].get<float>(), 360.0f), 0.01f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, HeroAnimAtFrameRate, HeroScenario::frameTimes(),
                         [](const testing::TestParamInfo<double>& i) { return HeroScenario::frameTimeName(i.param); });

// The dive is timed by "cliff_jump" from its start: not by the clip that played before it (here "idle",
// 2 s into its loop and still fading out), which would end it in the frame it starts, nor by the
// previous dive's "cliff_jump", still fading out when a second dive follows.
class AirDive : public testing::TestWithParam<double> {};

TEST_P(AirDive, a_forward_evade_in_the_air_lasts_until_its_own_clip_is_0_1_s_from_its_end) {
    HeroScenario s = locomotion(4.5, GetParam());
    s.watch("#Player:HeroAnim.aC").watch(kTimes);
    // Standing from the start, then lifted 20 m: two seconds of falling before the ground.
    s.set(2.5, HeroScenario::kPosition, Json::array({0, 20, 0}));
    s.tap("W", 2.6).tap("W", 2.75).tap("W", 3.72).tap("W", 3.85).run();
    const Json* dive = first(s, 2.6, [](const Json& x) { return x["#Player:HeroAnim.mainState"] == 9; });
    ASSERT_TRUE(dive);
    EXPECT_NEAR(2.75, timeOf(dive), GetParam() + 1e-6);
    ASSERT_GT(clipTime(s.sample(2.6), "idle"), 2.0f) << "the clip before the dive is past its end";
    EXPECT_TRUE(playing(*dive, "cliff_jump"));
    EXPECT_EQ("cliff_jump", (*dive)["#Player:HeroAnim.aC"]);
    const Json* ended = first(s, timeOf(dive), [](const Json& x) { return x["#Player:HeroAnim.mainState"] != 9; });
    ASSERT_TRUE(ended);
    EXPECT_FALSE((*ended)["#Player:HeroMotor.grounded"].get<bool>()) << "it ends in the air";
    // "cliff_jump" is 1 s long; it started in the dive's frame.
    EXPECT_NEAR(0.9, timeOf(ended) - timeOf(dive), GetParam() + 1e-6);
    EXPECT_EQ(state(MainState::Falling), s.mainState(timeOf(ended) + 0.05)) << "and the hero falls on";
    ASSERT_LT(timeOf(ended), 3.72);

    const Json* again = first(s, 3.8, [](const Json& x) { return x["#Player:HeroAnim.mainState"] == 9; });
    ASSERT_TRUE(again);
    EXPECT_NEAR(3.85, timeOf(again), GetParam() + 1e-6);
    EXPECT_GT(clipTime(s.sample(3.8), "cliff_jump"), 0.9f) << "the first dive's clip, fading out";
    const Json& later = s.sample(timeOf(again) + 0.5);
    EXPECT_FALSE(later["#Player:HeroMotor.grounded"].get<bool>());
    EXPECT_EQ(state(MainState::Evade), later["#Player:HeroAnim.mainState"]) << "the second dive goes on";
    EXPECT_NEAR(0.5f, clipTime(later, "cliff_jump"), GetParam() + 1e-4);
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, AirDive, timedFrameTimes(), frameRateName);

}  // namespace
}  // namespace stin::test
