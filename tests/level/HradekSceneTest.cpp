#include <gtest/gtest.h>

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

}  // namespace
}  // namespace stin::test
