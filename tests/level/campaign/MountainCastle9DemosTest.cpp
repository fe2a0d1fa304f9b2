#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CampaignDemo.h"
#include "../LevelScenario.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {
namespace {

constexpr const char* kScene = "9_Mountain Castle";
constexpr const char* kPos = "#Player:Transform.position";
constexpr const char* kSwimming = "#Player:HeroSwim.isSwimming";

float at(const Json& s, int axis) { return s[kPos][axis].get<float>(); }

// A shipped demo with watches of its own added, sampled every frame.
ScenarioResult runWatching(const char* file, const std::vector<std::string>& watches) {
    const std::string path = Content::path(file);
    Json scenario;
    EXPECT_TRUE(SceneLoader::readJson(path, scenario));
    for (const std::string& w : watches) scenario["watch"].push_back(w);
    scenario["sample_every"] = 1;
    return ScenarioRunner::run(scenario, path);
}

// Each race: a parapet to vault, a crate store to break through, a spillway to balance over and a pool
// whose sluice gate reaches into the water, dived under. The seventeenth goes by the west race and blows
// up the ward's caller and its two guards with the powder barrel at the beam's end; the eighteenth takes
// the east race against the clock and runs past the ward's three. Guards have 160 health here.
TEST(MountainCastle9Demos, each_level_plays_to_its_end_by_vault_beam_and_dive_and_stores_its_stars_and_time) {
    struct Case {
        LevelDemo demo;
        float sluiceZ;  // the gate's south face
        const char* race;
    };
    for (const Case& c : {Case{{"demos/level17.json", 17, 3, 160, 3, {4, 5, 6}, false}, 26.8f, "WestRace"},
                          Case{{"demos/level18.json", 18, 2, 160, 0, {4, 5, 6}}, 36.8f, "EastRace"}}) {
        SCOPED_TRACE(c.demo.file);
        expectPlayedToItsEnd(c.demo);
        std::vector<std::string> watches{kSwimming, "#Player:HeroSwim.diveAngle"};
        for (int crate = 1; crate <= 4; ++crate)
            watches.push_back(std::string(c.race) + "/StoreCrate" + std::to_string(crate) + ":Transform.position");
        const ScenarioResult r = runWatching(c.demo.file, watches);
        ASSERT_EQ(0, r.exitCode) << r.error;
        for (std::size_t w = 2; w < watches.size(); ++w) {
            EXPECT_FALSE(r.result["samples"][0][watches[w]].is_null()) << watches[w] << " stacked in the doorway";
            EXPECT_TRUE(r.result["final"][watches[w]].is_null()) << watches[w] << " broken through";
        }
        bool dived = false, under = false, beyond = false;
        for (const Json& s : r.result["samples"]) {
            if (!s[kSwimming].get<bool>()) continue;
            const float z = at(s, 2);
            dived |= z > c.sluiceZ - 1.5f && z < c.sluiceZ && s["#Player:HeroSwim.diveAngle"].get<float>() > 140.0f;
            // The gate, 0.4 thick, reaches 0.4 into the water; a swimmer at the float depth stands 0.3 above
            // its foot, one under it has its feet 1.9 below that.
            under |= z > c.sluiceZ - 0.3f && z < c.sluiceZ + 0.7f && at(s, 1) < -1.4f - 1.9f;
            beyond |= under && z > c.sluiceZ + 1.0f;
        }
        EXPECT_TRUE(dived) << "looked down and dived at the sluice";
        EXPECT_TRUE(under) << "went beneath its foot";
        EXPECT_TRUE(beyond) << "and swam on past it";
    }
}

// The caller on the ward sees the hero at the spillway and calls its two guards; all three come to the
// beam's end, which they cannot cross, and one arrow into the powder barrel there kills them in the
// same blast while the hero, more than its 5 m away, keeps its health.
TEST(MountainCastle9Demos, the_callers_guards_come_and_the_barrel_at_the_beams_end_kills_all_three) {
    const std::vector<std::string> enemies{"Level17Tasks/CallerWard", "Level17Tasks/GuardWardWest",
                                           "Level17Tasks/GuardWardEast"};
    std::vector<std::string> watches;
    for (const std::string& e : enemies) {
        watches.push_back(e + ":AIBehaviors.health");
        watches.push_back(e + ":AIBehaviors.currentStateName");
    }
    const ScenarioResult r = runWatching("demos/level17.json", watches);
    ASSERT_EQ(0, r.exitCode) << r.error;
    // Null before the task set is up and after a body is cleared away.
    auto health = [](const Json& s, const std::string& e) {
        const Json& h = s[e + ":AIBehaviors.health"];
        return h.is_null() ? 0.0f : h.get<float>();
    };
    bool called = false, helped = false, blown = false;
    const Json* last = nullptr;
    for (const Json& s : r.result["samples"]) {
        called |= s[enemies[0] + ":AIBehaviors.currentStateName"] == "GetHelp";
        helped |= s[enemies[1] + ":AIBehaviors.currentStateName"] == "Help" &&
                  s[enemies[2] + ":AIBehaviors.currentStateName"] == "Help";
        if (health(s, enemies[0]) > 0.0f) last = &s;
        if (!last || health(s, enemies[0]) > 0.0f) continue;
        for (const std::string& e : enemies) {
            EXPECT_FLOAT_EQ(160.0f, health(*last, e)) << e << " untouched until the blast";
            EXPECT_LE(health(s, e), 0.0f) << e << " in the same blast";
        }
        EXPECT_EQ(100, s["#Player:HeroAnim.zivoty"].get<int>());
        EXPECT_LT(at(s, 2), 46.0f) << "shot from across the spillway";
        blown = true;
        break;
    }
    EXPECT_TRUE(called);
    EXPECT_TRUE(helped) << "both guards answered the call";
    EXPECT_TRUE(blown);
}

// The moves have no way round: a swimmer who does not dive stays south of the sluice, a walker who does
// not vault stays behind the parapet, and a step off the spillway's beam is a fatal fall.
TEST(MountainCastle9Demos, the_sluice_parapet_and_spillway_stop_a_hero_without_the_move) {
    struct Case {
        const char* name;
        int level;
        Json from;
        float stopsBefore;  // z the hero's centre never reaches
        bool dies;
    };
    for (const Case& c : {Case{"WestSluice", 17, Json{-6, -1.5, 23}, 27.0f, false},
                          Case{"EastSluice", 18, Json{6, -1.5, 33}, 37.0f, false},
                          Case{"WestParapet", 17, Json{-6, 0, 5}, 7.85f, false},
                          Case{"EastParapet", 18, Json{6, 0, 22}, 24.85f, false},
                          Case{"OffTheWestBeam", 17, Json{-7.2, 0, 48}, 60.0f, true},
                          Case{"OffTheEastBeam", 18, Json{4.8, 0, 14}, 60.0f, true}}) {
        SCOPED_TRACE(c.name);
        LevelScenario s(7.0, LevelScenario::k60Fps, kScene);
        s.store("level", intValue(c.level));
        s.watch(kPos).watch("#Player:HeroPhysic.ddead");
        // The archers above the pools are away: a bolt's burst can push a swimmer down under the gate.
        s.show(0.0, "Level" + std::to_string(c.level) + "Tasks/ArcherSluice", false);
        s.set(0.2, kPos, c.from);
        s.hold("W", 0.6, 6.5);
        s.run();
        for (const Json& f : s.samples) ASSERT_LT(at(f, 2), c.stopsBefore) << "got past at " << f["time"];
        EXPECT_EQ(c.dies, s.samples.back()["#Player:HeroPhysic.ddead"].get<bool>());
    }
}

}  // namespace
}  // namespace stin::test
