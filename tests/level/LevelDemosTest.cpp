#include <gtest/gtest.h>

#include "CampaignDemo.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/scene/Content.h"

namespace stin::test {
namespace {

// From the start along the path, over the beam, through the checkpoints to the north gate. Its three
// guards (20 health each) fall on the way: two to the sword, the gate guard to an arrow.
TEST(LevelDemos, each_level_of_1_hradek_plays_to_its_end_and_stores_its_stars_and_time) {
    // The second level leaves one star off the path.
    expectPlayedToItsEnd({"demos/level01.json", 1, 3, 20, 3, {6}});
    expectPlayedToItsEnd({"demos/level02.json", 2, 2, 20, 3, {6}});
}

// The third level crosses the drawbridge and the bailey to the keep; the fourth goes round by the moat
// beam and the breach to the west tower, against the clock. Guards have half their 100 health here.
TEST(LevelDemos, each_level_of_2_hradek_plays_to_its_end_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level03.json", 3, 3, 50, 2, {}});
    expectPlayedToItsEnd({"demos/level04.json", 4, 2, 50, 2, {6}});
}

// The fifth level fights along the causeway and the colonnade to the hall; the sixth balances over the
// lake by the islet and the sluice to the chapel, wounding the islet guard and outrunning the rest
// against the clock. Guards have 80 health here.
TEST(LevelDemos, each_level_of_3_hradek_plays_to_its_end_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level05.json", 5, 3, 80, 2, {}});
    expectPlayedToItsEnd({"demos/level06.json", 6, 2, 80, 0, {6}});
}

// The seventh level fights three guards and the patrol down the lists to the pavilion; the eighth climbs the ramp onto
// the rampart, fights along the wall walk and goes down to the barbican against the clock. Guards have
// 90 health here.
TEST(LevelDemos, each_level_of_4_hradek_plays_to_its_end_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level07.json", 7, 3, 90, 4, {}});
    expectPlayedToItsEnd({"demos/level08.json", 8, 2, 90, 2, {}});
}

// On the mountain: the ninth level balances over the chasm on the west rope, fights the patrol and the
// guards on the ledge and climbs the ramp to the fortress gate; the tenth takes the east rope and the
// postern against the clock.
// Guards have their full 100 health.
TEST(LevelDemos, each_level_of_5_mountain_castle_plays_to_its_end_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level09.json", 9, 3, 100, 3, {6}});
    expectPlayedToItsEnd({"demos/level10.json", 10, 2, 100, 2, {6}});
}

// Higher up: the eleventh level balances over the tarn on the log and fights on the terrace and in the
// upper court before the keep gate; the twelfth takes the ledge along the tarn to the shrine against the
// clock. Guards have 110 health.
TEST(LevelDemos, each_level_of_6_mountain_castle_plays_to_its_end_and_stores_its_stars_and_time) {
    expectPlayedToItsEnd({"demos/level11.json", 11, 3, 110, 2, {6}});
    expectPlayedToItsEnd({"demos/level12.json", 12, 2, 110, 2, {}});
}

// Standing before the first guard without fighting back: its blows take 5 health each until the hero
// dies, and the death screen comes 2 s later with the game stopped; nothing is stored for the level.
TEST(LevelDemos, the_hero_that_does_not_fight_the_first_guard_dies_and_sees_the_death_screen) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/level01_death.json"));
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    const Json& end = r.result["final"];
    EXPECT_EQ(0, end["#Player:HeroAnim.zivoty"].get<int>());
    EXPECT_TRUE(end["#Player:HeroAnim.deady"].get<bool>());
    EXPECT_TRUE(end["HUD/Canvas/DeathScreen:GameObject.activeSelf"].get<bool>());
    EXPECT_FALSE(end["HUD/Canvas/LevelComplete:GameObject.activeSelf"].get<bool>());
    EXPECT_EQ(0.0f, end["timeScale"].get<float>());
    EXPECT_EQ(999999, r.result["store"]["cas1"]["int"].get<int>());
    // The health on the way down, a blow at a time.
    EXPECT_EQ(100, r.result["samples"][0]["#Player:HeroAnim.zivoty"].get<int>());
    int last = 100;
    for (const Json& s : r.result["samples"]) {
        const int now = s["#Player:HeroAnim.zivoty"].get<int>();
        EXPECT_LE(now, last);
        EXPECT_EQ(0, now % 5);
        EXPECT_EQ(std::to_string(now), s["HUD/HeroHud/Health:Text.text"]) << "the HUD shows it";
        last = now;
    }
}

}  // namespace
}  // namespace stin::test
