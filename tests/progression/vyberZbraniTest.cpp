#include <gtest/gtest.h>

#include <string>

#include "level/LevelScenario.h"

namespace stin::test {
namespace {

struct Category {
    const char* button;
    int vyber;
};

class vyberZbraniCategory : public testing::TestWithParam<Category> {};

// The shop scene is still to come: the chooser stores the category and names the scene it asks for.
TEST_P(vyberZbraniCategory, a_category_button_stores_its_number_and_asks_for_the_shop) {
    LevelScenario s(0.5, LevelScenario::k60Fps, "predvyber");
    s.at(0.2, Json{{"click", std::string("Canvas/") + GetParam().button}});
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    EXPECT_EQ(GetParam().vyber, r.result["store"]["vyber"]["int"].get<int>());
    ASSERT_EQ(1u, r.result["log"].size()) << r.result["log"].dump();
    EXPECT_NE(std::string::npos, r.result["log"][0]["text"].get<std::string>().find("\"shop\""));
}

INSTANTIATE_TEST_SUITE_P(Categories, vyberZbraniCategory,
                         testing::Values(Category{"Bows", 0}, Category{"Axes", 1}, Category{"Swords", 2}, Category{"Maces", 3}),
                         [](const testing::TestParamInfo<Category>& i) { return std::string(i.param.button); });

TEST(vyberZbrani, back_returns_to_the_main_menu_and_stores_no_category) {
    LevelScenario s(0.5, LevelScenario::k60Fps, "predvyber");
    s.at(0.2, Json{{"click", "Canvas/Back"}});
    const Json r = s.run();
    EXPECT_EQ("predvyber", s.frameAt(0.1)["scene"]);
    EXPECT_EQ("mainMenu", s.frameAt(0.5)["scene"]);
    EXPECT_FALSE(r["store"].contains("vyber"));
}

}  // namespace
}  // namespace stin::test
