#include <gtest/gtest.h>

#include "level/LevelScenario.h"

namespace stin::test {
namespace {

const std::string kIntro = "IntroCanvas/zacatek:GameObject.activeSelf";

struct Start {
    const char* name;
    int zacatek;  // level starts since the menu was last shown
    bool shown;
};

class levelmanagerIntro : public testing::TestWithParam<Start> {};

// The menu stores 0: the first start and one restart show the intro, the third start does not.
TEST_P(levelmanagerIntro, the_intro_shows_on_the_first_two_level_starts_after_the_menu_for_4_s) {
    const Start& c = GetParam();
    LevelScenario s(4.5, LevelScenario::k60Fps, LevelScenario::kLevel);
    s.store("zacatek", intValue(c.zacatek)).store("level", intValue(1));
    s.watch(kIntro);
    const Json r = s.run();
    EXPECT_EQ(c.shown, s.frameAt(0.1)[kIntro].get<bool>());
    EXPECT_EQ(c.shown, s.frameAt(3.9)[kIntro].get<bool>());
    EXPECT_FALSE(s.frameAt(4.1)[kIntro].get<bool>());
    EXPECT_EQ(c.zacatek + 1, r["store"]["zacatek"]["int"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Cases, levelmanagerIntro,
                         testing::Values(Start{"FirstStart", 0, true}, Start{"FirstRestart", 1, true},
                                         Start{"SecondRestart", 2, false}),
                         [](const testing::TestParamInfo<Start>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace stin::test
