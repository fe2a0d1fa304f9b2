#include <gtest/gtest.h>

#include <map>

#include "LevelScenario.h"
#include "level/LevelClock.h"

namespace stin::test {
namespace {

constexpr const char* kCass = "#gui:guiskript.cass";
constexpr const char* kLabel = "HUD/Canvas/Clock:Text.text";

class LevelClockAt : public ::testing::TestWithParam<double> {};

TEST_P(LevelClockAt, ticks_on_the_first_frame_then_once_the_game_time_since_the_last_tick_passes_a_second) {
    const double dt = GetParam();
    LevelScenario s(63.0, dt);
    s.watch(kCass).watch(kLabel).watch("time");
    s.run();
    ASSERT_FALSE(s.samples.empty());
    EXPECT_EQ(1, s.samples[0][kCass].get<float>()) << "the level's first frame";
    EXPECT_EQ("0:01", s.samples[0][kLabel]);

    // Each tick counts one second and restarts the measure, so ticks lie more than 1 s and at most a
    // frame beyond it apart: the clock runs a little slow.
    double lastTick = s.samples[0]["time"].get<double>();
    float last = 1;
    std::map<int, std::string> shown;
    for (const Json& sample : s.samples) {
        const float cass = sample[kCass].get<float>();
        if (cass == last) continue;
        ASSERT_EQ(last + 1, cass) << "one second a tick";
        const double t = sample["time"].get<double>();
        EXPECT_GT(t - lastTick, 1.0);
        EXPECT_LE(t - lastTick, 1.0 + dt + 1e-6);
        lastTick = t;
        last = cass;
        shown[static_cast<int>(cass)] = sample[kLabel].get<std::string>();
    }
    EXPECT_EQ("0:59", shown[59]);
    EXPECT_EQ("1:00", shown[60]);
    EXPECT_EQ("1:01", shown[61]);
}

INSTANTIATE_TEST_SUITE_P(LevelClock, LevelClockAt, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

TEST(LevelClock, stands_still_while_the_game_is_paused) {
    LevelScenario s(12.0);
    s.watch(kCass).watch("timeScale");
    s.call(3.0, "#gui:guiskript.pauseGame").call(8.0, "#gui:guiskript.pauseGame");
    s.run();
    const float atPause = s.frameAt(3.0)[kCass].get<float>();
    EXPECT_EQ(0.0f, s.frameAt(5.0)["timeScale"].get<float>());
    EXPECT_EQ(atPause, s.frameAt(7.9)[kCass].get<float>()) << "no tick in 5 s of frames at time scale 0";
    EXPECT_EQ(1.0f, s.frameAt(8.1)["timeScale"].get<float>());
    EXPECT_NEAR(atPause + 4.0f, s.frameAt(12.0)[kCass].get<float>(), 1.0f) << "it goes on after the pause";
}

TEST(LevelClock, shows_minutes_without_leading_zeros_and_two_digit_seconds) {
    EXPECT_EQ("0:00", LevelClock::format(0.0f));
    EXPECT_EQ("0:09", LevelClock::format(9.0f));
    EXPECT_EQ("2:05", LevelClock::format(125.0f));
    EXPECT_EQ("60:00", LevelClock::format(3600.9f));
}

}  // namespace
}  // namespace stin::test
