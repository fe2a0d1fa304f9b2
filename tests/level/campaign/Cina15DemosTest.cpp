#include <gtest/gtest.h>

#include <cmath>

#include "../CampaignDemo.h"
#include "WaterRouteChecks.h"

namespace stin::test {
namespace {

// In the canal quarter guards have 260 health. The twenty-ninth level swims the canal under the bridge
// tower's archer, climbs the quay's edge, shoots the red barrel between the two quay guards from beyond
// their sight, balances over the ravine, breaks through the crates and cuts down the terrace's caller
// while the guard it called comes running, then makes for the pavilion. The thirtieth goes round to the
// east canal, dives under the water gate, climbs out, wounds the east quay guard until it flees and runs
// the east beam under the ravine and terrace towers' archers and through the crates to the pavilion
// against the clock.
TEST(Cina15Demos, each_level_of_15_cina_plays_to_its_end_and_stores_its_stars_and_time) {
    const ScenarioResult quay = expectPlayedToItsEnd({"demos/level29.json", 29, 3, 260, 3, {5, 4, 6}});
    const ScenarioResult gate = expectPlayedToItsEnd({"demos/level30.json", 30, 2, 260, 0, {5, 4, 6}});
    ASSERT_EQ(0, quay.exitCode);
    ASSERT_EQ(0, gate.exitCode);

    // The blast, not the sword, fells both quay guards: its 300 is more than their health.
    expectBlastLeaves(quay, {"Level29Tasks/GuardQuayWest:AIBehaviors.health",
                             "Level29Tasks/GuardQuayEast:AIBehaviors.health"}, 260.0f, -40.0f);
    EXPECT_TRUE(isNull(quay.result["final"], "Level29Tasks/Barricade/Crate1:Transform.position"))
        << "the crates across the terrace broke";
    EXPECT_TRUE(everSeen(quay, "Level29Tasks/GuardTerrace:AIBehaviors.currentStateName", "GetHelp"));
    bool leftItsRound = false;
    for (const Json& s : quay.result["samples"])
        leftItsRound |= !isNull(s, "Level29Tasks/TerraceWatch:Transform.position") &&
                        s["Level29Tasks/TerraceWatch:Transform.position"][0].get<float>() > -4.0f;
    EXPECT_TRUE(leftItsRound) << "the patrol on its round at x -7 joined the fight";

    // The gate's shutter reaches 0.6 below the surface, to -1.2: a floating hero's head is above that,
    // so the route dives to get under it, and climbs out with time to spare on the countdown.
    EXPECT_TRUE(isNull(gate.result["final"], "Level30Tasks/Barricade/Crate1:Transform.position"))
        << "the crates before the pavilion broke";
    expectDivedUnder(gate, 17.6f, 18.4f, -3.0f);
    EXPECT_TRUE(everSeen(gate, "Level30Tasks/GuardQuay:AIBehaviors.currentStateName", "Flee"));
    EXPECT_EQ("Flee", gate.result["final"]["Level30Tasks/GuardQuay:AIBehaviors.currentStateName"]) << "alive";
    // The ravine archer faces the terrace; the hero coming up the quay behind it is out of its sight, but
    // an archer on watch that is on the hero's screen within 22, or has the hero within 9 of it, turns and
    // shoots: before the hero is on the beam.
    bool shotFromBehind = false;
    for (const Json& s : gate.result["samples"]) {
        const std::string archer = s["Level30Tasks/RavineArcher:AIBehaviors.currentStateName"];
        shotFromBehind |= s["#Player:Transform.position"][2].get<float>() < 38.0f && (archer == "Shoot" || archer == "Reload");
    }
    EXPECT_TRUE(shotFromBehind);
    EXPECT_GT(gate.result["final"]["Level30Tasks/PavilionCountdown:TimerPipe.m_TimeLeft"].get<float>(), 30.0f);
}

// Each move is the only way on: a swimmer that does not dive stays before the water gate's shutter, one
// that does not climb stays in the canal below the quay's edge, and the arched bridge ends below the quay
// before its barred gate.
TEST(Cina15Demos, the_canal_quarter_has_no_way_round_the_dive_the_climb_or_the_swim) {
    const WayRound ways[] = {
        {"floating up the east canal", Json{9.6, 0, 10}, 10.0, 17.6f},
        {"swimming at the quay without climbing", Json{0, 0, 10}, 10.0, 24.0f},
        {"walking the arched bridge", Json{-10, 1.6, 18}, 6.0, 24.0f},
    };
    for (const WayRound& w : ways) expectNoWayRound("15_Cina", 29, w);
}

// The bridge tower's archer covers the quay: a hero who stands there is struck by its bolts, each bursting
// at the hero's feet and taking its health, while the archer keeps to its tower.
class Cina15Archer : public testing::TestWithParam<double> {};

TEST_P(Cina15Archer, a_hero_standing_on_the_quay_is_hurt_by_the_bursts_of_the_bridge_towers_bolts) {
    constexpr const char* kHealth = "#Player:HeroAnim.zivoty";
    constexpr const char* kBlast = "BoltBlast:Transform.position";
    LevelScenario s(8.0, GetParam(), "15_Cina");
    s.store("level", intValue(29));
    s.watch(HeroScenario::kPosition).watch(kHealth).watch(kBlast).watch("Level29Tasks/BridgeArcher:Transform.position");
    s.set(0.1, HeroScenario::kPosition, Json{-3, 1.2, 31});
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    bool burstBeside = false;
    for (const Json& f : s.samples) {
        if (isNull(f, kBlast) || f["time"].get<double>() < 0.5) continue;
        const Json& b = f[kBlast];
        const Json& p = f[HeroScenario::kPosition];
        burstBeside |= std::hypot(b[0].get<float>() - p[0].get<float>(), b[2].get<float>() - p[2].get<float>()) < 1.5f;
    }
    EXPECT_TRUE(burstBeside);
    EXPECT_LE(s.samples.back()[kHealth].get<int>(), 75) << "a burst takes a quarter of the hero's health";
    EXPECT_GT(s.samples.back()[kHealth].get<int>(), 0);
    EXPECT_NEAR(27.0f, s.samples.back()["Level29Tasks/BridgeArcher:Transform.position"][2].get<float>(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, Cina15Archer,
                         testing::Values(LevelScenario::k30Fps, LevelScenario::k60Fps, LevelScenario::k144Fps),
                         [](const testing::TestParamInfo<double>& i) { return LevelScenario::timingName(i); });

}  // namespace
}  // namespace stin::test
