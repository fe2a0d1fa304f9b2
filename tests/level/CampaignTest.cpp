// The whole campaign at a glance: every level from 1 to 40 can be reached, played and finished.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/app/Engine.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/JsonFile.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "progression/LevelScenes.h"

namespace stin::test {
namespace {

std::string demoOf(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "demos/level%02d.json", level);
    return name;
}

// Each level's scene is built, its own task set holds its way to the end (one EndGame, one to three
// stars), and its shipped demo plays it to that end and stores a time and at least one star.
TEST(Campaign, every_level_has_its_scene_task_set_level_end_stars_and_a_demo_that_finishes_it) {
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string scene(levelScene(level));
        {
            Engine engine{EngineOptions{true, ""}};
            const auto& built = engine.scenes().buildList();
            ASSERT_NE(built.end(), std::find(built.begin(), built.end(), scene)) << scene << " is not in the build list";
            Prefs::setInt("level", level);
            ASSERT_TRUE(engine.scenes().loadNow(scene));
            World& world = engine.world();
            world.frame(1.0 / 60);
            const std::string set = "Level" + std::to_string(level) + "Tasks";
            const GameObject* tasks = world.findPath(set);
            ASSERT_NE(nullptr, tasks) << scene << " has no " << set;
            EXPECT_TRUE(tasks->activeInHierarchy());
            const std::string other = "Level" + std::to_string(level % 2 ? level + 1 : level - 1) + "Tasks";
            ASSERT_NE(nullptr, world.findPath(other)) << "the scene's other level";
            EXPECT_FALSE(world.findPath(other)->activeInHierarchy());
            int ends = 0, stars = 0;
            for (const auto& o : world.objects()) {
                if (!o->activeInHierarchy()) continue;
                ends += o->name() == "EndGame";
                stars += o->name() == "HVEZDA";
            }
            EXPECT_EQ(1, ends);
            EXPECT_GE(stars, 1);
            EXPECT_LE(stars, 3) << "a level stores at most three stars";
        }
        const std::string demo = demoOf(level);
        ASSERT_TRUE(std::filesystem::exists(Content::path(demo))) << demo;
        Json script;
        ASSERT_TRUE(readJsonFile(Content::path(demo), script));
        EXPECT_EQ(scene, script["scene"]);
        ScenarioResult r = ScenarioRunner::runFile(Content::path(demo));
        ASSERT_EQ(0, r.exitCode) << r.error;
        const Json& store = r.result["store"];
        EXPECT_EQ(level, store["level"]["int"].get<int>());
        EXPECT_GE(store[std::to_string(level)]["int"].get<int>(), 1) << "a star stored";
        EXPECT_LT(store["cas" + std::to_string(level)]["int"].get<int>(), 999999) << "a time stored";
        EXPECT_TRUE(r.result["final"]["HUD/Canvas/LevelComplete:GameObject.activeSelf"].get<bool>());
    }
}

}  // namespace
}  // namespace stin::test
