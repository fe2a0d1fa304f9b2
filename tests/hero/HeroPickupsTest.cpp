// The hero's pickups, hits, death and level end, in a scene of pickups far apart: the hero is put into
// each volume by moving it there.
#include <gtest/gtest.h>

#include "level/LevelScenario.h"

namespace stin::test {
namespace {

// Written by moveTo, where the other #Player paths are mostly watched, set or called for the
// hero's state.
constexpr const char* kPosition = "#Player:Transform.position";
constexpr const char* kHealth = "#Player:HeroAnim.zivoty";
constexpr const char* kGoldPopup = "HUD/HeroHud/GoldPopup";
constexpr const char* kFoodPopup = "HUD/HeroHud/FoodPopup";

// Only moveTo and shown are added here. The inherited set and watch return a base type, so in a
// chain moveTo has to come before them; after a watch it is no longer reachable.
struct PickupScenario : LevelScenario {
    explicit PickupScenario(double seconds, double dt = k60Fps) : LevelScenario(seconds, dt, testScene("pickups.json")) {}
    // Sets the position outright, with y always 0, so the hero enters no volume on the way. The
    // cast gives back the derived type to let several moves chain. The tests use (0, 0) as the
    // place outside the pickups.
    PickupScenario& moveTo(double t, float x, float z) { return static_cast<PickupScenario&>(set(t, kPosition, Json{x, 0, z})); }
    // The watch path of an object's own active flag. Its sample is true or false while the object
    // exists and null once it is destroyed, which is how the tests tell hidden from gone.
    static std::string shown(const std::string& object) { return object + ":GameObject.activeSelf"; }
};

TEST(HeroPickups, food_heals_only_below_100_without_a_limit_and_always_shows_its_popup_and_goes) {
    struct Case {
        int health, after;
    };
    // Food is worth 20 with no cap, so 95 becomes 115. At 100 the limit for healing is already
    // reached, and 120 is neither raised nor cut back to 100.
    for (const Case& c : {Case{95, 115}, Case{100, 100}, Case{120, 120}, Case{50, 70}}) {
        SCOPED_TRACE(c.health);
        PickupScenario s(3.0);
        s.watch(kHealth).watch("HUD/HeroHud/Health:Text.text").watch(s.shown(kFoodPopup)).watch(s.shown(kGoldPopup))
            .watch("HUD/HeroHud/FoodPopup:Text.text").watch(s.shown("Food/Bread")).watch(s.shown("Food"));
        // Set before the first move at 0.5, so the food finds the health of this case.
        s.set(0.2, kHealth, c.health);
        // Out and in again before it is gone: its collider is off, so it is taken once.
        s.moveTo(0.5, -30, 10).moveTo(0.6, 0, 0).moveTo(0.8, -30, 10);
        const Json r = s.run();
        const Json& taken = s.frameAt(0.7);
        EXPECT_EQ(c.after, taken[kHealth].get<int>());
        // The label is compared only where the food changed the health, 95 to 115 and 50 to 70.
        // For 100 and 120 the test leaves its text open.
        if (c.after != c.health) {
            EXPECT_EQ(std::to_string(c.after), taken["HUD/HeroHud/Health:Text.text"]);
        }
        EXPECT_TRUE(taken[s.shown(kFoodPopup)].get<bool>());
        EXPECT_FALSE(taken[s.shown(kGoldPopup)].get<bool>());
        EXPECT_EQ("20 Food", taken["HUD/HeroHud/FoodPopup:Text.text"]);
        EXPECT_FALSE(taken[s.shown("Food/Bread")].get<bool>()) << "its look goes at once";
        // By 1.0 the hero has been in the volume a second time, since 0.8. A second helping would
        // turn 95 into 135.
        EXPECT_EQ(c.after, s.frameAt(1.0)[kHealth].get<int>()) << "once";
        EXPECT_TRUE(s.frameAt(1.4)[s.shown("Food")].get<bool>());
        EXPECT_TRUE(s.frameAt(1.6)[s.shown("Food")].is_null()) << "the object 1 s later";
        // Counted from the pickup at 0.5, the pop-up ends at 2.0; the checks at 1.9 and 2.1
        // bracket that moment.
        EXPECT_FALSE(s.frameAt(2.1)[s.shown(kFoodPopup)].get<bool>()) << "the pop-up 1.5 s later";
        EXPECT_TRUE(s.frameAt(1.9)[s.shown(kFoodPopup)].get<bool>());
        bool logged = false;
        // One matching line anywhere in the run's log is enough.
        for (const Json& line : r["log"]) logged |= line["text"] == "jidlo";
        EXPECT_TRUE(logged);
    }
}

TEST(HeroPickups, gold_goes_to_the_store_at_once_and_a_pickup_of_another_type_only_disappears) {
    PickupScenario s(3.6);
    s.watch("#Player:HeroAnim.Gold").watch(kHealth).watch(s.shown(kGoldPopup)).watch(s.shown(kFoodPopup))
        .watch("HUD/HeroHud/GoldPopup:Text.text").watch(s.shown("Odd/Bread")).watch(s.shown("Odd"));
    // Below 100 on purpose: at full health food would change nothing, and the check that the odd
    // pickup does not heal would prove nothing.
    s.set(0.2, kHealth, 50);
    // The second pickup waits until 2.5 so that the gold pop-up raised at 0.5 is gone by 2.7.
    // Moved closer together, the coin's own pop-up could fail the last check.
    s.moveTo(0.5, -20, 10).moveTo(2.5, -10, 10);
    const Json r = s.run();
    const Json& gold = s.frameAt(0.7);
    EXPECT_EQ(15, gold["#Player:HeroAnim.Gold"].get<int>());
    EXPECT_TRUE(gold[s.shown(kGoldPopup)].get<bool>());
    EXPECT_EQ("15 Gold", gold["HUD/HeroHud/GoldPopup:Text.text"]);
    // The hero's Gold field holds only what this run collected, 15, while the store holds the
    // running total of 35.
    EXPECT_EQ(20 + 15, r["store"]["gold"]["int"].get<int>()) << "the first run's 20 and the coin";

    const Json& odd = s.frameAt(2.7);
    EXPECT_FALSE(odd[s.shown("Odd/Bread")].get<bool>());
    // Taken at 2.5, the object must last until 3.5. The check at 3.6 reads the very end of the
    // run, so the run cannot be made shorter.
    EXPECT_TRUE(s.frameAt(3.4)[s.shown("Odd")].get<bool>());
    EXPECT_TRUE(s.frameAt(3.6)[s.shown("Odd")].is_null()) << "gone 1 s later";
    EXPECT_EQ(50, odd[kHealth].get<int>()) << "no food";
    EXPECT_EQ(15, odd["#Player:HeroAnim.Gold"].get<int>()) << "no gold";
    EXPECT_FALSE(odd[s.shown(kGoldPopup)].get<bool>() || odd[s.shown(kFoodPopup)].get<bool>()) << "no pop-up";
}

TEST(HeroPickups, a_red_bundle_with_no_red_arrows_left_makes_the_next_arrow_red) {
    PickupScenario s(2.0);
    const char* text = "HUD/HeroHud/ArrowCount/Count:Text";
    s.watch("#Player:HeroAnim.DruhSipu").watch("#Player:HeroAnim.pocetSipuRed").watch("#Player:HeroAnim.pocetSipu")
        .watch("#Player:HeroAnim.celkemSipy").watch(std::string(text) + ".text").watch(std::string(text) + ".color")
        .watch("Redtoulec:GameObject.activeSelf");
    // The plain bundle at 0.5, the red one at 1.0, then the place of the plain one again at 1.5 to
    // show that it is not taken twice.
    s.moveTo(0.5, 20, 10).moveTo(1.0, 10, 10).moveTo(1.5, 20, 10);
    s.run();
    const Json& plain = s.frameAt(0.7);
    EXPECT_EQ(0, plain["#Player:HeroAnim.DruhSipu"].get<int>());
    EXPECT_EQ(5, plain["#Player:HeroAnim.pocetSipu"].get<int>());
    EXPECT_EQ("(5)", plain[std::string(text) + ".text"]);
    // The colours are compared exactly, so the literals stay floats: 0.92 as a double is a
    // different number from 0.92f.
    EXPECT_EQ(Json::array({1.0f, 0.92f, 0.016f, 1.0f}), plain[std::string(text) + ".color"]) << "yellow";
    const Json& red = s.frameAt(1.2);
    EXPECT_EQ(1, red["#Player:HeroAnim.DruhSipu"].get<int>());
    EXPECT_EQ(3, red["#Player:HeroAnim.pocetSipuRed"].get<int>());
    // The total of 5 plain and 3 red arrows. The label shows this total, not the count of the
    // selected kind, which the plain check could not tell because both were 5 there.
    EXPECT_EQ(8, red["#Player:HeroAnim.celkemSipy"].get<int>());
    EXPECT_EQ("(8)", red[std::string(text) + ".text"]);
    EXPECT_EQ(Json::array({1.0f, 0.0f, 0.4f, 1.0f}), red[std::string(text) + ".color"]);
    EXPECT_TRUE(red["Redtoulec:GameObject.activeSelf"].is_null()) << "the bundle is gone";
    EXPECT_EQ(5, s.frameAt(2.0)["#Player:HeroAnim.pocetSipu"].get<int>()) << "a bundle is taken once";
}

TEST(HeroPickups, the_level_end_merges_stars_and_the_clock_into_the_stored_level_and_stops_the_game_2_s_later) {
    // One level end: the run's own stars and clock, what the store held before, and what it must
    // hold afterwards. With stores false the stored values are unused.
    struct Case {
        int level, stars;
        float clock;
        int storedStars, storedTime;
        bool stores;
        int stars2, time2;  // stored afterwards
    };
    // Stars and time are merged separately, the higher count and the lower time. In the first case
    // 2 stars in 80 s meet 3 stars in 95 s and leave 3 and 80, a pair no single run reached.
    const Case cases[] = {
        {12, 2, 80.0f, 3, 95, true, 3, 80},           // fewer stars, a better time
        {12, 3, 100.0f, 3, 95, true, 3, 95},          // as many stars, a worse time
        {7, 1, 61.0f, 0, 999999, true, 1, 61},        // the first completion
        {41, 2, 80.0f, 0, 0, false, 0, 0},            // after next level from 40
        {0, 2, 80.0f, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.stars));
        PickupScenario s(4.0);
        const std::string n = std::to_string(c.level);
        s.store("level", intValue(c.level));
        // Stars are kept under the bare level number and the time under "cas" plus that number,
        // such as "12" and "cas12". Levels 41 and 0 get no entries here, so finding none after the
        // run shows that nothing was written.
        if (c.stores) s.store(n, intValue(c.storedStars)).store("cas" + n, intValue(c.storedTime));
        s.watch("timeScale").watch(s.shown("HUD/Canvas/LevelComplete")).watch("HUD/Canvas/LevelComplete/Gold:Text.text")
            .watch("HUD/Canvas/LevelComplete/Time:Text.text").watch(s.shown("HUD/Canvas/Pause"))
            .watch(s.shown("HUD/Canvas/Objective"));
        for (const char* star : {"Star1", "Star2", "Star3"}) s.watch(s.shown(std::string("HUD/Canvas/LevelComplete/") + star));
        // The clock set to the run's time; the level ends before it counts its next second.
        s.set(0.2, "#Player:HeroAnim.counter", c.stars).set(0.2, "#gui:guiskript.cass", c.clock);
        s.moveTo(0.5, -30, 25);
        const Json r = s.run();
        if (c.stores) {
            EXPECT_EQ(c.stars2, r["store"][n]["int"].get<int>());
            EXPECT_EQ(c.time2, r["store"]["cas" + n]["int"].get<int>());
        } else {
            EXPECT_FALSE(r["store"].contains(n));
            EXPECT_FALSE(r["store"].contains("cas" + n));
        }
        const Json& end = s.frameAt(0.7);
        EXPECT_TRUE(end[s.shown("HUD/Canvas/LevelComplete")].get<bool>()) << "the panel shows either way";
        EXPECT_EQ("Gold earned: 0", end["HUD/Canvas/LevelComplete/Gold:Text.text"]);
        // Minutes and two-digit seconds: 100 s is 1:40, 80 s is 1:20 and 61 s is 1:01. The choice
        // knows only these three clocks, so a case with another time needs its text added here.
        EXPECT_EQ("Time " + std::string(c.clock >= 100 ? "1:40" : c.clock >= 80 ? "1:20" : "1:01"),
                  end["HUD/Canvas/LevelComplete/Time:Text.text"]);
        EXPECT_FALSE(end[s.shown("HUD/Canvas/Pause")].get<bool>());
        EXPECT_FALSE(end[s.shown("HUD/Canvas/Objective")].get<bool>());
        // The stars light from the left: with 2 earned, Star1 and Star2 are on and Star3 is off.
        for (int i = 0; i < 3; ++i) {
            const std::string star = s.shown("HUD/Canvas/LevelComplete/Star" + std::to_string(i + 1));
            EXPECT_EQ(i < c.stars, end[star].get<bool>()) << star;
        }
        // The end was reached at 0.5, so the game stops at 2.5, between these two checks.
        EXPECT_EQ(1.0f, s.frameAt(2.4)["timeScale"].get<float>());
        EXPECT_EQ(0.0f, s.frameAt(2.6)["timeScale"].get<float>());
    }
}

TEST(HeroPickups, a_star_counts_once) {
    PickupScenario s(1.5);
    s.watch("#Player:HeroAnim.counter").watch("HVEZDA:GameObject.activeSelf");
    // The star is already gone by 0.7, so coming back at 1.1 finds nothing to count.
    s.moveTo(0.5, 30, 10).moveTo(0.8, 0, 0).moveTo(1.1, 30, 10);
    s.run();
    EXPECT_EQ(1, s.frameAt(1.5)["#Player:HeroAnim.counter"].get<int>());
    EXPECT_TRUE(s.frameAt(0.7)["HVEZDA:GameObject.activeSelf"].is_null());
}

TEST(HeroPickups, twenty_hits_kill_the_hero_and_the_death_panel_stops_the_game_2_s_later) {
    PickupScenario s(6.0);
    s.watch(kHealth).watch("#Player:HeroAnim.deady").watch("#Player:HeroPhysic.isRagdoll").watch("timeScale")
        .watch(s.shown("HUD/Canvas/DeathScreen")).watch(s.shown("HUD/HeroHud/Health"))
        .watch(s.shown("HUD/HeroHud/ArrowCount")).watch("HUD/HeroHud/Health:Text.text");
    // Nineteen hits from 0.5 to 1.4 at 5 health each take 95 and leave 5, the last value at which
    // the hero still lives.
    for (int i = 0; i < 19; ++i) s.call(0.5 + 0.05 * i, "#Player:HeroAnim.utok");
    // The first of these is the twentieth and kills; the one at 2.5 lands on a dead hero and must
    // not push the health below 0.
    s.call(2.0, "#Player:HeroAnim.utok").call(2.5, "#Player:HeroAnim.utok");
    s.run();
    const Json& nineteen = s.frameAt(1.9);
    EXPECT_EQ(5, nineteen[kHealth].get<int>());
    EXPECT_EQ("5", nineteen["HUD/HeroHud/Health:Text.text"]);
    EXPECT_FALSE(nineteen["#Player:HeroAnim.deady"].get<bool>());
    const Json& twenty = s.frameAt(2.1);
    EXPECT_EQ(0, twenty[kHealth].get<int>());
    EXPECT_TRUE(twenty["#Player:HeroAnim.deady"].get<bool>());
    EXPECT_TRUE(twenty["#Player:HeroPhysic.isRagdoll"].get<bool>());
    EXPECT_FALSE(twenty[s.shown("HUD/Canvas/DeathScreen")].get<bool>()) << "the panel waits 2 s";
    EXPECT_EQ(0, s.frameAt(2.6)[kHealth].get<int>()) << "a dead hero takes no more hits";
    // Death came at 2.0, so the panel and the stop are due at 4.0. The health and arrow displays
    // are hidden by then.
    const Json& stopped = s.frameAt(4.1);
    EXPECT_TRUE(stopped[s.shown("HUD/Canvas/DeathScreen")].get<bool>());
    EXPECT_FALSE(stopped[s.shown("HUD/HeroHud/Health")].get<bool>());
    EXPECT_FALSE(stopped[s.shown("HUD/HeroHud/ArrowCount")].get<bool>());
    EXPECT_EQ(0.0f, stopped["timeScale"].get<float>());
    EXPECT_EQ(1.0f, s.frameAt(3.9)["timeScale"].get<float>());
}

TEST(HeroPickups, explosions_reach_the_hero_by_the_message_and_a_lying_ragdoll_takes_no_hit) {
    PickupScenario s(2.0);
    s.watch(kHealth);
    // Addressed by object name and with an argument, unlike the plain calls through #Player. The
    // 150 must not be used as damage: it would take far more than the 5 expected.
    s.call(0.5, "_Ninja:HeroAnim.utok", 150.0f);
    s.set(1.0, "#Player:HeroPhysic.isRagdoll", true).call(1.2, "#Player:HeroAnim.utok");
    s.run();
    EXPECT_EQ(95, s.frameAt(0.9)[kHealth].get<int>()) << "5 whatever the message carries";
    EXPECT_EQ(95, s.frameAt(2.0)[kHealth].get<int>());
}

// The parameter is the frame time in seconds.
class DontDieAt : public ::testing::TestWithParam<double> {};

TEST_P(DontDieAt, leaving_a_dontdie_volume_keeps_falls_survivable_for_3_s_and_a_ragdoll_then_keeps_it) {
    for (bool ragdoll : {false, true}) {
        SCOPED_TRACE(ragdoll ? "a ragdoll within 3 s" : "standing");
        PickupScenario s(7.0, GetParam());
        s.watch("#Player:HeroAnim.dontDie");
        // Inside the volume from 1.0 to 2.0, so the protection runs out at 5.0 unless a ragdoll,
        // set here at 4.0, keeps it.
        s.moveTo(1.0, -20, 25).moveTo(2.0, 0, 0);
        if (ragdoll) s.set(4.0, "#Player:HeroPhysic.isRagdoll", true);
        s.run();
        EXPECT_FALSE(s.frameAt(0.9)["#Player:HeroAnim.dontDie"].get<bool>());
        EXPECT_TRUE(s.frameAt(1.5)["#Player:HeroAnim.dontDie"].get<bool>());
        EXPECT_TRUE(s.frameAt(4.95)["#Player:HeroAnim.dontDie"].get<bool>()) << "3 s after leaving";
        // One check for both passes: at 5.2 the standing hero has lost the protection and the
        // ragdoll still has it.
        EXPECT_EQ(ragdoll, s.frameAt(5.2)["#Player:HeroAnim.dontDie"].get<bool>());
    }
}

INSTANTIATE_TEST_SUITE_P(HeroPickups, DontDieAt, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

class RespawnAt : public ::testing::TestWithParam<double> {};

TEST_P(RespawnAt, a_copy_collected_at_second_16_comes_back_at_second_30_not_before) {
    PickupScenario s(31.0, GetParam());
    const char* watched = "Spring:ObnoveniObjektu.Hlidani";
    s.watch(watched);
    // Taken just after second 15, so the spawner stays empty for almost 14 s. The hero leaves at
    // 16.5 so as not to stand where the fresh copy appears.
    s.moveTo(16.0, -10, 25).moveTo(16.5, 0, 0);
    const Json r = s.run();
    EXPECT_EQ("SpringCoin", s.frameAt(15.9)[watched]);
    EXPECT_TRUE(s.frameAt(17.2)[watched].is_null()) << "collected";
    EXPECT_TRUE(s.frameAt(29.95)[watched].is_null());
    // Game time adds up frame times, so the check 15 s after the first frame falls a frame or two late.
    EXPECT_EQ("GoldCoin", s.frameAt(30.0 + 3 * GetParam())[watched]) << "a fresh copy";
    // Only one coin was paid for, 15 on top of the first run's 20; the fresh copy lies
    // uncollected.
    EXPECT_EQ(20 + 15, r["store"]["gold"]["int"].get<int>());
}

// The prefix differs from the suite above, so a test filter on HeroPickups does not pick these up.
INSTANTIATE_TEST_SUITE_P(ObnoveniObjektu, RespawnAt, LevelScenario::timingFrameTimes(), LevelScenario::timingName);

}  // namespace
}  // namespace stin::test
