#include <gtest/gtest.h>

#include "level/LevelScenario.h"

namespace stin::test {
namespace {

TEST(mainMenu, the_campaign_button_opens_the_first_scene_with_the_stored_level) {
    LevelScenario s(1.0, HeroScenario::k60Fps, "mainMenu");
    s.store("level", intValue(2)).store("zacatek", intValue(3));
    s.at(0.5, Json{{"click", "Canvas/Campaign"}});
    const Json r = s.run();
    EXPECT_EQ("mainMenu", s.frameAt(0.4)["scene"]);
    EXPECT_EQ("1_Hradek", s.frameAt(1.0)["scene"]);
    EXPECT_EQ(2, r["store"]["level"]["int"].get<int>());
    EXPECT_EQ(0, r["store"]["zacatek"]["int"].get<int>()) << "the menu starts the count of level scenes again";
}

TEST(mainMenu, the_quit_button_ends_the_game) {
    LevelScenario s(2.0, HeroScenario::k60Fps, "mainMenu");
    s.at(0.5, Json{{"click", "Canvas/Quit"}});
    const Json r = s.run();
    EXPECT_EQ(30, r["frames"].get<int>());
}

}  // namespace
}  // namespace stin::test
