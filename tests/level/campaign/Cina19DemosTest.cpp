#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "../CampaignDemo.h"
#include "../LevelScenario.h"
#include "support/ScenarioResults.h"

namespace stin::test {
namespace {

// The palace walls. The 37th level crosses the moat on the beam, fights the garden guard (the watch on its
// round by the lotus pond comes after the hero but stays behind at the gate), breaks through
// the crates stacked in the gate and sets off the powder barrel between the two court guards with an
// arrow, then finishes them with two more; the 38th swims the moat to the water garden, climbs the palace
// wall and drops onto the straw behind it against the clock, leaving the bank guard at the wall's foot to
// run to the alarm gong.
// Guards have 380 health here.
TEST(Cina19Demos, each_level_of_19_cina_plays_to_its_end_and_stores_its_stars_and_time) {
    const ScenarioResult walls = expectPlayedToItsEnd({"demos/level37.json", 37, 3, 380, 3, {6}});
    const ScenarioResult garden = expectPlayedToItsEnd({"demos/level38.json", 38, 2, 380, 1, {5, 4}});
    if (walls.exitCode != 0 || garden.exitCode != 0) return;

    // The 37th: what the route is made of.
    const Json& end = walls.result["final"];
    EXPECT_TRUE(end["Level37Tasks/GateCrates/CrateMiddle:Transform.position"].is_null()) << "broken on the way";
    EXPECT_TRUE(end["Level37Tasks/PowderBarrel:Transform.position"].is_null()) << "it went off";
    for (const char* guard : {"Level37Tasks/GuardCourtWest", "Level37Tasks/GuardCourtEast"}) {
        SCOPED_TRACE(guard);
        const std::string health = std::string(guard) + ":AIBehaviors.health";
        EXPECT_TRUE(everSeen(walls, health, 380.0)) << "untouched until the blast";
        EXPECT_TRUE(everSeen(walls, health, 80.0)) << "the blast hurt its body and its hit volume, 150 each";
        EXPECT_TRUE(textsSeen(walls, std::string(guard) + ":AIBehaviors.currentStateName").count("GotHit"));
    }
    EXPECT_EQ(2, end["#Player:HeroAnim.celkemSipy"].get<int>()) << "five picked up in the garden, three shot";
    const std::set<std::string> gardenGuard = textsSeen(walls, "Level37Tasks/GuardGarden:AIBehaviors.currentStateName");
    for (const char* state : {"Idle", "Follow", "Attack", "Dead"}) EXPECT_TRUE(gardenGuard.count(state)) << state;
    const std::set<std::string> watch = textsSeen(walls, "Level37Tasks/GardenWatch:AIBehaviors.currentStateName");
    for (const char* state : {"Patrol", "Follow"}) EXPECT_TRUE(watch.count(state)) << "the west garden's watch: " << state;

    // The 38th: swum, climbed to the wall's edge and over its top, landed softly, in time.
    EXPECT_TRUE(everSeen(garden, "#Player:HeroSwim.isSwimming", true));
    EXPECT_TRUE(everSeen(garden, "#Player:HeroClimb.climbState", 6)) << "hung at the wall's edge";
    EXPECT_TRUE(everSeen(garden, "#Player:HeroClimb.climbState", 8)) << "pulled up onto its top";
    bool softLanding = false;
    for (const Json& s : garden.result["samples"])
        softLanding |= s["#Player:HeroAnim.mainState"] == 3 && s["#Player:HeroAnim.dontDie"] == true;
    EXPECT_TRUE(softLanding) << "the drop off the wall ends in the straw's volume";
    const Json& last = garden.result["final"];
    EXPECT_GT(last["Level38Tasks/PavilionCountdown:TimerPipe.m_TimeLeft"].get<float>(), 60.0f);
    // Its demo samples every frame: the court guard stands on guard for a frame after its eleventh blow.
    const std::set<std::string> court = textsSeen(garden, "Level38Tasks/GuardCourt:AIBehaviors.currentStateName");
    for (const char* state : {"Idle", "Follow", "Attack", "Defend", "Dead"}) EXPECT_TRUE(court.count(state)) << state;
    const std::set<std::string> bank = textsSeen(garden, "Level38Tasks/GuardBank:AIBehaviors.currentStateName");
    EXPECT_TRUE(bank.count("Attack")) << "it caught up at the wall's foot";
    EXPECT_FALSE(bank.count("Dead"));
    EXPECT_TRUE(bank.count("Seek")) << "3 s after it lost sight of the hero, it runs to the alarm gong";
    EXPECT_EQ("Idle", last["Level38Tasks/GuardBank:AIBehaviors.currentStateName"]);
    const Json& at = last["Level38Tasks/GuardBank:Transform.position"];
    EXPECT_NEAR(14.0f, at[0].get<float>(), 2.0f) << "by the gong";
    EXPECT_NEAR(40.0f, at[2].get<float>(), 2.0f);
}

// No way round what each level asks: in the 37th the water gate is barred, so a swimmer finds no way out
// of the moat; in the 38th the palace gate is shut, so the beam leads to a dead end before it.
TEST(Cina19Demos, the_way_round_each_levels_own_move_is_shut) {
    struct Case {
        int level;
        bool eastFirst;  // a quarter turn to the right and 10 m east, to the water garden's side
        float farthest;  // z the hero walking north stops short of
    };
    for (const Case& c : {Case{37, true, 21.0f}, Case{38, false, 48.4f}}) {
        SCOPED_TRACE(c.level);
        LevelScenario s(24.0, LevelScenario::k60Fps, "19_Cina");
        s.store("level", intValue(c.level)).watch(HeroScenario::kPosition);
        double north = 0.5;
        if (c.eastFirst) {
            s.at(0.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.25}, {"y", 0}});
            s.at(1.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0}, {"y", 0}});
            s.hold("W", 1.6, 3.43);
            s.at(4.8, Json{{"pad", "FreeLookTouchPad"}, {"x", -0.25}, {"y", 0}});
            s.at(5.8, Json{{"pad", "FreeLookTouchPad"}, {"x", 0}, {"y", 0}});
            north = 6.0;
        }
        s.hold("W", north, 24.0);
        s.run();
        float farthest = -100.0f;
        for (const Json& f : s.samples) farthest = std::max(farthest, f[HeroScenario::kPosition][2].get<float>());
        EXPECT_GT(farthest, c.farthest - 2.0f) << "it got as far as the way in";
        EXPECT_LT(farthest, c.farthest);
    }
}

}  // namespace
}  // namespace stin::test
