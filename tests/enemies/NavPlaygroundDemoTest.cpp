#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "enemies/AIBehaviors.h"
#include "platform/app/Engine.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/Navigation.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"

namespace stin::test {
namespace {

const Json& at(const Json& samples, double t) {
    for (const Json& s : samples)
        if (s["time"].get<double>() >= t - 1e-6) return s;
    return samples.back();
}
float flat(const Json& a, const Json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[2].get<float>() - b[2].get<float>());
}

TEST(NavPlaygroundDemo, enemies_see_the_hero_follow_it_round_the_walls_stop_at_the_gap_link_take_a_hit_and_die) {
    ScenarioResult r = ScenarioRunner::runFile(Content::path("demos/nav_playground.json"));
    ASSERT_EQ(r.exitCode, 0) << r.error;
    for (const Json& line : r.result["log"]) EXPECT_NE(line["level"], "error") << line.dump();
    const Json& samples = r.result["samples"];
    const char* hero = "#Player:Transform.position";

    // The patrol sees the hero coming and follows, running, and closes in.
    EXPECT_EQ(at(samples, 0.5)["Enemy Patrol:AIBehaviors.currentStateName"], "Idle");
    EXPECT_EQ(at(samples, 3.0)["Enemy Patrol:AIBehaviors.currentStateName"], "Follow");
    EXPECT_EQ(at(samples, 3.0)["Enemy Patrol/Figure:Animation.playing"], Json::array({"run"}));
    const Json& late = at(samples, 8.5);
    EXPECT_LT(flat(late["Enemy Patrol:Transform.position"], late[hero]), 3.0f);

    // The guard behind the wall sees nothing until the hero comes past it.
    EXPECT_EQ(at(samples, 4.5)["Enemy Guard:AIBehaviors.currentStateName"], "Idle");
    EXPECT_EQ(at(samples, 6.0)["Enemy Guard:AIBehaviors.currentStateName"], "Follow");

    // The one across the gap takes the link toward the hero and waits on it: nothing carries it over yet.
    EXPECT_FALSE(at(samples, 6.0)["Enemy North:NavMeshAgent.isOnOffMeshLink"].get<bool>());
    EXPECT_TRUE(at(samples, 10.0)["Enemy North:NavMeshAgent.isOnOffMeshLink"].get<bool>());
    EXPECT_NEAR(at(samples, 10.0)["Enemy North:Transform.position"][2].get<float>(), 13.4f, 0.3f);

    // A hit costs 30, goes through the got-hit state and back to following; the dead guard goes at 13.5 s.
    EXPECT_EQ(at(samples, 9.5)["Enemy Patrol:AIBehaviors.health"].get<float>(), 70.0f);
    EXPECT_EQ(at(samples, 9.5)["Enemy Patrol:AIBehaviors.currentStateName"], "Follow");
    EXPECT_EQ(at(samples, 10.0)["Enemy Guard:AIBehaviors.currentStateName"], "Dead");
    EXPECT_EQ(at(samples, 11.0)["Enemy Guard/Figure:Animation.playing"], Json::array({"death"}));
    EXPECT_TRUE(r.result["final"]["Enemy Guard:AIBehaviors.currentStateName"].is_null());
    EXPECT_EQ(r.result["final"]["Enemy Ramp:AIBehaviors.currentStateName"], "Idle");
}

class NavPlaygroundScene : public ::testing::Test {
protected:
    void SetUp() override {
        Status s = engine.scenes().loadNow("nav_playground");
        ASSERT_TRUE(s) << s.message;
        ASSERT_TRUE(engine.navigation().hasMesh());
    }
    // An enemy with its machine switched off, so the test drives its agent.
    NavMeshAgent* agentOf(const std::string& enemy) {
        GameObject* o = engine.world().find(enemy);
        o->getComponent<AIBehaviors>()->setEnabled(false);
        return o->getComponent<NavMeshAgent>();
    }
    bool walk(NavMeshAgent* a, const Vector3& to, const std::function<void()>& each = nullptr) {
        if (!a->setDestination(to)) return false;
        for (int i = 0; i < 60 * 30; ++i) {
            engine.world().frame(1.0 / 60);
            if (each) each();
            if (!a->pathPending() && (a->isOnOffMeshLink() || a->remainingDistance() < 0.01f)) return true;
        }
        return false;
    }
    Engine engine{EngineOptions{}};
};

TEST_F(NavPlaygroundScene, the_platform_is_reached_by_its_ramp_and_the_far_side_by_the_link_over_the_gap) {
    NavMeshAgent* a = agentOf("Enemy Ramp");
    a->stoppingDistance = 0.0f;
    bool onRamp = false;
    ASSERT_TRUE(walk(a, {2, 0, -20}, [&] {
        Vector3 p = a->transform().position();
        onRamp |= p.x > 9 && p.x < 13 && p.y > 0.5f && p.y < 1.5f;
    }));
    EXPECT_TRUE(onRamp);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

    ASSERT_TRUE(walk(a, {0, 0, 20}));
    EXPECT_TRUE(a->isOnOffMeshLink());
    EXPECT_EQ(a->currentOffMeshLinkData().offMeshLink.get(),
              engine.world().find("GapLink")->getComponent<OffMeshLink>());
    a->completeOffMeshLink();
    ASSERT_TRUE(walk(a, {0, 0, 20}));
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_LT(std::hypot(a->transform().position().x, a->transform().position().z - 20), 0.05f);
}

}  // namespace
}  // namespace stin::test
