#pragma once
// A headless scenario of level play: the hero's scenario builder with no watches of its own, in the
// level's scene or in one of the small scenes beside these tests.
#include <algorithm>
#include <cmath>
#include <string>

#include "hero/HeroScenario.h"

namespace stin::test {

struct LevelScenario : HeroScenario {
    static constexpr const char* kLevel = "1_Hradek";
    static constexpr double k30Fps = 1.0 / 30, k144Fps = 1.0 / 144;
    // Where timing matters: one physics step per frame and 30, 60 and 144 fps.
    static auto timingFrameTimes() { return testing::Values(kStep, k30Fps, k60Fps, k144Fps); }
    static std::string timingName(const testing::TestParamInfo<double>& i) {
        return i.param == kStep ? "OneStepPerFrame" : i.param == k30Fps ? "At30Fps" : i.param == k60Fps ? "At60Fps" : "At144Fps";
    }

    // A scene of tests/level/scenes.
    static std::string testScene(const char* name) { return std::string(STIN_TEST_DIR) + "/level/scenes/" + name; }

    explicit LevelScenario(double seconds, double frameDt = k60Fps, const std::string& scene = testScene("hud.json"))
        : HeroScenario(seconds, frameDt, scene) {
        scenario["watch"] = Json::array();
    }
    LevelScenario& store(const std::string& key, Json typed) {
        scenario["store"][key] = std::move(typed);
        return *this;
    }
    LevelScenario& show(double t, const std::string& object, bool on) {
        call(t, object + ":GameObject.SetActive", on);
        return *this;
    }
    // Runs it with error lines allowed, for cases that must report one.
    ScenarioResult runReporting() {
        ScenarioResult r = ScenarioRunner::run(scenario, "level-scenario.json");
        samples = r.result["samples"];
        return r;
    }
    // Samples by game time, which stands still while the game is paused.
    template <class T>
    T value(double t, const std::string& path) const {
        return sample(t)[path].get<T>();
    }
    // The sample of the frame at scenario time t (the time events are given in), with a sample a frame.
    const Json& frameAt(double t) const {
        const double dt = scenario["frame_dt"].get<double>();
        const auto i = static_cast<std::size_t>(std::lround(t / dt));
        return samples.at(std::clamp<std::size_t>(i, 1, samples.size()) - 1);
    }
};

inline Json intValue(int v) { return Json{{"int", v}}; }
inline Json floatValue(float v) { return Json{{"float", v}}; }

}  // namespace stin::test
