#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/app/ScenarioRunner.h"
#include "support/Recorder.h"
#include "support/TempContent.h"

namespace stin::test {
namespace {

const char* kWalkScene = R"({"objects": [
  {"name": "Walker", "tag": "Player", "components": [{"type": "RandomWalker"}, {"type": "Recorder", "label": "w"}]}]})";

Json scenario(const std::string& scene, const std::string& extra = "") {
    return Json::parse(R"({"scene": ")" + scene + R"(", "seed": 7, "seconds": 1, "sample_every": 20,
      "watch": ["#Player:Transform.position", "Walker:RandomWalker.steps", "time", "scene"])" + extra + "}");
}

TEST(ScenarioRunner, the_same_seed_gives_the_same_result_and_another_seed_does_not) {
    TempContent content;
    std::string scene = content.write("scenes/walk.json", kWalkScene);
    ScenarioResult a = ScenarioRunner::run(scenario(scene), "walk-scenario.json");
    ScenarioResult b = ScenarioRunner::run(scenario(scene), "walk-scenario.json");
    ASSERT_EQ(0, a.exitCode) << a.error;
    // Frame costs are wall-clock measurements; everything else must match byte for byte.
    a.result.erase("timing");
    b.result.erase("timing");
    EXPECT_EQ(a.result.dump(), b.result.dump());
    Json other = scenario(scene);
    other["seed"] = 8;
    ScenarioResult c = ScenarioRunner::run(other, "walk-scenario.json");
    EXPECT_NE(a.result["final"].dump(), c.result["final"].dump());

    EXPECT_EQ(60, a.result["frames"]);
    EXPECT_EQ(3u, a.result["samples"].size());
    EXPECT_EQ(60, a.result["final"]["Walker:RandomWalker.steps"]);
    EXPECT_EQ("walk", a.result["final"]["scene"]) << "a scene given by path is named after its file";
    EXPECT_TRUE(a.result["timing"].is_null());
    EXPECT_TRUE(b.result.contains("log") && b.result.contains("store"));
}

TEST(ScenarioRunner, call_and_set_events_reach_components_and_the_log_is_kept) {
    TempContent content;
    std::string scene = content.write("scenes/walk.json", kWalkScene);
    ScenarioResult r = ScenarioRunner::run(
        scenario(scene, R"(, "input": [{"t": 0.1, "call": "Walker:Recorder.ping"},
                                       {"t": 0.2, "call": "#Player:Recorder.ping"},
                                       {"t": 0.5, "set": "Walker:RandomWalker.steps", "value": 1000},
                                       {"t": 0.6, "call": "Nobody:Recorder.ping"},
                                       {"t": 0.7, "key": "W", "down": true}, {"t": 0.8, "touch": "Up", "down": true}])"),
        "events.json");
    ASSERT_EQ(0, r.exitCode) << r.error;
    // Frame 30 ends at 0.5 s, so the set comes before it runs: frames 30 to 60 add 31 steps.
    EXPECT_EQ(1031, r.result["final"]["Walker:RandomWalker.steps"]);
    bool missingLogged = false;
    for (const Json& l : r.result["log"])
        missingLogged |= l["level"] == "error" && l["text"].get<std::string>().find("Nobody") != std::string::npos;
    EXPECT_TRUE(missingLogged) << r.result["log"].dump();
}

TEST(ScenarioRunner, bad_scenarios_exit_2_with_one_line_naming_file_and_path) {
    TempContent content;
    std::string scene = content.write("scenes/walk.json", kWalkScene);
    std::string broken = content.write("scenes/broken.json", R"({"objects": [{"name": 5}]})");
    struct Case {
        std::string extra;
        std::string fault;
    } cases[] = {
        {R"(, "frame_dt": 0)", "/frame_dt"},
        {R"(, "input": [{"t": 1, "key": "NoSuchKey", "down": true}])", "/input/0/key"},
        {R"(, "input": [{"key": "W", "down": true}])", "/input/0/t"},
        {R"(, "input": [{"t": 1, "key": "W"}])", "/input/0/down"},
        {R"(, "input": [{"t": 1, "pad": "FreeLookTouchPad", "x": 1}])", "/input/0/y"},
        {R"(, "input": [{"t": 1, "call": "Walker:Recorder.noSuchOp"}])", "/input/0/call"},
        {R"(, "input": [{"t": 1, "wiggle": true}])", "/input/0"},
        {R"(, "store": {"level": {"int": "three"}})", "/store/level"},
        {R"(, "watch": ["Walker:NoSuchComponent.x"])", "/watch/0"},
        {R"(, "watch": ["Walker.RandomWalker"])", "/watch/0"},
        {R"(, "sample_every": 0)", "/sample_every"},
        {R"(, "bogus": 1)", "/bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        ScenarioResult r = ScenarioRunner::run(scenario(scene, c.extra), "bad.json");
        EXPECT_EQ(2, r.exitCode);
        EXPECT_EQ(0u, r.error.find("bad.json: ")) << r.error;
        EXPECT_NE(std::string::npos, r.error.find(c.fault)) << r.error;
    }
    ScenarioResult r = ScenarioRunner::run(scenario(broken), "bad.json");
    EXPECT_EQ(2, r.exitCode);
    EXPECT_NE(std::string::npos, r.error.find(broken + ": /objects/0/name")) << r.error;
    r = ScenarioRunner::runFile(content.write("s.json", "{\"scene\": "));
    EXPECT_EQ(2, r.exitCode);
    EXPECT_NE(std::string::npos, r.error.find("s.json: line 1")) << r.error;
}

TEST(StinExecutable, exit_codes_and_help) {
    TempContent content;
    // The executable has the engine's components only, not the test's.
    std::string scene = content.write("scenes/plain.json", R"({"objects": [{"name": "Walker", "tag": "Player"}]})");
    std::string good = content.write("good.json", Json{{"scene", scene}, {"seconds", 1}}.dump());
    std::string out = content.path("out.json");
    std::string bin = STIN_BINARY;
    auto run = [](const std::string& cmd) { return WEXITSTATUS(std::system((cmd + " >/dev/null 2>&1").c_str())); };
    EXPECT_EQ(0, run(bin + " --help"));
    EXPECT_EQ(2, run(bin + " --no-such-flag"));
    EXPECT_EQ(2, run(bin + " --headless --scenario " + content.path("missing.json")));
    EXPECT_EQ(0, run(bin + " --headless --scenario " + good + " --out " + out));
    std::ifstream in(out);
    Json result = Json::parse(in, nullptr, false);
    ASSERT_FALSE(result.is_discarded());
    EXPECT_EQ(60, result["frames"]);
}

}  // namespace
}  // namespace stin::test
