#include <gtest/gtest.h>

#include <cmath>

#include "LevelScenario.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

// Off the path of the demos: E at the foot of the inner wall's green face climbs it as a wall, W to its
// top, E again pulls up onto it, and down the far side onto the straw, which keeps the fall survivable.
TEST(Hradek, the_inner_wall_climbs_to_its_top_and_the_jump_down_lands_softly) {
    constexpr const char* kClimb = "#Player:HeroClimb.climbState";
    LevelScenario s(18.0, HeroScenario::k60Fps, LevelScenario::kLevel);
    s.store("level", intValue(1));
    s.watch(HeroScenario::kPosition).watch("#Player:HeroAnim.mainState").watch(kClimb)
        .watch("HUD/HeroHud/JumpDownHint:GameObject.activeSelf").watch("#Player:HeroAnim.dontDie")
        .watch("JUMP DOWN TRIGGER:GameObject.activeSelf");
    s.set(0.1, HeroScenario::kPosition, Json{9, 0, 27.5});
    s.hold("W", 0.5, 1.0).tap("E", 8.0).hold("W", 8.5, 10.5).hold("E", 11.0, 12.5).hold("W", 13.5, 15.0);
    s.run();
    EXPECT_EQ(4, s.frameAt(9.0)["#Player:HeroAnim.mainState"].get<int>()) << "climbing";
    EXPECT_EQ(static_cast<int>(HeroClimb::ClimbState::WallClimb), s.frameAt(8.4)[kClimb].get<int>());
    EXPECT_EQ(static_cast<int>(HeroClimb::ClimbState::Edge), s.frameAt(10.9)[kClimb].get<int>()) << "at the top";
    EXPECT_NEAR(4.0f, s.frameAt(13.0)[HeroScenario::kPosition][1].get<float>(), 0.05f) << "on the wall's top";
    EXPECT_TRUE(s.frameAt(14.5)["HUD/HeroHud/JumpDownHint:GameObject.activeSelf"].get<bool>());
    EXPECT_TRUE(s.frameAt(14.5)["JUMP DOWN TRIGGER:GameObject.activeSelf"].is_null()) << "a hint once";
    bool softLanding = false;
    for (const Json& f : s.samples)
        softLanding |= f["#Player:HeroAnim.mainState"].get<int>() == 3 && f["#Player:HeroAnim.dontDie"].get<bool>();
    EXPECT_TRUE(softLanding) << "it lands within the straw's volume";
    EXPECT_NEAR(0.4f, s.frameAt(16.0)[HeroScenario::kPosition][1].get<float>(), 0.05f) << "down on the straw";
    EXPECT_FALSE(s.frameAt(18.0)["HUD/HeroHud/JumpDownHint:GameObject.activeSelf"].get<bool>()) << "3 s later";
}

// The moat is water: off the south bank the hero swims with its feet 1.6 below the surface at -0.4, and
// up the east ramp it climbs out onto the north bank and walks on.
class HradekWaterAndWalls : public testing::TestWithParam<double> {};

TEST_P(HradekWaterAndWalls, a_hero_that_steps_into_the_moat_swims_and_climbs_out_up_its_ramp) {
    LevelScenario s(9.0, GetParam(), LevelScenario::kLevel);
    s.store("level", intValue(1));
    s.watch(HeroScenario::kPosition).watch("#Player:HeroSwim.isSwimming").watch("#Player:HeroMotor.canMove")
        .watch("#Player:HeroPhysic.isRagdoll");
    s.set(0.3, HeroScenario::kPosition, Json{18.5, 0, 11});
    s.key(1.0, "W", true);
    s.run();
    bool swam = false, floated = false;
    for (const Json& f : s.samples) {
        EXPECT_FALSE(f["#Player:HeroPhysic.isRagdoll"].get<bool>()) << "water is no hard landing";
        if (!f["#Player:HeroSwim.isSwimming"].get<bool>()) continue;
        swam = true;
        EXPECT_FALSE(f["#Player:HeroMotor.canMove"].get<bool>());
        floated |= std::abs(f[HeroScenario::kPosition][1].get<float>() - (-0.4f - 1.6f)) < 0.25f;
        EXPECT_GT(f[HeroScenario::kPosition][1].get<float>(), -3.0f) << "above the moat's floor";
    }
    EXPECT_TRUE(swam);
    EXPECT_TRUE(floated);
    const Json& end = s.samples.back();
    EXPECT_FALSE(end["#Player:HeroSwim.isSwimming"].get<bool>());
    EXPECT_TRUE(end["#Player:HeroMotor.canMove"].get<bool>());
    EXPECT_NEAR(0.0f, end[HeroScenario::kPosition][1].get<float>(), 0.05f);
    EXPECT_GT(end[HeroScenario::kPosition][2].get<float>(), 24.0f) << "on the north bank";
}

