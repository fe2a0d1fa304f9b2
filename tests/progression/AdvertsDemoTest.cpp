/*
 * Plays the adverts demo as a scenario and reads its story back from the recorded samples. One
 * pass over them sets flags in the order things must happen, and the final state and the store
 * then confirm the reward and the level reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"

namespace stin::test {
namespace {

constexpr const char* kCard = "HouseAdvert:GameObject.activeSelf";
constexpr const char* kCountdown = "HouseAdvert/Countdown:Text.text";
constexpr const char* kCoins = "Canvas/TotalCoins:Text.text";

int coins(const Json& sample) { return std::stoi(sample[kCoins].get<std::string>()); }

// The shipped demo: level 1 finished, the house interstitial on the way to level 2 closed, the shop
// reached from the pause screen and a rewarded card watched to its end for 100 gold.
TEST(AdvertsDemo, shows_the_interstitial_on_next_level_and_the_rewarded_card_adds_100_gold) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/adverts.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    const Json& samples = r.result["samples"];
    bool completed = false, interstitial = false, rewarded = false, closed = false;
    // Stays at -1 if no sample shows the shop before the card, which the later assertion catches.
    int before = -1;
    for (const Json& s : samples) {
        completed = completed || s["HUD/Canvas/LevelComplete:GameObject.activeSelf"] == true;
        const bool card = s[kCard] == true;
        // True only for the first sample with the card, when the countdown must still be at its
        // start.
        if (card && !interstitial) {
            interstitial = true;
            EXPECT_TRUE(completed) << "the card comes after the level was finished";
            EXPECT_EQ("Close in 3", s[kCountdown]);
        }
        if (interstitial && !card && !rewarded) closed = true;
        // Overwritten by each shop sample until the rewarded card appears, so it ends as the last
        // count before the reward.
        if (s["scene"] == "shop" && !card && !rewarded) before = coins(s);
        if (s["scene"] == "shop" && card) {
            rewarded = true;
            EXPECT_TRUE(closed) << "the interstitial was closed before";
        }
    }
    EXPECT_TRUE(interstitial);
    EXPECT_TRUE(rewarded);
    ASSERT_GE(before, 0);
    const Json& end = r.result["final"];
    EXPECT_EQ("shop", end["scene"]);
    // A closed card reads as null, not as false.
    EXPECT_TRUE(end[kCard].is_null()) << "the rewarded card was closed";
    EXPECT_EQ(before + 100, coins(end)) << "the shop shows the reward";
    EXPECT_EQ(before + 100, r.result["store"]["gold"]["int"].get<int>());
    EXPECT_EQ(2, r.result["store"]["level"]["int"].get<int>()) << "level 2 was loaded behind the interstitial";
}

}  // namespace
}  // namespace stin::test
