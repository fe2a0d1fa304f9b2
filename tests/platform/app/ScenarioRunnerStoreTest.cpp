// The runner's progress store: what the game writes at start, then the presets, before the scene loads;
// every key in the result; and a fresh temporary database for each run unless one is given.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../store/ScopedEnvironment.h"
#include "../store/TempDir.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/StoreLock.h"

namespace stin::test {

// Remembers "level" as the scene awakes, and counts its frames in the store.
class StoreProbe : public Component {
    STIN_COMPONENT(StoreProbe)
public:
    // Stays at -1 if awake did not run, which no preset here could be mistaken for.
    int levelAtAwake = -1;
    static void describe(TypeBuilder<StoreProbe>& t) { STIN_FIELDS(t, levelAtAwake); }
    // Reading the preset here, and not in update, is what proves that it was stored before the
    // scene came up.
    void awake() override { levelAtAwake = Prefs::getInt("level"); }
    // Adds to what the store already holds, so a second run on a kept store goes on from the first
    // one's count: 6 frames, then 12.
    void update() override { Prefs::setInt("frames", Prefs::getInt("frames") + 1); }
};
STIN_REGISTER_COMPONENT(StoreProbe)

namespace {

namespace fs = std::filesystem;

class ScenarioRunnerStore : public ::testing::Test {
protected:
    ScenarioRunnerStore() {
        // The members are initialised before this body runs, so the path is ready, and the stream
        // closes at the end of the statement, before a runner reads the file.
        std::ofstream(scene) << R"({"objects": [{"id": 1, "name": "Probe", "components": [{"type": "StoreProbe"}]}]})";
    }
    // A run of 0.1 s at the default 1/60 s a frame is 6 frames, the count that the tests expect
    // from the probe.
    Json scenario(Json store = Json::object()) const {
        return Json{{"scene", scene}, {"seconds", 0.1}, {"store", std::move(store)},
                    {"watch", {"Probe:StoreProbe.levelAtAwake"}}};
    }
    // The store as the game's start leaves it, plus what the probe counted.
    Json startStore(int frames) const {
        // Plays a whole run without presets, so the expected keys follow whatever the game writes
        // at start and need no list here. Only the frame count is replaced, for tests that expect
        // more than one run's worth.
        Json s = ScenarioRunner::run(scenario(), "probe").result["store"];
        s["frames"] = Json{{"int", frames}};
        return s;
    }

