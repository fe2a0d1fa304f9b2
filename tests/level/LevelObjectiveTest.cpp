// Each scene with a HUD says what that scene holds; only one with a level end sends the player to a gate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "platform/app/Engine.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

namespace stin::test {
namespace {

TEST(LevelObjective, every_scene_with_a_hud_names_its_own_objective_and_only_a_scene_with_a_gate_names_a_gate) {
    int withHud = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::path("scenes"))) {
        const std::string name = entry.path().stem().string();
        if (name == "build") continue;
        SCOPED_TRACE(name);
        Engine engine{EngineOptions{true, ""}};
        ASSERT_TRUE(engine.scenes().loadNow(name));
        World& world = engine.world();
        const GameObject* objective = world.findPath("HUD/Canvas/Objective");
        if (!objective) continue;
        ++withHud;
        const Text* text = objective->getComponent<Text>();
        ASSERT_NE(nullptr, text);
        EXPECT_FALSE(text->text.empty());
        bool gate = false;
        for (const auto& o : world.objects()) gate |= o->name().starts_with("EndGame");
        EXPECT_EQ(gate, text->text.find("gate") != std::string::npos) << '"' << text->text << '"';
    }
    EXPECT_GE(withHud, 4) << "the first level and the three playgrounds";
}

// A campaign scene's two levels ask for different things: each task set puts its own objective on the
// HUD from the level's first frame.
TEST(LevelObjective, each_level_of_a_campaign_scene_shows_its_own_objective) {
    std::set<std::string> seen;
    const std::vector<std::string> scenes = Engine{EngineOptions{true, ""}}.scenes().buildList();
    for (const std::string& scene : scenes) {
        const int number = std::atoi(scene.c_str());
        if (number < 1) continue;
        for (int level : {2 * number - 1, 2 * number}) {
            SCOPED_TRACE(scene + ", level " + std::to_string(level));
            LevelScenario s(0.05, LevelScenario::k60Fps, scene);
            s.store("level", intValue(level)).watch("HUD/Canvas/Objective:Text.text");
            s.run();
            const std::string text = s.samples.front()["HUD/Canvas/Objective:Text.text"].get<std::string>();
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(seen.insert(text).second) << '"' << text << "\" is another level's objective too";
        }
    }
    EXPECT_GE(seen.size(), 2u);
}

}  // namespace
}  // namespace stin::test
