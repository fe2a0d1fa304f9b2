#pragma once
// Runs a headless scenario in the playground through the runner and reads its samples back.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/ScenarioRunner.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/TempDir.h"

namespace stin::test {

struct HeroScenario {
    // Frame times the motor cases run at: one physics step per frame, and 60 fps, where some frames have
    // no step and input may come and go between two steps.
    static constexpr double kStep = 0.02;
    static constexpr double k60Fps = 1.0 / 60.0;
    static auto frameTimes() { return testing::Values(kStep, k60Fps); }
    static std::string frameTimeName(double dt) { return dt == kStep ? "OneStepPerFrame" : "At60Fps"; }
    static constexpr const char* kVelocity = "#Player:Rigidbody.velocity";
    static constexpr const char* kPosition = "#Player:Transform.position";
    static constexpr const char* kCamPosition = "Main Camera:Transform.position";
    static constexpr const char* kCamAngles = "Main Camera:Transform.eulerAngles";

    Json scenario;

    explicit HeroScenario(double seconds, double frameDt = kStep, const std::string& scene = "playground") {
        scenario = Json{{"scene", scene},
                        {"seed", 1u},
                        {"frame_dt", frameDt},
                        {"seconds", seconds},
                        {"sample_every", 1},
                        {"input", Json::array()},
                        {"watch", Json::array({kVelocity, kPosition, "#Player:HeroMotor.moveState",
                                               "#Player:HeroMotor.grounded", "#Player:HeroAnim.mainState"})}};
    }
    HeroScenario& watch(const std::string& path) {
        scenario["watch"].push_back(path);
        return *this;
    }
    HeroScenario& at(double t, Json event) {
        event["t"] = t;
        scenario["input"].push_back(std::move(event));
        return *this;
    }
    HeroScenario& key(double t, const char* k, bool down) { return at(t, Json{{"key", k}, {"down", down}}); }
    HeroScenario& hold(const char* k, double from, double to) { return key(from, k, true).key(to, k, false); }
    HeroScenario& tap(const char* k, double t) { return hold(k, t, t + 0.04); }
    HeroScenario& touch(const char* b, double from, double to) {
        return at(from, Json{{"touch", b}, {"down", true}}).at(to, Json{{"touch", b}, {"down", false}});
    }
    HeroScenario& button(const char* b, double from, double to) {
        return at(from, Json{{"button", b}, {"down", true}}).at(to, Json{{"button", b}, {"down", false}});
    }
    HeroScenario& set(double t, const std::string& path, Json value) {
        return at(t, Json{{"set", path}, {"value", std::move(value)}});
    }
    HeroScenario& call(double t, const std::string& path, Json arg = nullptr) {
        Json e{{"call", path}};
        if (!arg.is_null()) e["arg"] = std::move(arg);
        return at(t, std::move(e));
    }

    // Runs it; a failed run fails the test.
    Json run() {
        ScenarioResult r = ScenarioRunner::run(scenario, "hero-scenario.json");
        EXPECT_EQ(0, r.exitCode) << r.error;
        for (const Json& line : r.result["log"])
            EXPECT_NE("error", line["level"]) << line.dump();
        samples = r.result["samples"];
        return r.result;
    }

    // The first sample at or after game time t.
    const Json& sample(double t) const {
        for (const Json& s : samples)
            if (s["time"].get<double>() >= t - 1e-6) return s;
        ADD_FAILURE() << "no sample at " << t;
        return samples.back();
    }
    float horizontalSpeed(double t) const {
        const Json& v = sample(t)[kVelocity];
        return std::hypot(v[0].get<float>(), v[2].get<float>());
    }
    float velocity(double t, int axis) const { return sample(t)[kVelocity][axis].get<float>(); }
    float position(double t, int axis) const { return sample(t)[kPosition][axis].get<float>(); }
    int moveState(double t) const { return sample(t)["#Player:HeroMotor.moveState"].get<int>(); }
    int mainState(double t) const { return sample(t)["#Player:HeroAnim.mainState"].get<int>(); }
    bool grounded(double t) const { return sample(t)["#Player:HeroMotor.grounded"].get<bool>(); }

    Json samples;
};

// A watched vector as the runner writes it, [x, y, z].
inline Vector3 vec(const Json& j) { return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()}; }

// The playground saved under another name in `dir`, with the hero's fields changed by `heroOverrides`
// and whatever else `edit` changes in the scene.
inline std::string playgroundCopy(const TempDir& dir, const std::string& name, const Json& heroOverrides = Json::object(),
                                  const std::function<void(Json& scene)>& edit = {}) {
    Json scene;
    EXPECT_TRUE(SceneLoader::readJson(Content::path("scenes/playground.json"), scene));
    for (Json& o : scene["objects"])
        if (o.value("prefab", "") == "Hero") o["overrides"].update(heroOverrides);
    if (edit) edit(scene);
    const std::string file = dir.file(name + ".json");
    std::ofstream(file) << scene.dump(1);
    return file;
}

}  // namespace stin::test
