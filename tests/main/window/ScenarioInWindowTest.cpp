// Runs under a display: a scenario played in the window does what it does headless, so a demo can be
// watched as its test plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scene/FieldJson.h"
#include "platform/store/TempDir.h"
#include "support/RunProgram.h"

namespace stin::test {
namespace {

// Runs stin with the flags and --out, and reads the result it wrote.
Json played(const TempDir& dir, const std::string& name, const std::string& flags) {
    // The name keeps the results of two runs in one folder apart.
    const std::string out = dir.file(name + ".json");
    const ProgramRun r = runProgram("env SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" + dir.path().string() + "' '" +
                                    STIN_BINARY + "' " + flags + " --out '" + out + "'");
    // A failed run is reported here but does not stop the test. The caller then gets a null value
    // if no file was written, or a discarded one if it does not parse, so it has to check for a
    // key before using it.
    EXPECT_EQ(0, r.exitCode) << flags << "\n" << r.err;
    Json result;
    std::ifstream in(out);
    if (in) result = Json::parse(in, nullptr, false);
    return result;
}

void expectSameEnd(const Json& headless, const Json& windowed, const char* position) {
    // These checks come first because indexing a const Json by a missing key is not allowed. A
    // failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(headless.contains("final") && windowed.contains("final")) << windowed.dump();
    const Json& a = headless["final"][position];
    const Json& b = windowed["final"][position];
    ASSERT_EQ(3u, b.size()) << windowed["final"].dump();
    // Each axis may differ by 0.01, as the two runs need not agree to the last digit.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i].get<double>(), b[i].get<double>(), 0.01) << "axis " << i;
}

TEST(ScenarioInWindow, the_climb_demo_ends_where_it_ends_headless_and_the_picture_then_stands_still) {
    TempDir dir;
    const Json headless = played(dir, "headless", "--headless --scenario content/demos/climb.json");
    ASSERT_TRUE(headless.contains("frames"));
    // The headless run comes first because its length sets how many frames the window is asked
    // for.
    const long frames = headless["frames"].get<long>();
    // Rendered past the end: the frames after it show the last one.
    const std::string shot = dir.file("end.png");
    // If the headless run took 200 frames, the window would draw 230, and its result must still
    // say 200.
    const Json windowed = played(dir, "windowed", "--scenario content/demos/climb.json --windowed 320x180 --screenshot '" +
                                                      shot + "' --frames " + std::to_string(frames + 30));
    EXPECT_EQ(frames, windowed.value("frames", 0L)) << "no frame is played after the scenario's end";
    expectSameEnd(headless, windowed, "#Player:Transform.position");
    EXPECT_EQ(headless["final"]["#Player:HeroClimb.climbState"], windowed["final"]["#Player:HeroClimb.climbState"]);
    EXPECT_EQ(headless["samples"].size(), windowed["samples"].size());
    // Shows only that a picture of some size was written, not what is in it.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

TEST(ScenarioInWindow, played_in_real_time_it_does_what_it_does_headless_and_can_exit_at_its_end) {
    TempDir dir;
    Json scenario;
    std::ifstream(std::string(STIN_TEST_DIR) + "/../content/demos/default.json") >> scenario;
    // Only the copy in the temporary folder is shortened; both runs play that same copy.
    scenario["seconds"] = 2.5;  // running by then
    const std::string file = dir.file("short.json");
    std::ofstream(file) << scenario.dump();
    const Json headless = played(dir, "headless", "--headless --scenario '" + file + "'");
    // No --frames here: the program has to end by itself when the scenario does.
    const Json windowed = played(dir, "windowed", "--scenario '" + file + "' --windowed 320x180 --exit-at-end");
    // 2.5 seconds at 60 frames a second; a result without the key reads as 0 and fails.
    EXPECT_EQ(150, windowed.value("frames", 0L));
    expectSameEnd(headless, windowed, "#Player:Transform.position");
    // Index 2 is the z axis. Without this, two runs in which the player never moved would also
    // agree.
    EXPECT_GT(windowed["final"]["#Player:Transform.position"][2].get<double>(), 3.0) << "it ran from 0";
}

}  // namespace
}  // namespace stin::test
