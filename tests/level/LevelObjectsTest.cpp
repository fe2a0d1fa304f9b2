/*
 * Runs a chain of checkpoints, a countdown and a percent label and checks the state they leave.
 * Each scenario test first names the properties to watch, then schedules its changes, runs, and
 * reads the samples at chosen times; a property must be watched before the run to appear in them.
 * Times are scenario times looked up through frameAt(), which keep advancing while the game is
 * paused.
 */
#include <gtest/gtest.h>

#include "LevelScenario.h"
#include "level/ProcentaSlider.h"

namespace stin::test {
namespace {

std::string shown(const char* object) { return std::string(object) + ":GameObject.activeSelf"; }
std::string marker(const char* checkpoint) { return std::string(checkpoint) + "/Marker:ObjectiveMarker.visible"; }

TEST(Checkpoint, anything_that_enters_the_active_checkpoint_moves_the_chain_on_from_a_to_b_to_c) {
    LevelScenario s(2.5, HeroScenario::k60Fps, LevelScenario::testScene("objects.json"));
    for (const char* c : {"A", "B", "C"}) s.watch(shown(c)).watch(marker(c));
    // A crate, no hero: it goes through C first, while only A is active.
    const char* crate = "Crate:Transform.position";
    // In z, A lies at 5, B at 10 and C at 15. The crate visits C too early, then A, B and C in
    // turn, and finally A again to show that the chain does not restart.
    s.set(0.3, crate, Json{0, 1, 15}).set(0.5, crate, Json{0, 1, 5}).set(1.0, crate, Json{0, 1, 10});
    s.set(1.5, crate, Json{0, 1, 15}).set(2.0, crate, Json{0, 1, 5});
    s.run();
    auto state = [&](double t, const char* c) {
        const Json& f = s.frameAt(t);
        return std::make_pair(f[shown(c)].get<bool>(), f[marker(c)].get<bool>());
    };
    const auto on = std::make_pair(true, true), off = std::make_pair(false, false);
    EXPECT_EQ(on, state(0.1, "A"));
    EXPECT_EQ(off, state(0.1, "B"));
    EXPECT_EQ(off, state(0.1, "C"));
    EXPECT_EQ(off, state(0.45, "C")) << "an inactive checkpoint lets it through";
    EXPECT_EQ(off, state(0.7, "A"));
    EXPECT_EQ(on, state(0.7, "B"));
    EXPECT_EQ(off, state(1.2, "B"));
    EXPECT_EQ(on, state(1.2, "C"));
    for (const char* c : {"A", "B", "C"}) EXPECT_EQ(off, state(1.7, c)) << c << ": the last one ends the chain";
    EXPECT_EQ(off, state(2.5, "A")) << "and it does not start again";
}

class CountdownAt : public ::testing::TestWithParam<double> {};

TEST_P(CountdownAt, a_120_s_countdown_turns_red_with_10_s_left_and_removes_its_marker_when_it_runs_out) {
    const double dt = GetParam();
    LevelScenario s(121.0, dt, LevelScenario::testScene("objects.json"));
    s.watch("GateMarker:ObjectiveMarker.timer").watch("GateMarker:ObjectiveMarker.textColor")
        .watch("Countdown:TimerPipe.m_TimeLeft");
    s.run();
    const Json white = Json::array({1.0f, 1.0f, 1.0f, 1.0f}), red = Json::array({1.0f, 0.0f, 0.0f, 1.0f});
    // The time left is a float that loses a little with each frame's subtraction: 0.015 s over 60 s at 144 fps.
    EXPECT_NEAR(120.0 - 60.0, s.frameAt(60.0)["GateMarker:ObjectiveMarker.timer"].get<float>(), 0.03);
    // 120 s less the last 10 s puts the change at 110 s; sampling 0.1 s to either side allows for
    // the float's drift.
    EXPECT_EQ(white, s.frameAt(109.9)["GateMarker:ObjectiveMarker.textColor"]);
    EXPECT_EQ(red, s.frameAt(110.1)["GateMarker:ObjectiveMarker.textColor"]);
    EXPECT_FALSE(s.frameAt(119.9)["GateMarker:ObjectiveMarker.timer"].is_null());
    EXPECT_TRUE(s.frameAt(120.1)["GateMarker:ObjectiveMarker.timer"].is_null()) << "the marker is gone";
    // The countdown itself outlives its marker and goes on below zero.
    EXPECT_LT(s.frameAt(121.0)["Countdown:TimerPipe.m_TimeLeft"].get<float>(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(TimerPipe, CountdownAt, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

TEST(ProcentaSlider, shows_whole_percents_rounded_half_to_even) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.125 is 12.5 percent and goes to the even 12, while 0.135 is 13.5 and goes to 14. Values
    // outside 0 to 1 are not clamped, and a small negative one shows 0 without a minus sign.
    for (const Case& c : {Case{0.125f, "12 %"}, Case{0.135f, "14 %"}, Case{0.0f, "0 %"}, Case{1.0f, "100 %"},
                          Case{0.005f, "0 %"}, Case{0.015f, "2 %"}, Case{1.5f, "150 %"}, Case{-0.004f, "0 %"}})
        EXPECT_EQ(c.text, ProcentaSlider::percentText(c.value)) << c.value;
}

TEST(ProcentaSlider, follows_its_slider_on_the_options_page) {
    LevelScenario s(1.0);
    s.watch("HUD/Canvas/PauseScreen/SoundPage/MusicPercent:Text.text");
    s.call(0.1, "#gui:guiskript.pauseGame").call(0.2, "#gui:guiskript.OptionsMethod");
    // The two calls above open the sound page first, so the slider is in view when it is set.
    s.at(0.5, Json{{"click", "HUD/Canvas/PauseScreen/SoundPage/MusicVolume"}, {"value", 0.125}});
    s.run();
    EXPECT_EQ("100 %", s.frameAt(0.4)["HUD/Canvas/PauseScreen/SoundPage/MusicPercent:Text.text"]);
    EXPECT_EQ("12 %", s.frameAt(0.6)["HUD/Canvas/PauseScreen/SoundPage/MusicPercent:Text.text"]);
}

}  // namespace
}  // namespace stin::test
