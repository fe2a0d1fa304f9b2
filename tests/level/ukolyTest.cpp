/*
 * Plays one short scenario for each stored level and reads only its first sample, so what it
 * checks is how the scene looks once the stored number has been applied. The number goes into the
 * store before the run, and a field can be read from a sample only if it was watched first.
 */
#include <gtest/gtest.h>

#include "LevelScenario.h"

namespace stin::test {
namespace {

TEST(ukoly, the_stored_level_switches_on_the_task_set_of_the_odd_or_the_even_level_of_the_scene) {
    struct Case {
        int level;
        bool first, second;
    };
    // Both ends of the accepted range, 1 and 40, with values just outside it: 41, 0 and -3 switch
    // on neither set.
    const Case cases[] = {{1, true, false}, {39, true, false}, {2, false, true}, {40, false, true},
                          {41, false, false}, {0, false, false}, {-3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScenario s(0.1, HeroScenario::k60Fps, LevelScenario::kLevel);
        s.store("level", intValue(c.level));
        s.watch("Level1Tasks:GameObject.activeSelf").watch("Level2Tasks:GameObject.activeSelf");
        // A checkpoint that starts enabled is live from the level's first frame.
        s.watch("Level1Tasks/Checkpoint1:GameObject.activeInHierarchy")
            .watch("Level2Tasks/Checkpoint1:GameObject.activeInHierarchy")
            .watch("Level1Tasks/Checkpoint2:GameObject.activeSelf");
        s.run();
        const Json& first = s.samples.front();
        EXPECT_EQ(c.first, first["Level1Tasks:GameObject.activeSelf"].get<bool>());
        EXPECT_EQ(c.second, first["Level2Tasks:GameObject.activeSelf"].get<bool>());
        EXPECT_EQ(c.first, first["Level1Tasks/Checkpoint1:GameObject.activeInHierarchy"].get<bool>());
        EXPECT_EQ(c.second, first["Level2Tasks/Checkpoint1:GameObject.activeInHierarchy"].get<bool>());
        // activeSelf is the checkpoint's own flag, whatever its parent's state: false for level 1,
        // still true for level 2, where the whole set is off.
        EXPECT_EQ(!c.first, first["Level1Tasks/Checkpoint2:GameObject.activeSelf"].get<bool>())
            << "a started set's later checkpoints wait; an unused set stays as the scene made it";
    }
}

}  // namespace
}  // namespace stin::test
