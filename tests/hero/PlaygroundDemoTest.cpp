/*
 * Runs the default demo script once and checks the JSON it returns: exit code, frame count, log,
 * samples and final state. The samples are folded into sets of states and clip names, so each
 * expected one must occur at some moment, in no particular order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"

namespace stin::test {
namespace {

// The shipped demo, as `make play` plays it without a display: the hero runs, sprints, jumps, stops and
// rolls, and the camera follows.
TEST(PlaygroundDemo, plays_to_its_end_with_the_hero_animated_and_followed) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/default.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    EXPECT_EQ(540, r.result["frames"]);
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    std::set<int> states;
    std::set<std::string> clips;
    for (const Json& s : r.result["samples"]) {
        states.insert(s["#Player:HeroAnim.mainState"].get<int>());
        for (const Json& c : s["#Player:Animation.playing"]) clips.insert(c.get<std::string>());
    }
    for (int state : {0, 1, 9}) EXPECT_TRUE(states.count(state)) << "Normal, Jumping and Evade: " << state;
    for (const char* clip : {"idle", "walk", "jogging", "jump", "land", "stop", "roll"})
        EXPECT_TRUE(clips.count(clip)) << clip;
    const Json& end = r.result["final"];
    // Hero z minus camera z, both from the final state: the hero must end 3 m further along +z
    // than the camera, give or take 5 cm.
    const float behind = end["#Player:Transform.position"][2].get<float>() - end["Main Camera:Transform.position"][2].get<float>();
    EXPECT_NEAR(3.0f, behind, 0.05f);
    EXPECT_GT(end["#Player:Transform.position"][2].get<float>(), 30.0f);
}

}  // namespace
}  // namespace stin::test
