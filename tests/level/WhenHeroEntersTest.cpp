// Level objects that react to the hero entering their volume, in a scene without a HUD (a playground).
#include <gtest/gtest.h>

#include "LevelScenario.h"

namespace stin::test {
namespace {

TEST(WhenHeroEnters, each_level_object_hears_only_its_own_volume_and_a_scene_without_a_hud_has_no_level_end) {
    LevelScenario s(4.0, HeroScenario::k60Fps, LevelScenario::testScene("nohud.json"));
    s.watch("#Player:HeroAnim.Gold").watch("#Player:HeroAnim.dontDie").watch("timeScale")
        .watch("Gold:GameObject.activeSelf");
    // The three moves put the hero into one volume after another: the coin's, the level end's and
    // the soft landing's. The checks at 0.7, 2.9 and 3.2 fall between them, so each effect can be
    // laid to a single volume.
    s.set(0.5, HeroScenario::kPosition, Json{-20, 0, 10});
    s.set(1.0, HeroScenario::kPosition, Json{-30, 0, 25});
    s.set(3.0, HeroScenario::kPosition, Json{-20, 0, 25});
    const Json r = s.run();
    const Json& gold = s.frameAt(0.7);
    EXPECT_EQ(15, gold["#Player:HeroAnim.Gold"].get<int>());
    EXPECT_FALSE(gold["#Player:HeroAnim.dontDie"].get<bool>()) << "the soft landing heard the coin's volume";
    // The stored total is the 20 held before plus the coin's 15, while the hero's own count above
    // starts from nothing and shows 15.
    EXPECT_EQ(20 + 15, r["store"]["gold"]["int"].get<int>());
    // A watched path whose object no longer exists samples as null.
    EXPECT_TRUE(s.frameAt(1.6)["Gold:GameObject.activeSelf"].is_null()) << "the coin went";
    EXPECT_EQ(1.0f, s.frameAt(2.9)["timeScale"].get<float>()) << "the level's end is the HUD's";
    // Still false just before the move at 3.0, so only the last volume can have set it by 3.2.
    EXPECT_FALSE(s.frameAt(2.9)["#Player:HeroAnim.dontDie"].get<bool>());
    EXPECT_TRUE(s.frameAt(3.2)["#Player:HeroAnim.dontDie"].get<bool>());
    EXPECT_EQ(15, s.frameAt(4.0)["#Player:HeroAnim.Gold"].get<int>()) << "once";
}

}  // namespace
}  // namespace stin::test
