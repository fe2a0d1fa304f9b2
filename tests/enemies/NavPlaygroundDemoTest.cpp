/*
 * Runs a whole demo scenario and judges its recorded samples, then loads the nav_playground scene
 * into an engine and drives one agent through it. For the demo, a watched value is either read at
 * a given time or boiled down to the list of states it went through. For the scene, the enemy's
 * machine is switched off so that nothing else gives its agent orders, and the agent is walked up
 * the ramp and over the link.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>
#include <functional>

#include "enemies/AIBehaviors.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineRig.h"

namespace stin::test {
namespace {

// The first sample at or after t, or the last one when t lies past the end; this relies on samples
// in order of time. The slack of 1e-6 accepts a time that rounding left just short of t.
const Json& at(const Json& samples, double t) {
    for (const Json& s : samples)
        if (s["time"].get<double>() >= t - 1e-6) return s;
    return samples.back();
}
// Distance over the ground from two [x, y, z] arrays; height is left out, so standing on a
// platform does not count as being farther away.
float flat(const Json& a, const Json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}

// The states a watched value went through, each once per stay.
std::vector<std::string> statesOf(const Json& samples, const char* key) {
    std::vector<std::string> out;
    for (const Json& s : samples) {
        // A value that is no string, such as the null of a destroyed enemy, becomes an empty
        // string. That is why the list of a guard that died ends in "".
        std::string v = s[key].is_string() ? s[key].get<std::string>() : "";
        if (out.empty() || out.back() != v) out.push_back(v);
    }
    return out;
}

TEST(NavPlaygroundDemo, guards_walk_their_rounds_call_for_help_flee_when_hurt_jump_the_gap_take_a_hit_and_die) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/nav_playground.json"));
    ASSERT_EQ(r.exitCode, 0) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE(line["level"], "error") << line.dump();
    const Json& samples = r.result["samples"];
    const char* hero = "#Player:Transform.position";

    // The yard's patrol walks its round, sees the hero, calls, follows it running and closes in, where
    // it stands with its idle clip.
    EXPECT_EQ(at(samples, 0.5)["Enemy Patrol:AIBehaviors.currentStateName"], "Patrol");
    EXPECT_EQ(at(samples, 0.5)["Enemy Patrol/Figure:Animation.playing"], Json::array({"walk"}));
    // The hit breaks into the call for help, and the enemy returns to calling before it follows; a
    // state entered again after another is listed again.
    EXPECT_EQ(statesOf(samples, "Enemy Patrol:AIBehaviors.currentStateName"),
              (std::vector<std::string>{"Patrol", "GetHelp", "GotHit", "GetHelp", "Follow"}));
    EXPECT_EQ(at(samples, 11.0)["Enemy Patrol/Figure:Animation.playing"], Json::array({"run"}));
    // One sample serves the checks on distance and clip, so they speak of the same moment.
    const Json& late = at(samples, 15.5);
    EXPECT_LT(flat(late["Enemy Patrol:Transform.position"], late[hero]), 2.0f);
    EXPECT_EQ(late["Enemy Patrol/Figure:Animation.playing"], Json::array({"idle"}));
    EXPECT_EQ(at(samples, 9.5)["Enemy Patrol:AIBehaviors.health"].get<float>(), 70.0f);

    // Its call brings the guard, which dies at 9.5 s and is gone 4 s later.
    EXPECT_EQ(statesOf(samples, "Enemy Guard:AIBehaviors.currentStateName"),
              (std::vector<std::string>{"Patrol", "Help", "GetHelp", "Dead", ""}));
    // 11.0 lies between the death at 9.5 and the removal at 13.5, so the body is still there to
    // play its clip.
    EXPECT_EQ(at(samples, 11.0)["Enemy Guard/Figure:Animation.playing"], Json::array({"death"}));
    EXPECT_TRUE(r.result["final"]["Enemy Guard:AIBehaviors.currentStateName"].is_null());

    // Hurt to 20 health the one on the platform flees from the hero.
    EXPECT_EQ(statesOf(samples, "Enemy Ramp:AIBehaviors.currentStateName"),
              (std::vector<std::string>{"Patrol", "Flee"}));
    // Both distances are measured to where the hero is at that moment, so a hero who moves cannot
    // pass for an enemy that flees.
    EXPECT_GT(flat(at(samples, 8.0)["Enemy Ramp:Transform.position"], at(samples, 8.0)[hero]),
              flat(at(samples, 3.0)["Enemy Ramp:Transform.position"], at(samples, 3.0)[hero]));

    // The one across the gap walks its round over the link and back, never left standing on it.
    const std::vector<std::string> north = statesOf(samples, "Enemy North:AIBehaviors.currentStateName");
    // One jump over and one back.
    EXPECT_EQ(std::count(north.begin(), north.end(), "Jump"), 2) << ::testing::PrintToString(north);
    int onLink = 0;
    for (const Json& s : samples) {
        // The count starts afresh with every sample off the link, so two samples in a row on it
        // fail.
        onLink = s["Enemy North:NavMeshAgent.isOnOffMeshLink"].get<bool>() ? onLink + 1 : 0;
        ASSERT_LT(onLink, 2) << s["time"];
    }
}

class NavPlaygroundScene : public EngineFixture {
protected:
    void SetUp() override {
        Status s = engine.scenes().loadNow("nav_playground");
        ASSERT_TRUE(s) << s.message;
        // After a fatal failure in SetUp gtest skips the test body, so no walk starts without a
        // mesh.
        ASSERT_TRUE(engine.navigation().hasMesh());
    }
    // An enemy with its machine switched off, so the test drives its agent.
    NavMeshAgent* agentOf(const std::string& enemy) {
        GameObject* o = world.find(enemy);
        o->getComponent<AIBehaviors>()->setEnabled(false);
        return o->getComponent<NavMeshAgent>();
    }
    // Steps up to 1800 frames and calls each after every one. True means the agent arrived or came
    // onto a link, so the caller must ask which; false means the destination was refused or the
    // frames ran out.
    bool walk(NavMeshAgent* a, const Vector3& to, const std::function<void()>& each = nullptr) {
        if (!a->setDestination(to)) return false;
        for (int i = 0; i < 60 * 30; ++i) {
            frame();
            if (each) each();
            // While a path is still pending, the remaining distance says nothing about the new
            // goal.
            if (!a->pathPending() && (a->isOnOffMeshLink() || a->remainingDistance() < 0.01f)) return true;
        }
        return false;
    }
};

TEST_F(NavPlaygroundScene, the_platform_is_reached_by_its_ramp_and_the_far_side_by_the_link_over_the_gap) {
    NavMeshAgent* a = agentOf("Enemy Ramp");
    // With any larger stopping distance the agent could halt before it is within the 0.01 that
    // walk waits for.
    a->stoppingDistance = 0.0f;
    bool onRamp = false;
    ASSERT_TRUE(walk(a, {2, 0, -20}, [&] {
        Vector3 p = a->transform().position();
        // Arriving does not show the way taken, so a single frame at middle height within the
        // ramp's strip has to be seen on the way.
        onRamp |= p.x > 9 && p.x < 13 && p.y > 0.5f && p.y < 1.5f;
    }));
    EXPECT_TRUE(onRamp);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

    ASSERT_TRUE(walk(a, {0, 0, 20}));
    EXPECT_TRUE(a->isOnOffMeshLink());
    EXPECT_EQ(a->currentOffMeshLinkData().offMeshLink.get(),
              world.find("GapLink")->getComponent<OffMeshLink>());
    // Until the link is completed, walk would return at once with the agent still on it;
    // afterwards the same goal is asked for again.
    a->completeOffMeshLink();
    ASSERT_TRUE(walk(a, {0, 0, 20}));
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_LT(std::hypot(a->transform().position().x, a->transform().position().z - 20), 0.05f);
}

}  // namespace
}  // namespace stin::test
