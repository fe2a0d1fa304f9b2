// What a finished level still does in the 2 s before it stops, and what it no longer does at all.
#include <gtest/gtest.h>

#include <cmath>

#include "LevelScenario.h"
#include "level/guiskript.h"
#include "platform/app/Engine.h"
#include "platform/app/WindowInput.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

namespace stin::test {
namespace {

constexpr const char* kFinished = "#gui:guiskript.finished";
constexpr const char* kClock = "HUD/Canvas/Clock:Text.text";
constexpr const char* kPanelTime = "HUD/Canvas/LevelComplete/Time:Text.text";
constexpr const char* kPaused = "HUD/Canvas/PauseScreen:GameObject.activeSelf";
constexpr const char* kDeath = "HUD/Canvas/DeathScreen:GameObject.activeSelf";
constexpr const char* kTouch = "HUD/Canvas/TouchControls:GameObject.activeSelf";

class LevelEndAt : public ::testing::TestWithParam<double> {};

// The hero runs north into the gate of the pickups scene with W held, then tries to walk back through
// it; the player presses Escape twice before the stop and twice after it.
TEST_P(LevelEndAt, input_and_the_clock_stop_at_the_gate_and_nothing_pauses_kills_or_ends_the_level_again) {
    const double dt = GetParam();
    LevelScenario s(7.0, dt, LevelScenario::testScene("pickups.json"));
    s.store("level", intValue(3));
    s.watch(kFinished).watch("time").watch("timeScale").watch(HeroScenario::kPosition).watch("#gui:guiskript.cass")
        .watch(kClock).watch(kPanelTime).watch(kPaused).watch(kDeath).watch(kTouch).watch("#gui:guiskript.gamepaused")
        .watch("#Player:HeroAnim.zivoty").watch("#Player:HeroAnim.counter");
    s.set(0.1, HeroScenario::kPosition, Json{-30, 0, 10});
    s.key(0.3, "W", true).set(2.5, HeroScenario::kPosition, Json{-30, 0, 23.6});
    s.key(3.0, "W", false).hold("S", 3.1, 6.5);
    s.tap("Escape", 3.2).tap("Escape", 3.7).tap("Escape", 5.7).tap("Escape", 6.2);
    s.call(3.4, "#Player:HeroAnim.utok").call(3.5, "#gui:guiskript.dead").call(3.6, "#gui:guiskript.pauseGame");
    // Back before the gate and into it again, then onto the star.
    s.set(3.9, HeroScenario::kPosition, Json{-30, 0, 21}).set(4.1, HeroScenario::kPosition, Json{-30, 0, 25});
    s.set(4.3, HeroScenario::kPosition, Json{30, 0, 10});
    const Json r = s.run();

    const Json* end = nullptr;
    for (const Json& f : s.samples)
        if (f[kFinished].get<bool>()) {
            end = &f;
            break;
        }
    ASSERT_NE(nullptr, end) << "the hero reached the gate";
    const double tEnd = (*end)["time"].get<double>();
    ASSERT_LT(tEnd, 2.9);
    const int stored = r["store"]["cas3"]["int"].get<int>();
    EXPECT_EQ(2, stored) << "the real elapsed whole seconds";
    EXPECT_EQ(stored, (*end)["#gui:guiskript.cass"].get<float>());
    EXPECT_EQ("Time 0:02", (*end)[kPanelTime]);

    const float zEnd = (*end)[HeroScenario::kPosition][2].get<float>();
    for (const Json& f : s.samples) {
        const double t = f["time"].get<double>();
        if (t < tEnd) continue;
        SCOPED_TRACE(t);
        EXPECT_EQ("0:02", f[kClock]) << "the clock shows the stored time";
        EXPECT_EQ(stored, f["#gui:guiskript.cass"].get<float>());
        EXPECT_FALSE(f[kPaused].get<bool>());
        EXPECT_FALSE(f["#gui:guiskript.gamepaused"].get<bool>());
        EXPECT_FALSE(f[kDeath].get<bool>());
        EXPECT_FALSE(f[kTouch].get<bool>()) << "the touch controls are gone";
        EXPECT_EQ(100, f["#Player:HeroAnim.zivoty"].get<int>());
        EXPECT_EQ(0, f["#Player:HeroAnim.counter"].get<int>()) << "the star no longer counts";
        if (t < 3.85) {
            EXPECT_NEAR(zEnd, f[HeroScenario::kPosition][2].get<float>(), 0.3f) << "the hero stopped";
        }
    }
    EXPECT_EQ(1.0f, s.frameAt(tEnd + 1.8)["timeScale"].get<float>()) << "the level runs on 2 s";
    EXPECT_EQ(0.0f, s.frameAt(tEnd + 2.3)["timeScale"].get<float>());
    EXPECT_EQ(0.0f, s.frameAt(7.0)["timeScale"].get<float>()) << "Escape does not set it going again";
}

INSTANTIATE_TEST_SUITE_P(LevelEnd, LevelEndAt, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

// The game holds the mouse while the level is played; the level-complete panel needs it free at once,
// not only once the game stops 2 s later.
TEST(LevelEnd, the_mouse_is_freed_for_the_panel_when_the_level_ends) {
    Engine engine{EngineOptions{true, ""}};
    ASSERT_TRUE(engine.scenes().loadNow(LevelScenario::testScene("pickups.json")));
    engine.world().frame(1.0 / 60);
    WindowInput input(engine);
    EXPECT_TRUE(input.wantsCapture(true));
    engine.world().findWithTag("gui")->getComponent<guiskript>()->finishLevel();
    EXPECT_EQ(1.0f, Time::timeScale);
    EXPECT_FALSE(input.wantsCapture(true));
}

}  // namespace
}  // namespace stin::test
