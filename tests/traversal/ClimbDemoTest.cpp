#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "traversal/HeroClimb.h"

namespace stin::test {
namespace {

class ClimbDemo : public testing::TestWithParam<double> {};

TEST_P(ClimbDemo, climbs_the_whole_course_through_every_climb_state_and_stands_on_the_top) {
    const std::string file = Content::path("demos/climb.json");
    Json scenario;
    ASSERT_TRUE(SceneLoader::readJson(file, scenario));
    scenario["frame_dt"] = GetParam();
    scenario["sample_every"] = 1;
    ScenarioResult r = ScenarioRunner::run(scenario, file);
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();

    std::set<int> visited;
    for (const Json& s : r.result["samples"]) visited.insert(s["#Player:HeroClimb.climbState"].get<int>());
    for (int s = 0; s <= static_cast<int>(HeroClimb::ClimbState::None); ++s)
        EXPECT_TRUE(visited.count(s)) << "climb state " << s << " never seen";

    const Json& end = r.result["final"];
    EXPECT_EQ(static_cast<int>(HeroClimb::ClimbState::None), end["#Player:HeroClimb.climbState"]);
    EXPECT_TRUE(end["#Player:HeroMotor.grounded"].get<bool>());
    // The top of the high wall, past the ledge on it.
    EXPECT_NEAR(17.82f, end["#Player:Transform.position"][1].get<float>(), 0.01f);
    EXPECT_GT(end["#Player:Transform.position"][0].get<float>(), 7.6f);
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, ClimbDemo, testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0),
                         [](const testing::TestParamInfo<double>& i) {
                             return std::to_string(static_cast<int>(1.0 / i.param + 0.5)) + "fps";
                         });

}  // namespace
}  // namespace stin::test