// From the inner wall's top the wall walk along the east wall climbs to the north-east tower, 7 m up: off
// its side the hero falls for longer than 1.1 s, lies as a ragdoll and the death screen follows 1 s later.
TEST_P(HradekWaterAndWalls, a_fall_off_the_north_east_tower_kills) {
    constexpr const char* kRagdoll = "#Player:HeroPhysic.isRagdoll";
    constexpr const char* kDeath = "HUD/Canvas/DeathScreen:GameObject.activeSelf";
    LevelScenario s(12.0, GetParam(), LevelScenario::kLevel);
    s.store("level", intValue(1));
    s.watch(HeroScenario::kPosition).watch(kRagdoll).watch("#Player:HeroPhysic.ddead").watch(kDeath).watch("timeScale");
    s.set(0.3, HeroScenario::kPosition, Json{21, 4, 31});
    s.hold("W", 1.0, 7.5);
    // A quarter turn to the left, to the courtyard's side.
    s.at(8.005, Json{{"pad", "FreeLookTouchPad"}, {"x", -0.75}, {"y", 0}});
    s.at(8.005 + 1.0 / 3, Json{{"pad", "FreeLookTouchPad"}, {"x", 0}, {"y", 0}});
    s.key(8.5, "W", true);
    s.run();
    EXPECT_NEAR(7.0f, s.frameAt(8.4)[HeroScenario::kPosition][1].get<float>(), 0.05f) << "on the tower";
    double fell = -1, shown = -1;
    for (const Json& f : s.samples) {
        if (fell < 0 && f[kRagdoll].get<bool>()) fell = f["time"].get<double>();
        if (shown < 0 && f[kDeath].get<bool>()) shown = f["time"].get<double>();
    }
    ASSERT_GT(fell, 8.5) << "a ragdoll off the tower";
    EXPECT_NEAR(1.0, shown - fell, 0.05);
    const Json& end = s.samples.back();
    EXPECT_TRUE(end["#Player:HeroPhysic.ddead"].get<bool>());
    EXPECT_TRUE(end[kRagdoll].get<bool>());
    EXPECT_EQ(0.0f, end["timeScale"].get<float>());
}

// The guard before the moat walks its round beside the path, clear of the checkpoints' volumes (which
// would send a guard of this scene to defend at the first touch), while the hero stands in the yard's
// corner near enough to keep it switched on but out of its sight; the gate guard stands where it is.
TEST_P(HradekWaterAndWalls, the_guard_before_the_moat_walks_its_round_and_the_gate_guard_stays) {
    constexpr const char* kSouth = "Guards/GuardSouth:Transform.position";
    constexpr const char* kSouthState = "Guards/GuardSouth:AIBehaviors.currentStateName";
    constexpr const char* kGate = "Guards/GuardGate:Transform.position";
    LevelScenario s(20.0, GetParam(), LevelScenario::kLevel);
    s.store("level", intValue(1));
    s.watch(kSouth).watch(kSouthState).watch(kGate).watch("Guards/GuardGate:AIBehaviors.currentStateName");
    s.set(0.0, HeroScenario::kPosition, Json{-10, 0, -5});
    s.run();
    // Its round runs from z 11 to 2; a point counts as reached 1.5 short of it.
    double southEnd = -1, backNorth = -1;
    for (const Json& f : s.samples) {
        ASSERT_EQ("Patrol", f[kSouthState]) << f["time"];
        EXPECT_NEAR(5.0f, f[kSouth][0].get<float>(), 0.3f) << f["time"];
        const float z = f[kSouth][2].get<float>();
        if (southEnd < 0 && z < 3.6f) southEnd = f["time"].get<double>();
        if (southEnd > 0 && backNorth < 0 && z > 9.4f) backNorth = f["time"].get<double>();
    }
    EXPECT_GT(southEnd, 5.0) << "walked the 7.5 m at its 1.2 m/s";
    EXPECT_GT(backNorth, southEnd + 4.0) << "and back north";
    const Json& end = s.samples.back();
    EXPECT_EQ("Idle", end["Guards/GuardGate:AIBehaviors.currentStateName"]);
    EXPECT_NEAR(2.5f, end[kGate][0].get<float>(), 0.01f);
    EXPECT_NEAR(54.0f, end[kGate][2].get<float>(), 0.01f);
}

// The same guard follows the hero it sees from its round; once the hero is more than 20 m off (put in
// the yard's far corner, still near enough to keep the guard switched on) it gives up and walks its
// round again instead of standing where it lost the hero.
TEST_P(HradekWaterAndWalls, a_patrol_guard_that_loses_the_hero_goes_back_to_its_round) {
    constexpr const char* kSouth = "Guards/GuardSouth:Transform.position";
    constexpr const char* kSouthState = "Guards/GuardSouth:AIBehaviors.currentStateName";
    LevelScenario s(9.0, GetParam(), LevelScenario::kLevel);
    s.store("level", intValue(1));
    s.watch(kSouth).watch(kSouthState);
    s.set(2.0, HeroScenario::kPosition, Json{-13, 0, -4});
    s.run();
    EXPECT_EQ("Follow", s.frameAt(1.9)[kSouthState]);
    const float lostAt = s.frameAt(2.1)[kSouth][2].get<float>();
    for (double t : {2.5, 5.0, 9.0}) EXPECT_EQ("Patrol", s.frameAt(t)[kSouthState]) << t;
    EXPECT_LT(s.frameAt(6.0)[kSouth][2].get<float>(), lostAt - 2.5f) << "on toward the round's south end";
    EXPECT_NEAR(5.0f, s.frameAt(9.0)[kSouth][0].get<float>(), 0.3f) << "back beside the path";
}

INSTANTIATE_TEST_SUITE_P(Hradek, HradekWaterAndWalls, testing::Values(LevelScenario::k60Fps, LevelScenario::k30Fps, LevelScenario::k144Fps),
                         [](const testing::TestParamInfo<double>& i) {
                             return i.param > 0.03 ? "At30Fps" : i.param > 0.01 ? "At60Fps" : "At144Fps";
                         });

}  // namespace
}  // namespace stin::test
