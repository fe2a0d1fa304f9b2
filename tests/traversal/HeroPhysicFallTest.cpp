// A hero that leaves the world below its lowest collider dies as from a long fall.
#include <gtest/gtest.h>

#include "level/LevelScenario.h"

namespace stin::test {
namespace {

// The same string is passed to watch and used as the key into each sample, so the lookups below
// match what was recorded.
constexpr const char* kDeath = "HUD/Canvas/DeathScreen:GameObject.activeSelf";

class FallOutOfTheWorldAt : public ::testing::TestWithParam<double> {};

// Put down beyond the edge of the climbing course's ground (40 m square, 1 m thick, its top at 0).
TEST_P(FallOutOfTheWorldAt, ten_metres_below_the_lowest_collider_the_death_screen_follows_1_s_later) {
    // The same fall is run twice, each time in a fresh scenario: once during play, where it must
    // kill, and once after the level's end, where it must not.
    for (bool finished : {false, true}) {
        SCOPED_TRACE(finished ? "after the level's end" : "playing");
        LevelScenario s(5.0, GetParam(), "climb_playground");
        s.watch(HeroScenario::kPosition).watch("time").watch("timeScale").watch(kDeath).watch("#Player:HeroAnim.zivoty")
            .watch("#Player:HeroAnim.deady").watch("#Player:HeroPhysic.ddead").watch("#Player:HeroPhysic.worldFloor");
        // At 0.2 s this comes before the move at 0.5 s, so the level is already over when the fall
        // begins.
        if (finished) s.call(0.2, "#gui:guiskript.finishLevel");
        // A 40 m square reaches 20 m from its middle, so x = 25 leaves 5 m of clearance and
        // nothing under the hero.
        s.set(0.5, HeroScenario::kPosition, Json{25, 0, 0});
        s.run();
        // The ground's underside is at 0 - 1 = -1, and ten metres below that is -11. The sample at
        // 0.3 s predates the move, so the limit is known before the fall starts.
        EXPECT_FLOAT_EQ(-11.0f, s.frameAt(0.3)["#Player:HeroPhysic.worldFloor"].get<float>());
        const Json* below = nullptr;
        const Json* screen = nullptr;
        for (const Json& f : s.samples) {
            // Both pointers keep the first matching frame only. They point into s.samples, which
            // no longer changes once run has returned.
            if (!below && f[HeroScenario::kPosition][1].get<float>() < -11.0f) below = &f;
            if (!screen && f[kDeath].get<bool>()) screen = &f;
        }
        ASSERT_NE(nullptr, below) << "it fell";
        if (finished) {
            EXPECT_EQ(nullptr, screen) << "no death behind a finished level";
            EXPECT_EQ(100, s.samples.back()["#Player:HeroAnim.zivoty"].get<int>());
            continue;
        }
        ASSERT_NE(nullptr, screen);
        // Falling from the ground's top, 11 m takes 1.5 s.
        EXPECT_NEAR(0.5 + 1.5, (*below)["time"].get<double>(), 0.1);
        EXPECT_TRUE((*below)["#Player:HeroPhysic.ddead"].get<bool>());
        EXPECT_FALSE((*below)["#Player:HeroAnim.deady"].get<bool>()) << "it dies with the death screen, as from a fall";
        // Samples exist only once per frame, so the measured second may be off by one frame time;
        // the extra 1e-3 absorbs rounding.
        EXPECT_NEAR((*below)["time"].get<double>() + 1.0, (*screen)["time"].get<double>(), GetParam() + 1e-3);
        EXPECT_EQ(0.0f, (*screen)["timeScale"].get<float>());
        EXPECT_EQ(0, (*screen)["#Player:HeroAnim.zivoty"].get<int>());
        EXPECT_TRUE((*screen)["#Player:HeroAnim.deady"].get<bool>());
        EXPECT_TRUE(s.samples.back()[kDeath].get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(HeroPhysic, FallOutOfTheWorldAt, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

}  // namespace
}  // namespace stin::test
