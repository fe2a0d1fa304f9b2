#pragma once
// A headless scenario of the main menu scene (or another menu scene), with the paths of its pages and buttons.
#include <string>

#include "level/LevelScenario.h"

namespace stin::test {

struct MenuScenario : LevelScenario {
    static constexpr const char* kMain = "Canvas/MainPage";
    static constexpr const char* kSelect = "Canvas/LevelSelect";
    static constexpr const char* kOptions = "Canvas/OptionsWindow";
    static constexpr const char* kContent = "Canvas/OptionsWindow/Content";
    static constexpr const char* kConfirm = "Canvas/OptionsWindow/ResetConfirm";
    static constexpr const char* kPrompt = "Canvas/TutorialPrompt";

    explicit MenuScenario(double seconds, double frameDt = k60Fps, const std::string& scene = "mainMenu")
        : LevelScenario(seconds, frameDt, scene) {}

    // The level-select button of level n (1 to 40), on its page.
    static std::string levelButton(int n) {
        return std::string(kSelect) + (n <= 20 ? "/Page1/Level" : "/Page2/Level") + std::to_string(n);
    }
    MenuScenario& click(double t, const std::string& path) {
        at(t, Json{{"click", path}});
        return *this;
    }
    MenuScenario& slide(double t, const std::string& path, float value) {
        at(t, Json{{"click", path}, {"value", value}});
        return *this;
    }
    MenuScenario& watch(const std::string& path) {
        LevelScenario::watch(path);
        return *this;
    }
    MenuScenario& watchShown(const std::string& path) {
        watch(path + ":GameObject.activeSelf");
        return *this;
    }
    bool shown(double t, const std::string& path) const { return frameAt(t)[path + ":GameObject.activeSelf"].get<bool>(); }
};

}  // namespace stin::test
