/*
 * Checks how long a level shows its intro and when hints follow it. The first test runs a real
 * level with a stored start count and expects the intro for 4 s on low counts; the second writes
 * one small scene under two names to show that the name alone brings the longer intro and the
 * hints. Samples are taken just before and just after each time limit, so changing a duration
 * means moving them too.
 */
#include <gtest/gtest.h>

#include "level/LevelScenario.h"
#include "support/TempContent.h"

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
    // The count has to be stored before the run, as the level reads it at its start and then adds
    // one.
    s.store("zacatek", intValue(c.zacatek)).store("level", intValue(1));
    s.watch(kIntro);
    const Json r = s.run();
    EXPECT_EQ(c.shown, s.frameAt(0.1)[kIntro].get<bool>());
    EXPECT_EQ(c.shown, s.frameAt(3.9)[kIntro].get<bool>());
    EXPECT_FALSE(s.frameAt(4.1)[kIntro].get<bool>());
    // The count goes up whether or not the intro was shown: the last case starts at 2 and ends at
    // 3.
    EXPECT_EQ(c.zacatek + 1, r["store"]["zacatek"]["int"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Cases, levelmanagerIntro,
                         testing::Values(Start{"FirstStart", 0, true}, Start{"FirstRestart", 1, true},
                                         Start{"SecondRestart", 2, false}),
                         [](const testing::TestParamInfo<Start>& i) { return std::string(i.param.name); });

// The same small scene as the movement tutorial and as any other level scene.
TEST(levelmanager, the_movement_tutorial_keeps_its_intro_10_s_and_then_shows_its_first_two_hints) {
    TempContent content;
    // The intro and hints begin inactive, so one that is seen active was switched on during the
    // run. Three hints are listed so that the third can show where the manager stops.
    const char* scene = R"({"objects": [
      {"name": "Manager", "components": [{"type": "levelmanager", "zacatek": {"ref": 2},
                                          "Tutorial": [{"ref": 3}, {"ref": 4}, {"ref": 5}]}]},
      {"id": 2, "name": "Intro", "active": false}, {"id": 3, "name": "Hint0", "active": false},
      {"id": 4, "name": "Hint1", "active": false}, {"id": 5, "name": "Hint2", "active": false}]})";
    // Both passes write the same objects, so a difference between them can only come from the
    // scene's name.
    for (const char* name : {"0_Tutorial", "1_Hradek"}) {
        SCOPED_TRACE(name);
        const bool tutorial = std::string(name) == "0_Tutorial";
        LevelScenario s(10.5, LevelScenario::k60Fps, content.write(std::string("scenes/") + name + ".json", scene));
        for (const char* o : {"Intro", "Hint0", "Hint1", "Hint2"}) s.watch(std::string(o) + ":GameObject.activeSelf");
        s.run();
        auto shown = [&s](double t, const char* o) { return s.frameAt(t)[std::string(o) + ":GameObject.activeSelf"].get<bool>(); };
        EXPECT_TRUE(shown(0.1, "Intro"));
        EXPECT_EQ(tutorial, shown(4.2, "Intro")) << "4 s, or 10 s in the tutorial";
        // At 9.9 s the tutorial's intro is still due to be up, and no hint may show before it has
        // gone.
        EXPECT_FALSE(shown(9.9, "Hint0"));
        EXPECT_FALSE(shown(10.3, "Intro"));
        EXPECT_EQ(tutorial, shown(10.3, "Hint0"));
        EXPECT_EQ(tutorial, shown(10.3, "Hint1"));
        EXPECT_FALSE(shown(10.3, "Hint2")) << "only the first two";
    }
}

}  // namespace
}  // namespace stin::test
