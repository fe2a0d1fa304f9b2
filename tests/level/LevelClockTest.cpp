/*
 * Runs the level clock at several frame rates and compares its count of whole seconds with game
 * time, sample by sample. The count must stay less than a second behind game time, stop with the
 * time scale and carry on where it stopped. The text format is also checked directly, without a
 * level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "LevelScenario.h"
#include "level/LevelClock.h"

namespace stin::test {
namespace {

constexpr const char* kCass = "#gui:guiskript.cass";
constexpr const char* kLabel = "HUD/Canvas/Clock:Text.text";

// Low frame rates lost the most to a clock that restarted its second at the frame that noticed it.
class LevelClockAt : public ::testing::TestWithParam<double> {};

TEST_P(LevelClockAt, counts_the_whole_seconds_of_game_time_since_the_first_frame_without_losing_a_fraction) {
    const double dt = GetParam();
    LevelScenario s(131.0, dt);
    s.watch(kCass).watch(kLabel).watch("time");
    s.run();
    ASSERT_FALSE(s.samples.empty());
    EXPECT_EQ(0, s.samples[0][kCass].get<float>()) << "the level's first frame";
    EXPECT_EQ("0:00", s.samples[0][kLabel]);

    float last = 0;
    // emplace keeps the label of the first sample in each second, so a label that lags behind the
    // count by a frame is caught.
    std::map<int, std::string> shown;
    for (const Json& sample : s.samples) {
        const float cass = sample[kCass].get<float>();
        const double t = sample["time"].get<double>();
        // Never ahead of game time and never a whole second behind it.
        ASSERT_LE(cass, t + 1e-5) << "at " << t;
        ASSERT_GT(cass, t - 1.0) << "at " << t;
        // A skipped second fails here as well as one that runs backwards; last starts at 0, the
        // count of the first frame.
        ASSERT_TRUE(cass == last || cass == last + 1) << "one second at a time, at " << t;
        last = cass;
        shown.emplace(static_cast<int>(cass), sample[kLabel].get<std::string>());
    }
    EXPECT_EQ("0:59", shown[59]);
    EXPECT_EQ("1:00", shown[60]);
    EXPECT_EQ("1:01", shown[61]);
    EXPECT_EQ("2:10", shown[130]);
    // Half a second past the tick, so the frame length cannot decide whether 130 has been reached.
    EXPECT_EQ(130, s.frameAt(130.5)[kCass].get<float>()) << "130 s of play read 130 at any frame rate";
}

INSTANTIATE_TEST_SUITE_P(LevelClock, LevelClockAt, testing::Values(1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144),
                         [](const testing::TestParamInfo<double>& i) {
                             // Rounded, because 1 / (1.0 / 144) may come out just under 144 and a
                             // plain cast would then name it 143.
                             return "At" + std::to_string(static_cast<int>(std::lround(1.0 / i.param))) + "Fps";
                         });

TEST(LevelClock, stands_still_while_the_game_is_paused) {
    LevelScenario s(12.5);
    s.watch(kCass).watch("timeScale");
    // The same call pauses and resumes: the first stops time at 3.5, the second releases it at
    // 8.5.
    s.call(3.5, "#gui:guiskript.pauseGame").call(8.5, "#gui:guiskript.pauseGame");
    s.run();
    EXPECT_EQ(3.0f, s.frameAt(3.6)[kCass].get<float>());
    EXPECT_EQ(0.0f, s.frameAt(5.0)["timeScale"].get<float>());
    EXPECT_EQ(3.0f, s.frameAt(8.4)[kCass].get<float>()) << "no tick in 5 s of frames at time scale 0";
    EXPECT_EQ(1.0f, s.frameAt(8.6)["timeScale"].get<float>());
    // 12.4 s of frames less the 5 s paused leave 7.4 s of game time, hence 7.
    EXPECT_EQ(7.0f, s.frameAt(12.4)[kCass].get<float>()) << "it goes on after the pause, the paused 5 s left out";
}

TEST(LevelClock, shows_minutes_without_leading_zeros_and_two_digit_seconds) {
    EXPECT_EQ("0:00", LevelClock::format(0.0f));
    EXPECT_EQ("0:09", LevelClock::format(9.0f));
    EXPECT_EQ("2:05", LevelClock::format(125.0f));
    // The fraction is dropped, not rounded, and minutes run on past 59 with no hours: 3600.9 s is
    // 60:00.
    EXPECT_EQ("60:00", LevelClock::format(3600.9f));
}

}  // namespace
}  // namespace stin::test
