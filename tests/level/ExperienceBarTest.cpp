/*
 * Seeds stored xp, runs the HUD scene and compares its level label, bar, remembered level-up, clip
 * and sound with worked values. Stored keys such as "levelUP3" carry the memory of a celebrated
 * level, so seeding one before the run decides whether that level is celebrated. The table covers
 * the check made as the scene starts, and the second test calls the check again in mid-level.
 */
#include <gtest/gtest.h>

#include "LevelScenario.h"

namespace stin::test {
namespace {

constexpr const char* kBar = "HUD/Canvas/Experience:Slider.value";
constexpr const char* kLabel = "HUD/Canvas/Experience/Level:Text.text";
constexpr const char* kCelebration = "HUD/Canvas/Experience:Animation.playing";
constexpr const char* kSound = "HUD:AudioSource.isPlaying";

TEST(ExperienceBar, shows_the_level_of_the_stored_xp_and_celebrates_a_level_once_per_store) {
    struct Case {
        // The points are xp times 3.125, with 1000 points to a level: 1100 gives 3437.5, hence the
        // label 3.44 and the bar 0.44, both rounded to two decimals.
        float xp;
        bool celebratedBefore;  // "levelUP3" already 1
        const char* label;
        float bar;
        int levelUP;  // the HUD's remembered level-up afterwards
        // Null means that no celebration is expected; the clip and sound checks derive from it
        // too.
        const char* keyWritten;
    };
    const Case cases[] = {
        {640.0f, false, "2.00 LVL", 0.0f, 0, nullptr},       // 2000 exactly: no band holds it
        {1100.0f, false, "3.44 LVL", 0.44f, 3, "levelUP3"},  // 3437.5
        {1100.0f, true, "3.44 LVL", 0.44f, 0, nullptr},
        {9000.0f, false, "25.00 LVL", 0.0f, 0, nullptr},     // 28125, capped
        {0.0f, false, "0.00 LVL", 0.0f, 0, nullptr},
        {310.0f, false, "0.97 LVL", 0.97f, 0, nullptr},      // 968.75: below level 1
        {7999.0f, false, "25.00 LVL", 1.0f, 24, "levelUP24"},  // 24996.875: a full bar just below 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.xp) + (c.celebratedBefore ? " celebrated before" : ""));
        LevelScenario s(0.5);
        s.watch(kBar).watch(kLabel).watch(kCelebration).watch(kSound).watch("#gui:guiskript.levelUP");
        s.store("xp", floatValue(c.xp));
        if (c.celebratedBefore) s.store("levelUP3", intValue(1));
        const Json r = s.run();
        const Json& first = s.samples.front();
        EXPECT_EQ(c.label, first[kLabel]);
        EXPECT_FLOAT_EQ(c.bar, first[kBar].get<float>());
        EXPECT_EQ(c.levelUP, first["#gui:guiskript.levelUP"].get<int>());
        const bool celebrates = c.keyWritten != nullptr;
        EXPECT_EQ(celebrates, !first[kCelebration].empty()) << "the bar's own clip";
        EXPECT_EQ(celebrates, first[kSound].get<bool>()) << "the HUD's sound";
        for (const auto& [key, value] : r["store"].items()) {
            if (!key.starts_with("levelUP") || key == "levelUP") continue;
            // A seeded "levelUP3" is still in the store after the run, so it is the key accepted
            // when no new one is expected.
            EXPECT_TRUE(key == (c.keyWritten ? c.keyWritten : "levelUP3")) << key;
        }
        if (c.keyWritten) {
            EXPECT_EQ(1, r["store"][c.keyWritten]["int"].get<int>());
        }
    }
}

TEST(ExperienceBar, an_enemys_death_rechecks_it) {
    LevelScenario s(1.0);
    s.watch(kLabel).watch("#gui:guiskript.levelUP");
    // With level 3 already marked, the check at the start leaves levelUP alone, and the 4 seen
    // later can only come from the LevelUp call.
    s.store("xp", floatValue(1100.0f)).store("levelUP3", intValue(1));
    s.call(0.5, "#gui:guiskript.LevelUp", 4);
    // 1100 xp is level 3, so celebrating it again here would turn levelUP from 4 back to 3.
    s.call(0.6, "#gui:guiskript.XPBarCheck");
    const Json r = s.run();
    EXPECT_EQ(4, s.frameAt(0.55)["#gui:guiskript.levelUP"].get<int>());
    EXPECT_EQ(1, r["store"]["levelUP4"]["int"].get<int>());
    EXPECT_EQ("3.44 LVL", s.frameAt(1.0)[kLabel]);
    EXPECT_EQ(4, s.frameAt(1.0)["#gui:guiskript.levelUP"].get<int>()) << "level 3 was celebrated before";
}

}  // namespace
}  // namespace stin::test
