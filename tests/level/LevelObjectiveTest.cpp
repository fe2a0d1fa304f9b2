// Each scene with a HUD says what that scene holds; only one with a level end sends the player to a gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace stin::test
