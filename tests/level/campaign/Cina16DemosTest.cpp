#include <gtest/gtest.h>

#include "../CampaignDemo.h"
#include "WaterRouteChecks.h"

namespace stin::test {
namespace {

// Up the rice terraces guards have 310 health. The thirty-first level swims the lower pool, climbs the
// first terrace behind its guard and cuts it down, swims the upper pool, climbs again, shoots the barrel
// between the two temple guards from across the gorge, balances over it while they flee (the west one
// to hide behind the temple's porch), and breaks through the crates and vases under the pagoda's archer
// before the temple. The thirty-second takes the east side against the clock: it dives under both
// sluices, fights the terrace guard, climbs twice, runs the narrower east beam under the gorge tower's
// archer, breaks through the crates and sidesteps the hilltop caller and the shrine guard it calls.
TEST(Cina16Demos, each_level_of_16_cina_plays_to_its_end_and_stores_its_stars_and_time) {
    const ScenarioResult temple = expectPlayedToItsEnd({"demos/level31.json", 31, 3, 310, 1, {5, 4, 6}});
    const ScenarioResult shrine = expectPlayedToItsEnd({"demos/level32.json", 32, 2, 310, 1, {5, 4, 6}});
    ASSERT_EQ(0, temple.exitCode);
    ASSERT_EQ(0, shrine.exitCode);

    // Here the blast's 300 leaves each temple guard 10 of its 310, below the 100 at which they run.
    expectBlastLeaves(temple, {"Level31Tasks/GuardTempleWest:AIBehaviors.health",
                               "Level31Tasks/GuardTempleEast:AIBehaviors.health"}, 310.0f, 10.0f);
    EXPECT_TRUE(everSeen(temple, "Level31Tasks/GuardTempleWest:AIBehaviors.currentStateName", "Flee"));
    EXPECT_TRUE(everSeen(temple, "Level31Tasks/GuardTempleWest:AIBehaviors.currentStateName", "Hide"))
        << "the west one stops once the temple stands between it and the hero";
    EXPECT_TRUE(everSeen(temple, "Level31Tasks/GuardTempleEast:AIBehaviors.currentStateName", "Flee"));
    EXPECT_TRUE(isNull(temple.result["final"], "Level31Tasks/Barricade/Crate1:Transform.position"));

    // The lower sluice's shutter ends at -1.2 below a surface at -0.6, the upper one at 0 below 0.6.
    EXPECT_TRUE(isNull(shrine.result["final"], "Level32Tasks/Barricade/Crate1:Transform.position"))
        << "the crates before the shrine broke";
    expectDivedUnder(shrine, 14.8f, 15.2f, -3.0f);
    expectDivedUnder(shrine, 34.8f, 35.2f, -1.8f);
    EXPECT_GT(shrine.result["final"]["Level32Tasks/ShrineCountdown:TimerPipe.m_TimeLeft"].get<float>(), 30.0f);
    EXPECT_TRUE(everSeen(shrine, "Level32Tasks/GorgeArcher:AIBehaviors.currentStateName", "Shoot"));
    EXPECT_TRUE(everSeen(shrine, "Level32Tasks/GuardHilltop:AIBehaviors.currentStateName", "GetHelp"));
    const Json& ally = shrine.result["final"]["Level32Tasks/ShrineGuard:Transform.position"];
    EXPECT_LT(ally[0].get<float>(), 12.5f) << "the shrine guard came off its post at x 13.5";
}

// Each move is the only way on: floating swimmers stay before both sluices, even by the hillside, one
// that does not climb stays in the lower pool, and the moon bridge ends below the first terrace.
TEST(Cina16Demos, the_terraces_have_no_way_round_the_dives_the_climbs_or_the_swims) {
    const WayRound ways[] = {
        {"floating up the lower east pool", Json{9.6, 0, 8}, 10.0, 14.7f},
        {"floating by the hillside", Json{15.6, 0, 8}, 10.0, 14.7f},
        {"floating up the upper east pool", Json{9.6, 1.2, 28}, 10.0, 34.7f},
        {"swimming at the first terrace without climbing", Json{0, 0, 8}, 10.0, 20.0f},
        {"walking the moon bridge", Json{-10, 0, 6}, 8.0, 20.0f},
    };
    for (const WayRound& w : ways) expectNoWayRound("16_Cina", 31, w);
}

}  // namespace
}  // namespace stin::test
