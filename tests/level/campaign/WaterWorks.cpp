/*
 * Replays shipped demos and short scripted runs of water levels, and asserts on what the samples
 * show of the hero, the enemies, the crates and the countdown. Demo checks go through runWatching,
 * which adds the watches a check needs to the demo's own and samples every frame, so a brief event
 * is not lost between samples. The other checks build a LevelScenario, choose the level in the
 * store, put the hero somewhere and read the samples after the run. Checks that follow a sequence
 * carry flags or the last live sample through the loop, so they depend on the samples being in
 * time order.
 */
#include "WaterWorks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../LevelScenario.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {

namespace {
constexpr const char* kPos = "#Player:Transform.position";
constexpr const char* kSwimming = "#Player:HeroSwim.isSwimming";
constexpr const char* kDive = "#Player:HeroSwim.diveAngle";
// The gates reach 0.4 into water whose surface is at -1: a swimmer at the float depth stands 0.3 above a
// gate's foot, one beneath it has its feet a body's 1.9 below that.
constexpr float kBeneathTheFoot = -1.4f - 1.9f;

float at(const Json& s, int axis) { return s[kPos][axis].get<float>(); }
}  // namespace

// The read is checked with EXPECT because gtest's fatal assertions need a function that returns
// void. Callers test exitCode before they touch the samples.
ScenarioResult runWatching(const std::string& file, const std::vector<std::string>& watches) {
    const std::string path = Content::path(file);
    Json scenario;
    EXPECT_TRUE(SceneLoader::readJson(path, scenario)) << path;
    // Added to the demo's own list, not put in its place: the checks below read the hero's
    // position and health, which they do not pass in, from the paths the demo already watches.
    for (const std::string& w : watches) scenario["watch"].push_back(w);
    scenario["sample_every"] = 1;
    return ScenarioRunner::run(scenario, path);
}

void expectDivedUnderTheGateAndBrokeTheCrates(const WaterLane& lane) {
    SCOPED_TRACE(lane.demo);
    std::vector<std::string> crates;
    for (int i = 1; i <= 4; ++i) crates.push_back(std::string(lane.crates) + "/StoreCrate" + std::to_string(i) + ":Transform.position");
    std::vector<std::string> watches{kSwimming, kDive};
    watches.insert(watches.end(), crates.begin(), crates.end());
    const ScenarioResult r = runWatching(lane.demo, watches);
    ASSERT_EQ(0, r.exitCode) << r.error;
    for (const std::string& c : crates) {
        // With one sample a frame, index 60 is a second in at 60 fps, so the run must be longer
        // than that.
        EXPECT_FALSE(r.result["samples"][60][c].is_null()) << c << " still stacked in the doorway a second in";
        EXPECT_TRUE(r.result["final"][c].is_null()) << c << " broken through";
    }
    // For a gate at 26.8 the dive counts from z 25.3 to 26.8 and the passage from 26.5 to 27.5,
    // which is the gate's 0.4 with 0.3 to spare on either side. Beyond 27.8 counts only once the
    // passage was seen.
    bool dived = false, under = false, beyond = false;
    for (const Json& s : r.result["samples"]) {
        if (!s[kSwimming].get<bool>()) continue;
        const float z = at(s, 2);
        dived |= z > lane.gateZ - 1.5f && z < lane.gateZ && s[kDive].get<float>() > 140.0f;
        under |= z > lane.gateZ - 0.3f && z < lane.gateZ + 0.7f && at(s, 1) < kBeneathTheFoot;
        beyond |= under && z > lane.gateZ + 1.0f;
    }
    EXPECT_TRUE(dived) << "looked down and dived at the gate";
    EXPECT_TRUE(under) << "went beneath its foot";
    EXPECT_TRUE(beyond) << "and swam on past it";
}