    // Must be declared before the scene path, which is made from it during initialisation.
    test::TempDir dir;
    std::string scene = dir.file("probe.json");
};

TEST_F(ScenarioRunnerStore, presets_are_stored_before_the_scene_loads_and_the_result_lists_every_key) {
    // One preset or more for each stored type. The 0.1 is there because a 32-bit float widened to
    // a double gives about 0.1000000015, which would not equal the preset; the result has to give
    // back 0.1.
    const Json presets = Json::parse(R"({"level": {"int": 3}, "HorizontalFreeLook": {"float": 1.5},
                                        "tenth": {"float": 0.1}, "zbran": {"string": "mec"}})");
    ScenarioResult r = ScenarioRunner::run(scenario(presets), "probe");
    ASSERT_EQ(r.exitCode, 0) << r.error;
    EXPECT_EQ(r.result["final"]["Probe:StoreProbe.levelAtAwake"], 3);
    Json expected = startStore(6);
    // Presets win over the start values under the same key, and the other keys stay.
    expected.update(presets);
    EXPECT_EQ(r.result["store"], expected);
}

TEST_F(ScenarioRunnerStore, each_run_starts_with_a_fresh_temporary_store_that_is_removed_afterwards) {
    test::TempDir tmp;
    // An empty folder of the test's own takes the temporary stores, so anything left behind can be
    // seen in it.
    test::ScopedEnvironment tmpdir("TMPDIR", tmp.path().string());
    ASSERT_EQ(ScenarioRunner::run(scenario(Json{{"gold", {{"int", 500}}}}), "probe").exitCode, 0);
    ScenarioResult second = ScenarioRunner::run(scenario(), "probe");
    ASSERT_EQ(second.exitCode, 0) << second.error;
    // The run inside startStore uses the same folder, so its store too must be gone by the next
    // check.
    EXPECT_EQ(second.result["store"], startStore(6)) << "nothing of the first run is left";
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

// TMPDIR is the environment's to set: one that names no folder leaves the run's progress in memory
// with one line in the log, and the run plays.
TEST_F(ScenarioRunnerStore, a_TMPDIR_that_names_no_folder_keeps_the_runs_progress_in_memory) {
    // A plain file, a path that does not exist, and a name of 300 characters, longer than the 255
    // that common file systems allow.
    for (const std::string& bad : {dir.file("probe.json"), dir.file("nowhere"), dir.file(std::string(300, 't'))}) {
        SCOPED_TRACE(bad.substr(0, 80));
        test::ScopedEnvironment tmpdir("TMPDIR", bad);
        ScenarioResult r = ScenarioRunner::run(scenario(Json{{"gold", {{"int", 500}}}}), "probe");
        ASSERT_EQ(r.exitCode, 0) << r.error;
        // The preset is still readable from the result, so the store worked for the whole run
        // without a file.
        EXPECT_EQ(r.result["store"]["gold"], (Json{{"int", 500}}));
        int told = 0;
        for (const Json& l : r.result["log"])
            told += l["text"].get<std::string>().starts_with("cannot make a temporary folder for the progress store");
        EXPECT_EQ(told, 1) << r.result["log"].dump();
    }
}

TEST_F(ScenarioRunnerStore, a_given_store_keeps_its_progress_after_the_run) {
    const std::string path = dir.file("saves/progress.sqlite");
    ASSERT_EQ(ScenarioRunner::run(scenario(Json{{"gold", {{"int", 500}}}}), "probe", path).exitCode, 0);
    ScenarioResult second = ScenarioRunner::run(scenario(), "probe", path);
    // Both runs counted 6 frames into one file. The gold comes from the first run alone, as the
    // second has no presets.
    Json expected = startStore(12);
    expected["gold"] = Json{{"int", 500}};
    EXPECT_EQ(second.result["store"], expected);
    // Opens the database again by itself, to see that the count reached the disk and not just the
    // result.
    ProgressStore file(path);
    EXPECT_EQ(file.getInt("frames"), 12);
}

TEST_F(ScenarioRunnerStore, a_preset_must_fit_the_stores_types) {
    // Values just past the limits: 4294967296 is 2^32 and would become 0 if cut to 32 bits,
    // -2147483649 is one below the smallest int, and 1e39 is above the largest float, about
    // 3.4e38.
    const std::pair<Json, const char*> cases[] = {
        {Json{{"gold", {{"int", 4294967296LL}}}}, "/store/gold/int"},
        {Json{{"gold", {{"int", -2147483649LL}}}}, "/store/gold/int"},
        {Json{{"xp", {{"float", 1e39}}}}, "/store/xp/float"},
    };
    for (const auto& [presets, path] : cases) {
        ScenarioResult r = ScenarioRunner::run(scenario(presets), "probe");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.error.find(path), std::string::npos) << r.error;
    }
}

TEST_F(ScenarioRunnerStore, the_store_flag_of_the_executable_names_the_database) {
    // The executable has no StoreProbe: an empty scene.
    const std::string empty = dir.file("empty.json");
    std::ofstream(empty) << R"({"objects": []})";
    const std::string file = dir.file("scenario.json");
    std::ofstream(file) << Json{{"scene", empty}, {"seconds", 0.1}, {"store", {{"level", {{"int", 2}}}}}}.dump();
    const std::string path = dir.file("cli.sqlite");
    // The single quotes keep each path one argument for the shell.
    const std::string command = std::string(STIN_BINARY) + " --headless --scenario '" + file + "' --store '" + path +
                                "' --out '" + dir.file("out.json") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_EQ(ProgressStore(path).getInt("level"), 2);
}

// Two games on one store would write over each other's progress; the second refuses to start.
TEST_F(ScenarioRunnerStore, a_second_game_on_a_store_in_use_refuses_with_one_line_and_leaves_it_alone) {
    const std::string empty = dir.file("empty.json");
    std::ofstream(empty) << R"({"objects": []})";
    const std::string file = dir.file("scenario.json");
    std::ofstream(file) << Json{{"scene", empty}, {"seconds", 0.1}, {"store", {{"level", {{"int", 2}}}}}}.dump();
    const std::string path = dir.file("shared.sqlite");
    const std::string err = dir.file("err.txt");
    const std::string command =
        std::string(STIN_BINARY) + " --headless --scenario '" + file + "' --store '" + path + "' 2>'" + err + "' >/dev/null";
    {
        // The inner block ends both locks before the last run, which needs the store free.
        StoreLock game;
        ASSERT_TRUE(game.acquire(path));
        StoreLock second;
        // Refused although both locks belong to one process, so the message names this test's own
        // process id.
        Status refused = second.acquire(path);
        EXPECT_FALSE(refused);
        EXPECT_NE(refused.message.find(path + ": in use by another Stin (process " + std::to_string(getpid()) + ")"),
                  std::string::npos)
            << refused.message;

        const int status = std::system(command.c_str());
        // A store in use gives exit code 1, apart from the 2 of a bad scenario.
        EXPECT_EQ(WEXITSTATUS(status), 1);
        std::ifstream in(err);
        std::string line, more;
        std::getline(in, line);
        EXPECT_NE(line.find("in use by another Stin"), std::string::npos) << line;
        EXPECT_FALSE(std::getline(in, more)) << "a second line: " << more;
        // Holding the lock must not create the database either, since the path is still absent
        // here.
        EXPECT_FALSE(fs::exists(path)) << "the refused game touched the store";
    }
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << "the store is free once the first game has ended";
    EXPECT_EQ(ProgressStore(path).getInt("level"), 2);
}

}  // namespace
}  // namespace stin::test
