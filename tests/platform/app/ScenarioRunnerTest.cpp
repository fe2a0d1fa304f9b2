/*
 * Plays small scenarios through the runner, and later through the built executable, and checks the
 * JSON result, the exit code and the error text. The scenario helper makes a valid base that each
 * test bends with extra JSON, so a failure points at the one thing changed. Scenes and scenarios
 * are written into a temporary content folder first, because the runner reads them from disk. Code
 * 0 stands for a run that was played and 2 for input that was refused.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"
#include "support/Recorder.h"
#include "support/TempContent.h"

namespace stin::test {
namespace {

// One object that can be reached both by name and by tag, so paths of either form can be tried on
// it.
const char* kWalkScene = R"({"objects": [
  {"name": "Walker", "tag": "Player", "components": [{"type": "RandomWalker"}, {"type": "Recorder", "label": "w"}]}]})";

// Pastes text together, so extra must begin with a comma, and the scene path must need no JSON
// escapes. Extra comes last because the parser keeps the last of two equal keys: a second
// sample_every of 0 replaces the 20.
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
    // Guards the comparison above: if the walker ignored its seed, equal results would prove
    // nothing.
    EXPECT_NE(a.result["final"].dump(), c.result["final"].dump());

    // One second at 1/60 s is 60 frames, and a sample every 20 frames makes 3.
    EXPECT_EQ(60, a.result["frames"]);
    EXPECT_EQ(3u, a.result["samples"].size());
    EXPECT_EQ(60, a.result["final"]["Walker:RandomWalker.steps"]);
    EXPECT_EQ("walk", a.result["final"]["scene"]) << "a scene given by path is named after its file";
    // Must stay after the comparison of the dumps, because reading an absent key with brackets
    // adds it to the object as null.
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
    // A call to an object that does not exist is no reason to stop: the run still ends with 0 and
    // the log holds the error.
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
    // Each case is the valid base plus one fault. Several numbers are chosen to look harmless once
    // cut to 32 bits: 4294967297 is 2^32 + 1 and would become 1, and 4294967305 would become 9.
    // The case with an escape character expects it spelled out as \x1b, so that the error line
    // cannot send control codes to a terminal.
    struct Case {
        std::string extra;
        // Looked for anywhere in the error, so a bare path leaves the wording free, while a longer
        // text fixes it.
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
        {R"(, "watch": ["*:GameObject.activeSelf"])", "/watch/0"},
        {R"(, "sample_every": 0)", "/sample_every"},
        {R"(, "bogus": 1)", "/bogus"},
        // Numbers that do not fit, and runs that would never end or play nothing.
        {R"(, "seed": -1)", "/seed"},
        {R"(, "seconds": 2e9)", "/seconds: 2e+09 s at 0.0166667 s a frame is more than the 216000 frames"},
        {R"(, "frame_dt": 1e-300)", "/seconds"},
        {R"(, "frame_dt": 1e-9)", "/seconds"},
        {R"(, "frame_dt": 0.5)", "/frame_dt: expected a number above 0 and at most 0.333"},
        {R"(, "frame_dt": 0.1, "seconds": 0.05)", "/frame_dt: longer than the run's 0.05 seconds"},
        {R"(, "sample_every": 4294967297)", "/sample_every"},
        {R"(, "store": {"level": {"int": 4294967297}})", "/store/level/int"},
        {R"(, "store": {"level": {"int": 18446744073709551615}})", "/store/level/int"},
        {R"(, "store": {"xp": {"float": 1e39}})", "/store/xp/float"},
        // Typos inside events, and names and values known before the run.
        {R"(, "input": [{"t": 1, "key": "W", "dwon": true}])", "/input/0/dwon: unknown key"},
        {R"(, "input": [{"t": 1, "touch": "Upp", "down": true}])", "/input/0/touch: no touch button named \"Upp\""},
        {R"(, "input": [{"t": 1, "pad": "LookPad", "x": 1, "y": 0}])", "/input/0/pad"},
        {R"(, "input": [{"t": 1, "pad": "FreeLookTouchPad", "x": 1e39, "y": 0}])", "/input/0/x"},
        {R"(, "input": [{"t": 1, "pointer": [640], "down": true}])", "/input/0/pointer: expected [x, y]"},
        {R"(, "input": [{"t": 1, "pointer": [640, 360], "down": 1}])", "/input/0/down"},
        {R"(, "input": [{"t": 1, "set": "Walker:RandomWalker.steps", "value": "many"}])", "/input/0/value: expected a whole number"},
        {R"(, "input": [{"t": 1, "set": "Walker:RandomWalker.steps", "value": 4294967305}])", "/input/0/value"},
        {R"(, "input": [{"t": 1, "set": "timeScale", "value": -1}])", "/input/0/value"},
        {R"(, "input": [{"t": 1, "call": "Walker:Recorder.ping", "arg": 4294967297}])", "/input/0/arg"},
        {R"(, "input": [{"t": 1, "key": "W\u001b[2J", "down": true}])", "no key named \"W\\x1b[2J\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        ScenarioResult r = ScenarioRunner::run(scenario(scene, c.extra), "bad.json");
        EXPECT_EQ(2, r.exitCode);
        // Position 0 means that the line begins with the scenario's name.
        EXPECT_EQ(0u, r.error.find("bad.json: ")) << r.error;
        EXPECT_NE(std::string::npos, r.error.find(c.fault)) << r.error;
    }
    // Here the fault lies in the scene, so the error has to name the scene's file and the place
    // inside it.
    ScenarioResult r = ScenarioRunner::run(scenario(broken), "bad.json");
    EXPECT_EQ(2, r.exitCode);
    EXPECT_NE(std::string::npos, r.error.find(broken + ": /objects/0/name")) << r.error;
    // A bare name, unlike a path, is looked up in the build list.
    r = ScenarioRunner::run(scenario("nowhere"), "bad.json");
    EXPECT_EQ(2, r.exitCode);
    EXPECT_EQ(0u, r.error.find("bad.json: /scene: scene \"nowhere\" is not in the build list")) << r.error;
    {
        // The content folder is one setting for the whole process, so it is put back right after
        // the run, before other tests load from it.
        std::string kept = Content::dir();
        Content::setDir(content.path("no-such-folder"));
        r = ScenarioRunner::run(scenario("playground"), "bad.json");
        Content::setDir(kept);
        EXPECT_EQ(2, r.exitCode);
        EXPECT_EQ(0u, r.error.find("bad.json: /scene: ")) << r.error;
        EXPECT_NE(std::string::npos, r.error.find("no-such-folder/scenes/build.json: cannot be read")) << r.error;
    }
    // Text that does not parse has no path to name, so the error gives the line instead.
    r = ScenarioRunner::runFile(content.write("s.json", "{\"scene\": "));
    EXPECT_EQ(2, r.exitCode);
    EXPECT_NE(std::string::npos, r.error.find("s.json: line 1")) << r.error;
}

// A path whose object is missing reads null, and the log says so once, not at every sample.
TEST(ScenarioRunner, a_watched_object_that_is_missing_is_logged_once) {
    TempContent content;
    std::string scene = content.write("scenes/walk.json", kWalkScene);
    Json s = scenario(scene);
    // The base watches four paths, numbered 0 to 3, so this one is /watch/4 in the log.
    s["watch"].push_back("Nobody:Transform.position");
    ScenarioResult r = ScenarioRunner::run(s, "watch.json");
    ASSERT_EQ(0, r.exitCode) << r.error;
    EXPECT_TRUE(r.result["final"]["Nobody:Transform.position"].is_null());
    int told = 0;
    for (const Json& l : r.result["log"]) told += l["text"].get<std::string>().find("/watch/4: no object \"Nobody\"") != std::string::npos;
    // The path is read for several samples and for the final values, yet is logged a single time.
    EXPECT_EQ(1, told) << r.result["log"].dump();
}

TEST(StinExecutable, the_seed_flag_is_the_scenarios_seed) {
    TempContent content;
    std::string file = content.path("seeded.json");
    std::string out = content.path("out.json");
    // Writes the scenario with the given seed, plays it in the executable and returns the result
    // without its timings, which differ from run to run. Each call overwrites both files.
    auto play = [&](int seed, const std::string& flags) {
        std::ofstream(file) << Json{{"scene", "playground"}, {"seed", seed}, {"seconds", 0.5}, {"sample_every", 10},
                                    {"watch", {"#Player:Transform.position"}}}.dump();
        const std::string cmd = std::string(STIN_BINARY) + " --headless --scenario " + file + " --out " + out + flags;
        EXPECT_EQ(0, WEXITSTATUS(std::system((cmd + " 2>/dev/null").c_str()))) << cmd;
        std::ifstream in(out);
        Json result = Json::parse(in, nullptr, false);
        result.erase("timing");
        return result;
    };
    Json flagged = play(7, " --seed 8");
    EXPECT_EQ(8u, flagged["seed"]);
    // A file seed of 7 with the flag 8 must equal a file seed of 8 in the whole result, so nothing
    // of the 7 may remain.
    EXPECT_EQ(flagged, play(8, ""));
    // The largest unsigned 64-bit number, 2^64 - 1; a detour through a double would round it.
    EXPECT_EQ(18446744073709551615u, play(7, " --seed 18446744073709551615")["seed"]);
    // A negative number, one more than the largest, a digit followed by a letter, and nothing at
    // all. The quotes in the command keep the empty one an argument.
    for (const char* bad : {"-1", "18446744073709551616", "7x", ""}) {
        const std::string cmd = std::string(STIN_BINARY) + " --headless --scenario " + file + " --seed '" + bad + "'";
        EXPECT_EQ(2, WEXITSTATUS(std::system((cmd + " >/dev/null 2>&1").c_str()))) << cmd;
    }
}

TEST(StinExecutable, exit_codes_and_help) {
    TempContent content;
    // The executable has the engine's components only, not the test's.
    std::string scene = content.write("scenes/plain.json", R"({"objects": [{"name": "Walker", "tag": "Player"}]})");
    std::string good = content.write("good.json", Json{{"scene", scene}, {"seconds", 1}}.dump());
    std::string out = content.path("out.json");
    std::string bin = STIN_BINARY;
    // Throws the output away and takes the exit code out of the status that system returns.
    auto run = [](const std::string& cmd) { return WEXITSTATUS(std::system((cmd + " >/dev/null 2>&1").c_str())); };
    EXPECT_EQ(0, run(bin + " --help"));
    EXPECT_EQ(2, run(bin + " --no-such-flag"));
    EXPECT_EQ(2, run(bin + " --headless --scenario " + content.path("missing.json")));
    EXPECT_EQ(0, run(bin + " --headless --scenario " + good + " --out " + out));
    std::ifstream in(out);
    Json result = Json::parse(in, nullptr, false);
    // The parser is told not to throw and marks bad text as discarded, so this has to come before
    // the value is indexed.
    ASSERT_FALSE(result.is_discarded());
    // The scenario gives no frame time, so this also fixes the default: 60 frames for one second.
    EXPECT_EQ(60, result["frames"]);
}

}  // namespace
}  // namespace stin::test
