/*
 * Plays one level's demo and compares the store, the final state, the samples and the log with the
 * level's expected values. Stars and time must agree between the store and what the hero and the
 * screen show. Most checks do not stop the test, so one run reports as many mismatches as it
 * finds.
 */
#include "CampaignDemo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/scene/Content.h"

namespace stin::test {

// Only the seconds are padded: 65 gives "1:05" and 600 gives "10:00". The input must not be
// negative, or the sign would land behind the padding.
std::string clockText(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

ScenarioResult expectPlayedToItsEnd(const LevelDemo& c) {
    SCOPED_TRACE(c.file);
    ScenarioResult r = ScenarioRunner::runFile(Content::path(c.file));
    EXPECT_EQ(0, r.exitCode) << r.error;
    // A fatal gtest assertion needs a void function, so a failed run returns by hand before its
    // results are read.
    if (r.exitCode != 0) return r;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    const Json& store = r.result["store"];
    const Json& end = r.result["final"];
    const std::string n = std::to_string(c.level);
    EXPECT_EQ(c.level, store["level"]["int"].get<int>());
    EXPECT_EQ(c.stars, store[n]["int"].get<int>());
    EXPECT_EQ(c.stars, end["#Player:HeroAnim.counter"].get<int>());
    // Level 7, for example, keeps its stars under "7" and its time under "cas7".
    const int time = store["cas" + n]["int"].get<int>();
    EXPECT_EQ("Time " + clockText(time), end["HUD/Canvas/LevelComplete/Time:Text.text"]);
    EXPECT_EQ(clockText(time), end["HUD/Canvas/Clock:Text.text"]);
    EXPECT_GT(time, 8);
    EXPECT_LT(time, 240);
    EXPECT_TRUE(end["HUD/Canvas/LevelComplete:GameObject.activeSelf"].get<bool>());
    EXPECT_EQ(0.0f, end["timeScale"].get<float>());
    EXPECT_GT(end["#Player:HeroAnim.zivoty"].get<int>(), 0);
    // Each kill is worth the enemy's health / 3.8, so two kills at 38 health give 20.
    EXPECT_NEAR(static_cast<float>(c.kills) * c.enemyHealth / 3.8f, store["xp"]["float"].get<float>(), 1e-3f)
        << "each enemy killed gave its experience once";
    if (c.meleeBlows) {
        bool struck = false;
        for (const Json& line : r.result["log"]) struck |= line["text"] == "Melee attack";
        EXPECT_TRUE(struck) << "the guards fought back";
    }
    std::set<int> states;
    for (const Json& s : r.result["samples"]) states.insert(s["#Player:HeroAnim.mainState"].get<int>());
    for (int move : c.moves) EXPECT_TRUE(states.count(move)) << "the route needs the hero's main state " << move;
    if (std::find(c.moves.begin(), c.moves.end(), 9) == c.moves.end()) {
        EXPECT_FALSE(states.count(9)) << "W held from 0.5 s walks: a first press never rolls";
    }
    EXPECT_GT(end["#Player:HeroAnim.Gold"].get<int>(), 0);
    // The store holds 20 more than the hero's own count: 15 collected gives 35.
    EXPECT_EQ(20 + end["#Player:HeroAnim.Gold"].get<int>(), store["gold"]["int"].get<int>());
    for (int other = 1; other <= 40; ++other) {
        if (other == c.level) continue;
        EXPECT_EQ(999999, store["cas" + std::to_string(other)]["int"].get<int>()) << other;
    }
    return r;
}

}  // namespace stin::test
