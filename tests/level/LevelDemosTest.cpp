#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"

namespace stin::test {
namespace {

// The shipped demos of the first scene's two levels: from the start along the path, over the beam,
// through the checkpoints to the north gate, where the run is stored under the level's keys.
TEST(LevelDemos, each_level_of_1_hradek_plays_to_its_end_and_stores_its_stars_and_time) {
    struct Case {
        const char* file;
        int level;
        int stars;  // the second level leaves one star off the path
    };
    for (const Case& c : {Case{"demos/level01.json", 1, 3}, Case{"demos/level02.json", 2, 2}}) {
        SCOPED_TRACE(c.file);
        ScenarioResult r = ScenarioRunner::runFile(Content::path(c.file));
        ASSERT_EQ(0, r.exitCode) << r.error;
        for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
        const Json& store = r.result["store"];
        const Json& end = r.result["final"];
        const std::string n = std::to_string(c.level);
        EXPECT_EQ(c.level, store["level"]["int"].get<int>());
        EXPECT_EQ(c.stars, store[n]["int"].get<int>());
        EXPECT_EQ(c.stars, end["#Player:HeroAnim.counter"].get<int>());
        // The panel and the clock show the time that was stored.
        const int time = store["cas" + n]["int"].get<int>();
        const std::string shown = "0:" + std::string(time < 10 ? "0" : "") + std::to_string(time);
        EXPECT_EQ("Time " + shown, end["HUD/Canvas/LevelComplete/Time:Text.text"]);
        EXPECT_EQ(shown, end["HUD/Canvas/Clock:Text.text"]);
        EXPECT_GT(time, 8);
        EXPECT_LT(time, 20);
        EXPECT_TRUE(end["HUD/Canvas/LevelComplete:GameObject.activeSelf"].get<bool>());
        EXPECT_EQ(0.0f, end["timeScale"].get<float>());
        EXPECT_EQ(100, end["#Player:HeroAnim.zivoty"].get<int>());
        std::set<int> states;
        for (const Json& s : r.result["samples"]) states.insert(s["#Player:HeroAnim.mainState"].get<int>());
        EXPECT_TRUE(states.count(6)) << "the hero balanced over the beam";
        EXPECT_FALSE(states.count(9)) << "W held from 0.5 s walks: a first press never rolls";
        EXPECT_GT(end["#Player:HeroAnim.Gold"].get<int>(), 0);
        EXPECT_EQ(20 + end["#Player:HeroAnim.Gold"].get<int>(), store["gold"]["int"].get<int>());
        for (int other = 1; other <= 40; ++other) {
            if (other == c.level) continue;
            EXPECT_EQ(999999, store["cas" + std::to_string(other)]["int"].get<int>()) << other;
        }
    }
}

}  // namespace
}  // namespace stin::test