void expectTheCallersGroupBlownUp(const char* demo, const std::string& tasks, float health, float safeZ) {
    SCOPED_TRACE(demo);
    // The caller must stay first: its health dates the blast, and the state checks below pick
    // caller and guards by index.
    const std::vector<std::string> enemies{tasks + "/CallerWard", tasks + "/GuardWardWest", tasks + "/GuardWardEast"};
    std::vector<std::string> watches;
    for (const std::string& e : enemies) {
        watches.push_back(e + ":AIBehaviors.health");
        watches.push_back(e + ":AIBehaviors.currentStateName");
    }
    const ScenarioResult r = runWatching(demo, watches);
    ASSERT_EQ(0, r.exitCode) << r.error;
    // Null before the task set is up and after a body is cleared away.
    auto healthOf = [](const Json& s, const std::string& e) {
        const Json& h = s[e + ":AIBehaviors.health"];
        return h.is_null() ? 0.0f : h.get<float>();
    };
    auto state = [](const Json& s, const std::string& e) { return s[e + ":AIBehaviors.currentStateName"]; };
    bool called = false, helped = false, blown = false;
    const Json* last = nullptr;
    for (const Json& s : r.result["samples"]) {
        called |= state(s, enemies[0]) == "GetHelp";
        // Both guards must be answering in the same sample. The loop ends at the blast, so nothing
        // later can set this flag.
        helped |= state(s, enemies[1]) == "Help" && state(s, enemies[2]) == "Help";
        if (healthOf(s, enemies[0]) > 0.0f) last = &s;
        // Zero health means nothing until the caller has been seen alive, since samples from
        // before it appears read as 0 too. The first zero after that is the blast's frame,
        // compared with the sample just before it.
        if (!last || healthOf(s, enemies[0]) > 0.0f) continue;
        for (const std::string& e : enemies) {
            EXPECT_FLOAT_EQ(health, healthOf(*last, e)) << e << " untouched until the blast";
            EXPECT_LE(healthOf(s, e), 0.0f) << e << " in the same blast";
        }
        EXPECT_EQ((*last)["#Player:HeroAnim.zivoty"], s["#Player:HeroAnim.zivoty"]) << "the hero kept its health";
        EXPECT_LT(at(s, 2), safeZ) << "shot from beyond the blast";
        blown = true;
        break;
    }
    EXPECT_TRUE(called);
    EXPECT_TRUE(helped) << "both guards answered the call";
    EXPECT_TRUE(blown);
}

void expectStoppedWithoutTheMove(const char* scene, const WithoutTheMove& c) {
    SCOPED_TRACE(c.name);
    const std::string tasks = "Level" + std::to_string(c.level) + "Tasks";
    for (double dt : {LevelScenario::k30Fps, LevelScenario::k60Fps, LevelScenario::k144Fps}) {
        SCOPED_TRACE(1.0 / dt);
        LevelScenario s(7.0, dt, scene);
        s.store("level", intValue(c.level));
        s.watch(kPos).watch("#Player:HeroPhysic.ddead");
        // The pool's archer is away: a bolt's burst can push a swimmer down under a gate.
        s.show(0.0, tasks + "/" + c.archer, false);
        s.set(0.2, kPos, Json(c.from));
        s.hold("W", 0.6, 6.5);
        s.run();
        // Each frame is tested, not just the last, so a hero that slips past and drifts back fails
        // too. The west sluice's bound of 27.0 lies inside its gate, which spans 26.8 to 27.2.
        for (const Json& f : s.samples) ASSERT_LT(at(f, 2), c.stopsBefore) << "got past at " << f["time"];
        EXPECT_EQ(c.dies, s.samples.back()["#Player:HeroPhysic.ddead"].get<bool>());
    }
}

void expectInTime(const char* demo, const std::string& countdown, float seconds) {
    SCOPED_TRACE(demo);
    const std::string left = countdown + ":TimerPipe.m_TimeLeft";
    const ScenarioResult r = runWatching(demo, {left});
    ASSERT_EQ(0, r.exitCode) << r.error;
    // A countdown's largest value is the one it started from. If the timer never appears this
    // stays 0 and the check on the full time fails.
    float most = 0.0f;
    for (const Json& s : r.result["samples"])
        if (!s[left].is_null()) most = std::max(most, s[left].get<float>());
    EXPECT_NEAR(seconds, most, 0.1f) << "it started from its full time";
    EXPECT_GT(r.result["final"][left].get<float>(), 0.0f) << "the panel came before the time ran out";
    EXPECT_LT(r.result["final"][left].get<float>(), seconds - 20.0f) << "and it counted down all the way";
}

void expectAnArcherHurtsAHeroStandingAt(const char* scene, int level, const std::vector<float>& at) {
    SCOPED_TRACE(level);
    LevelScenario s(6.5, LevelScenario::k60Fps, scene);
    s.store("level", intValue(level));
    s.watch(kPos).watch("#Player:HeroAnim.zivoty");
    // No key is pressed after this, so the remaining 6.3 s must hold both shots and the damage.
    s.set(0.2, kPos, Json(at));
    const ScenarioResult r = s.runReporting();
    ASSERT_EQ(0, r.exitCode) << r.error;
    int shots = 0;
    for (const Json& line : r.result["log"])
        shots += line["text"].get<std::string>().find("with attack state named 'Shoot'") != std::string::npos;
    EXPECT_GE(shots, 2) << "it shoots a bolt a reload apart";
    EXPECT_LT(s.samples.back()["#Player:HeroAnim.zivoty"].get<int>(), 100) << "a burst beside the hero hurt it";
}

}  // namespace stin::test
