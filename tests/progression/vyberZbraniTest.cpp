/*
 * Clicks through the "predvyber" scene and checks where each button leads and what it leaves in
 * the store. The category cases expect a number in "vyber" and the shop with the matching carousel
 * active; the back case expects the main menu and no "vyber" at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/LevelScenario.h"

namespace stin::test {
namespace {

// vyber is both the number expected in the store and the index into the carousels array, so the
// order of that array matters.
struct Category {
    const char* button;
    int vyber;
};

class vyberZbraniCategory : public testing::TestWithParam<Category> {};

// Each button opens the shop on its own category's carousel.
TEST_P(vyberZbraniCategory, a_category_button_stores_its_number_and_opens_the_shop_on_it) {
    const std::string carousels[] = {"Carousels/0Bows", "Carousels/1Axes", "Carousels/2Swords", "Carousels/3Maces"};
    LevelScenario s(0.6, LevelScenario::k60Fps, "predvyber");
    for (const std::string& c : carousels) s.watch(c + ":GameObject.activeSelf");
    s.at(0.2, Json{{"click", std::string("Canvas/") + GetParam().button}});
    const Json r = s.run();
    EXPECT_EQ(GetParam().vyber, r["store"]["vyber"]["int"].get<int>());
    EXPECT_EQ("shop", s.frameAt(0.6)["scene"]);
    // Checks the inactive carousels too: for Swords, index 2 must be active and 0, 1 and 3 must
    // not.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == GetParam().vyber, s.frameAt(0.6)[carousels[i] + ":GameObject.activeSelf"].get<bool>()) << carousels[i];
}

INSTANTIATE_TEST_SUITE_P(Categories, vyberZbraniCategory,
                         testing::Values(Category{"Bows", 0}, Category{"Axes", 1}, Category{"Swords", 2}, Category{"Maces", 3}),
                         [](const testing::TestParamInfo<Category>& i) { return std::string(i.param.button); });

TEST(vyberZbrani, back_returns_to_the_main_menu_and_stores_no_category) {
    LevelScenario s(0.5, LevelScenario::k60Fps, "predvyber");
    s.at(0.2, Json{{"click", "Canvas/Back"}});
    const Json r = s.run();
    // Read before the click at 0.2, which shows that the scene change comes after it.
    EXPECT_EQ("predvyber", s.frameAt(0.1)["scene"]);
    EXPECT_EQ("mainMenu", s.frameAt(0.5)["scene"]);
    EXPECT_FALSE(r["store"].contains("vyber"));
}

}  // namespace
}  // namespace stin::test
