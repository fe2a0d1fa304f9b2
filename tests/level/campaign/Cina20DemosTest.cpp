#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "../CampaignDemo.h"
#include "../LevelScenario.h"
#include "platform/scene/Content.h"
#include "progression/MenuScenario.h"
#include "support/ScenarioResults.h"

namespace stin::test {
namespace {

const char* kPosition = "#Player:Transform.position";

// The throne terrace. The 39th level climbs the east hall, runs its roof, jumps the gap to the next hall,
// balances along the ridge beam to the bell tower and drops onto the terrace, where the sentry on its
// round fights until it loses heart and runs; the archer on the tower shoots at the hero all along the
// roofs. The 40th, against the clock, waits in the court for the caller's call to bring its two guards
// (one leaps down from the drum dais), blows the powder barrel among them, shoots and cuts them down, and
// drives off the stair sentry on the way to the throne hall. Guards have 400 health here.
TEST(Cina20Demos, each_level_of_20_cina_plays_to_its_end_and_stores_its_stars_and_time) {
    const ScenarioResult roofs = expectPlayedToItsEnd({"demos/level39.json", 39, 3, 400, 0, {4, 6}});
    const ScenarioResult throne = expectPlayedToItsEnd({"demos/level40.json", 40, 2, 400, 3, {}});
    if (roofs.exitCode != 0 || throne.exitCode != 0) return;

    // The 39th: up the wall, over the gap at roof height, never down in the court until the terrace.
    EXPECT_TRUE(everSeen(roofs, "#Player:HeroClimb.climbState", 6)) << "hung at the hall's eaves";
    EXPECT_TRUE(everSeen(roofs, "#Player:HeroClimb.climbState", 8)) << "pulled up onto its roof";
    bool overTheGap = false, onTheRoofs = false;
    for (const Json& s : roofs.result["samples"]) {
        const float y = s[kPosition][1].get<float>(), z = s[kPosition][2].get<float>();
        overTheGap |= z > 18.0f && z < 19.5f && y > 5.2f;
        if (y > 4.5f) onTheRoofs = true;
        if (onTheRoofs && z > 8.0f && z < 44.0f) {
            EXPECT_GT(y, 4.5f) << "fell off the roofs at " << s["time"];
        }
    }
    EXPECT_TRUE(overTheGap) << "a jump, not a step, between the halls";
    const std::set<std::string> sentry = textsSeen(roofs, "Level39Tasks/TerraceWatch:AIBehaviors.currentStateName");
    for (const char* state : {"Patrol", "Follow", "Attack", "Flee"}) EXPECT_TRUE(sentry.count(state)) << state;
    EXPECT_LE(roofs.result["final"]["Level39Tasks/TerraceWatch:AIBehaviors.health"].get<float>(), 140.0f);
    for (const char* piece : {"Level39Tasks/TerraceVase", "Level39Tasks/TerraceBarrel"})
        EXPECT_TRUE(roofs.result["final"][std::string(piece) + ":Transform.position"].is_null()) << piece << " broken on the way";
    EXPECT_GE(logLinesWith(roofs.result, "with attack state named 'Shoot'"), 2) << "the archer shot at the hero";
    const Json& post = roofs.result["final"]["Level39Tasks/ArcherTower:Transform.position"];
    EXPECT_NEAR(22.0f, post[2].get<float>(), 0.05f) << "and kept its post on the tower";
    EXPECT_NEAR(5.0f, post[1].get<float>(), 0.1f);

    // The 40th: the call, the blast among the group, the arrows, the sentry driven off, in time.
    EXPECT_TRUE(textsSeen(throne, "Level40Tasks/CourtCaller:AIBehaviors.currentStateName").count("GetHelp"));
    const std::set<std::string> east = textsSeen(throne, "Level40Tasks/GuardCourtEast:AIBehaviors.currentStateName");
    EXPECT_TRUE(east.count("Help")) << "it answered the call";
    EXPECT_TRUE(east.count("Dead"));
    EXPECT_TRUE(everSeen(throne, "Level40Tasks/GuardCourtEast:AIBehaviors.health", 100.0)) << "the blast took 300";
    // The west guard answers from the drum dais: down its leap, a link off the navigation mesh.
    const std::set<std::string> west = textsSeen(throne, "Level40Tasks/GuardCourtWest:AIBehaviors.currentStateName");
    for (const char* state : {"Idle", "Help", "Jump", "Follow", "Attack", "Dead"}) EXPECT_TRUE(west.count(state)) << state;
    bool leapt = false;
    for (const Json& s : throne.result["samples"])
        if (s["Level40Tasks/GuardCourtWest:AIBehaviors.currentStateName"] == "Jump")
            leapt |= s["Level40Tasks/GuardCourtWest:Transform.position"][1].get<float>() > 1.6f;
    EXPECT_TRUE(leapt) << "an arc above the dais, not a walk off it";
    const Json& end = throne.result["final"];
    EXPECT_TRUE(end["Level40Tasks/PowderBarrel:Transform.position"].is_null());
    EXPECT_EQ(1, end["#Player:HeroAnim.celkemSipy"].get<int>()) << "five picked up, four shot";
    EXPECT_TRUE(textsSeen(throne, "Level40Tasks/TerraceSentry:AIBehaviors.currentStateName").count("Flee"));
    EXPECT_GT(end["Level40Tasks/ThroneCountdown:TimerPipe.m_TimeLeft"].get<float>(), 60.0f);
}

// In the 39th the terrace gate at the top of the stairs is shut: the roofs are the only way up.
TEST(Cina20Demos, in_the_39th_level_the_stairs_end_at_the_shut_terrace_gate) {
    LevelScenario s(16.0, LevelScenario::k60Fps, "20_Cina");
    s.store("level", intValue(39)).watch(HeroScenario::kPosition);
    s.hold("W", 0.5, 16.0);
    s.run();
    float farthest = -100.0f, highest = -100.0f;
    for (const Json& f : s.samples) {
        farthest = std::max(farthest, f[HeroScenario::kPosition][2].get<float>());
        highest = std::max(highest, f[HeroScenario::kPosition][1].get<float>());
    }
    EXPECT_GT(highest, 2.8f) << "up the stairs";
    EXPECT_LT(farthest, 40.3f) << "and no farther than the gate";
}

// The campaign's end: the 40th level's panel's "Next level" goes to the main menu with level 41, and its
// level select shows all forty levels open with the stars and times of a campaign played through.
TEST(Cina20Demos, next_level_after_the_last_level_opens_the_menu_with_all_forty_levels_and_their_results) {
    Json scenario = Json::parse(std::ifstream(Content::path("demos/level40.json")));
    const double panelUp = scenario["seconds"].get<double>();
    scenario["store"]["Tutorialokno"] = intValue(1);
    for (int n = 1; n <= 39; ++n) {
        scenario["store"]["cas" + std::to_string(n)] = intValue(60 + n);
        scenario["store"][std::to_string(n)] = intValue(1 + n % 3);
    }
    scenario["input"].push_back({{"t", panelUp}, {"click", "HUD/Canvas/LevelComplete/NextLevel"}});
    scenario["input"].push_back({{"t", panelUp + 2.0}, {"click", "Canvas/MainPage/Play"}});
    scenario["input"].push_back({{"t", panelUp + 2.2}, {"click", "Canvas/LevelSelect/NextPage"}});
    scenario["seconds"] = panelUp + 2.5;
    scenario["watch"] = Json::array({"scene"});
    for (int n = 1; n <= 40; ++n) {
        const std::string button = MenuScenario::levelButton(n);
        scenario["watch"].push_back(button + "/Time:Text.text");
        scenario["watch"].push_back(button + "/Lock:GameObject.activeSelf");
        for (int i = 0; i < 3; ++i) scenario["watch"].push_back(button + "/Star" + std::to_string(i) + ":GameObject.activeSelf");
    }
    const ScenarioResult r = ScenarioRunner::run(scenario, "level40-then-menu.json");
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE("error", line["level"]) << line.dump();
    const Json& end = r.result["final"];
    EXPECT_EQ("mainMenu", end["scene"]);
    EXPECT_EQ(41, r.result["store"]["level"]["int"].get<int>());
    const int time40 = r.result["store"]["cas40"]["int"].get<int>();
    ASSERT_LT(time40, 240) << "the 40th level's own time, stored before the menu";
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const std::string button = MenuScenario::levelButton(n);
        EXPECT_FALSE(end[button + "/Lock:GameObject.activeSelf"].get<bool>()) << "open";
        EXPECT_EQ(clockText(n == 40 ? time40 : 60 + n), end[button + "/Time:Text.text"]);
        int lit = 0;
        for (int i = 0; i < 3; ++i) lit += end[button + "/Star" + std::to_string(i) + ":GameObject.activeSelf"].get<bool>();
        EXPECT_EQ(n == 40 ? 2 : 1 + n % 3, lit);
    }
}

}  // namespace
}  // namespace stin::test
