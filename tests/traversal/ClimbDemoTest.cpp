/*
 * Plays the climbing demo from its scenario file and checks the run as a whole: no error in the
 * log, every climb state seen, and the hero standing at the top at the end. Each case first
 * rewrites the loaded scenario in memory, with its own frame time and, for the HUD cases, with
 * button calls in place of the E key. The shipped file is not changed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

// The demo as it ships, and with every press of E made on the HUD's climb button instead (held as
// long, its hold counting as E given in every frame).
class ClimbDemo : public testing::TestWithParam<std::tuple<bool, double>> {};

TEST_P(ClimbDemo, climbs_the_whole_course_through_every_climb_state_and_stands_on_the_top) {
    const auto& [hud, dt] = GetParam();
    const std::string file = Content::path("demos/climb.json");
    Json scenario;
    ASSERT_TRUE(SceneLoader::readJson(file, scenario));
    if (hud) {
        int presses = 0;
        for (Json& e : scenario["input"]) {
            // Entries without a "key" give "" here and are left alone, like those for other keys.
            if (e.value("key", "") != "E") continue;
            // The new object is complete before it is assigned, so "t" and "down" are still read
            // from the old entry. The time is kept, with pull for key down and pull2 for key up.
            e = Json{{"t", e["t"]}, {"call", e["down"].get<bool>() ? "#gui:guiskript.pull" : "#gui:guiskript.pull2"}};
            ++presses;
        }
        // Counts downs and ups separately, and guards against a demo without E entries, where the
        // HUD case would test nothing new.
        ASSERT_GT(presses, 10);
    }
    scenario["frame_dt"] = dt;
    // Samples every frame, because a climb state that lasts a single frame must still be seen.
    scenario["sample_every"] = 1;
    ScenarioResult r = ScenarioRunner::run(scenario, file);
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();

    std::set<int> visited;
    for (const Json& s : r.result["samples"]) visited.insert(s["#Player:HeroClimb.climbState"].get<int>());
    // Relies on None being the last state and on the values running from 0 without gaps.
    for (int s = 0; s <= static_cast<int>(HeroClimb::ClimbState::None); ++s)
        EXPECT_TRUE(visited.count(s)) << "climb state " << s << " never seen";

    const Json& end = r.result["final"];
    EXPECT_EQ(static_cast<int>(HeroClimb::ClimbState::None), end["#Player:HeroClimb.climbState"]);
    EXPECT_TRUE(end["#Player:HeroMotor.grounded"].get<bool>());
    // The top of the high wall, past the ledge on it.
    EXPECT_NEAR(17.82f, end["#Player:Transform.position"][1].get<float>(), 0.01f);
    EXPECT_GT(end["#Player:Transform.position"][0].get<float>(), 7.6f);
}

// Two ways of input times three frame times make six cases.
INSTANTIATE_TEST_SUITE_P(HeroClimb, ClimbDemo,
                         testing::Combine(testing::Bool(), testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0)),
                         [](const testing::TestParamInfo<std::tuple<bool, double>>& i) {
                             // Adding 0.5 rounds to the nearest whole rate; a quotient just under
                             // 30 would otherwise be cut to 29 in the name.
                             return std::string(std::get<0>(i.param) ? "HudButton_" : "EKey_") +
                                    std::to_string(static_cast<int>(1.0 / std::get<1>(i.param) + 0.5)) + "fps";
                         });

}  // namespace
}  // namespace stin::test
