/*
 * Sends agents over meshes built from box colliders and checks where they end up, how they move
 * and what they report. Most tests keep one order: place the boxes, build the mesh, add agents,
 * set a destination, then step the world, because path searches are done during frames. The
 * expected stopping points come from the geometry: the mesh ends 0.4, the agent's radius, inside a
 * floor's edge or short of a solid's face. Failures are read from two places, the path status for
 * how far the path reaches and the agent's status for why it has none.
 */
#include <cmath>
#include <tuple>

#include "NavFixture.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineRig.h"
#include "support/TempContent.h"

namespace stin::test {
namespace {

// Each case runs at one frame rate, with the same tolerances for 30, 60 and 144 frames a second.
class WalkAround : public NavTest, public ::testing::WithParamInterface<double> {};

TEST_P(WalkAround, an_agent_walks_around_a_wall_to_its_goal_at_any_frame_rate) {
    const double fps = GetParam();
    floor({0, 0, 0}, 30, 30);
    box("Wall", {0, 1, 0}, {8, 2, 1});
    build();
    NavMeshAgent* a = agent({0, 0, -6});
    ASSERT_TRUE(a->setDestination({0, 0, 6}));
    float widest = 0;
    bool crossedWall = false;
    // The lambda runs after each frame, so the widest point and the wall check cover the whole
    // walk and not just its end. The wall reaches 4 to each side and 0.5 in depth; with the radius
    // of 0.4 the agent's centre should stay outside 4.4 and 0.9, and the limits used here leave
    // 0.1 of slack.
    bool arrived = runUntil(15, [&] {
        Vector3 p = a->transform().position();
        widest = std::max(widest, std::fabs(p.x));
        // Never inside the wall, nor closer to it than the agent's radius.
        crossedWall |= std::fabs(p.x) < 4.3f && std::fabs(p.z) < 0.8f;
        return !a->pathPending() && a->remainingDistance() < 0.01f;
    }, fps);
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crossedWall);
    // Getting past 4.3 to the side shows that the agent took the way round the wall's end.
    EXPECT_GT(widest, 4.3f);
    EXPECT_LT(flatDistance(a->transform().position(), {0, 0, 6}), 0.05f);
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.05f);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_EQ(a->status(), NavStatus::Ok);
    // Arrival only says that the goal is near; the extra half second lets the agent come to rest
    // before its speed is checked.
    run(0.5, fps);
    EXPECT_LT(a->velocity().magnitude(), 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Nav, WalkAround, ::testing::Values(30.0, 60.0, 144.0));

TEST_F(NavTest, speed_acceleration_and_turning_follow_the_agent_fields) {
    floor({0, 0, 0}, 60, 60);
    build();
    NavMeshAgent* a = agent({-20, 0, 0});
    a->speed = 2.0f;
    a->acceleration = 4.0f;
    a->angularSpeed = 90.0f;
    ASSERT_TRUE(a->setDestination({20, 0, 0}));
    // A quarter of a second is 15 frames: 4 * 0.25 gives a speed of 1, and 90 * 0.25 gives a turn
    // of 22.5 degrees.
    run(0.25f);
    // Half a metre a second gained per eighth of a second.
    EXPECT_NEAR(a->velocity().magnitude(), 1.0f, 0.1f);
    // Facing +z at first; turning at 90 degrees a second toward +x.
    EXPECT_NEAR(a->transform().eulerAngles().y, 22.5f, 2.0f);
    // By 1.25 s both limits are reached: the speed of 2 after 0.5 s and the full quarter turn
    // after 1 s. The goal is 40 m off, so the agent is not slowing down for it yet.
    run(1.0f);
    EXPECT_NEAR(a->velocity().magnitude(), 2.0f, 1e-3f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 0.5f);

    a->updateRotation = false;
    // The agent is still walking toward +x, so a yaw that stays at 10 shows that it no longer
    // turns its object.
    a->transform().setEulerAngles({0, 10, 0});
    run(0.5f);
    EXPECT_NEAR(a->transform().eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(NavTest, the_agent_stops_short_by_its_stopping_distance_and_stands_at_speed_zero) {
    floor({0, 0, 0}, 40, 40);
    build();
    NavMeshAgent* a = agent({0, 0, -10});
    a->stoppingDistance = 2.0f;
    ASSERT_TRUE(a->setDestination({0, 0, 5}));
    run(8);
    // The goal at z = 5 less the stopping distance of 2.
    EXPECT_NEAR(a->transform().position().z, 3.0f, 0.15f);
    EXPECT_LT(a->velocity().magnitude(), 1e-3f);

    NavMeshAgent* still = agent({5, 0, 0}, "Still");
    // Zero speed is not a failure: the agent takes the destination and finds a path, and merely
    // does not move along it.
    still->speed = 0.0f;
    ASSERT_TRUE(still->setDestination({5, 0, 10}));
    run(2);
    EXPECT_EQ(still->destination(), Vector3(5, 0, 10));
    EXPECT_TRUE(still->hasPath());
    EXPECT_LT(flatDistance(still->transform().position(), {5, 0, 0}), 1e-3f);
}

// Places along z. The floors end at 0 and 2, and the link's ends are put 0.1 inside those edges,
// on ground but in the strip the mesh leaves out. The mesh edges lie 0.4 inside, at -0.4 and 2.4,
// so each end is moved by 0.3 to reach the mesh.
struct Gap {
    static constexpr float kNear = -0.1f, kFar = 2.1f, kNearOnMesh = -0.4f, kFarOnMesh = 2.4f;
};

// Shared by the link tests, which call gapWithLink() before build() so that the link is in place
// when the mesh is made.
class OffMeshLinkTest : public NavTest {
protected:
    // Two floors with a pit between z = 0 and z = 2, joined by a link across it.
    OffMeshLink* gapWithLink(bool biDirectional) {
        floor({0, 0, -6}, 8, 12);
        floor({0, 0, 8}, 8, 12);
        GameObject* l = world.createObject("Link");
        GameObject* start = world.createObject("Start", &l->transform());
        GameObject* end = world.createObject("End", &l->transform());
        start->transform().setPosition({0, 0, Gap::kNear});
        end->transform().setPosition({0, 0, Gap::kFar});
        auto* link = l->addComponent<OffMeshLink>();
        link->startTransform = &start->transform();
        link->endTransform = &end->transform();
        link->biDirectional = biDirectional;
        return link;
    }
};

TEST_F(OffMeshLinkTest, an_agent_stops_on_a_link_reports_it_and_goes_on_once_it_is_carried_across) {
    OffMeshLink* link = gapWithLink(true);
    build();
    NavMeshAgent* a = agent({0, 0, -8});
    ASSERT_TRUE(a->setDestination({0, 0, 10}));
    ASSERT_TRUE(runUntil(10, [&] { return a->isOnOffMeshLink(); }));
    // The path counts as complete because the link joins the two floors; without it the goal would
    // be out of reach.
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    OffMeshLinkData d = a->currentOffMeshLinkData();
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.offMeshLink.get(), link);
    // The ends as placed, moved onto the mesh: its edges lie the agent's radius inside the floors'.
    EXPECT_LT(flatDistance(d.startPos, {0, 0, Gap::kNearOnMesh}), 0.05f);
    EXPECT_LT(flatDistance(d.endPos, {0, 0, Gap::kFarOnMesh}), 0.05f);
    // Standing at the near edge, and it stays there until the game carries it over.
    Vector3 waiting = a->transform().position();
    EXPECT_LT(flatDistance(waiting, d.startPos), 0.1f);
    run(2);
    EXPECT_TRUE(a->isOnOffMeshLink());
    // Compared exactly, since even a slow creep over the two seconds of waiting would be wrong.
    EXPECT_EQ(a->transform().position(), waiting);
    EXPECT_EQ(a->velocity(), Vector3::zero());

    // Sets the agent down on the far side within the call, as no frame runs before the position
    // check. The path is kept: the agent walks on to z = 10 without a new destination.
    a->completeOffMeshLink();
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_GT(a->transform().position().z, 2.0f);
    ASSERT_TRUE(runUntil(10, [&] { return !a->pathPending() && a->remainingDistance() < 0.01f; }));
    EXPECT_LT(flatDistance(a->transform().position(), {0, 0, 10}), 0.05f);

    // Back the other way: the link's end is where this crossing starts.
    ASSERT_TRUE(a->setDestination({0, 0, -8}));
    ASSERT_TRUE(runUntil(10, [&] { return a->isOnOffMeshLink(); }));
    d = a->currentOffMeshLinkData();
    // Start and end follow the direction of travel, not the link's own start and end transforms.
    EXPECT_LT(flatDistance(d.startPos, {0, 0, Gap::kFarOnMesh}), 0.05f);
    EXPECT_LT(flatDistance(d.endPos, {0, 0, Gap::kNearOnMesh}), 0.05f);
}

TEST_F(OffMeshLinkTest, a_one_way_link_is_not_walked_backward_and_switching_the_agent_off_and_on_carries_it) {
    gapWithLink(false);
    build();
    NavMeshAgent* a = agent({0, 0, 10});
    ASSERT_TRUE(a->setDestination({0, 0, -8}));
    // The agent walks to its own side's mesh edge at z = 2.4 and stops there, which the bounds of
    // 2.0 and 2.6 below allow for.
    run(6);
    EXPECT_FALSE(a->isOnOffMeshLink());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    // As near to the goal as its own side allows.
    EXPECT_LT(a->transform().position().z, 2.6f);
    EXPECT_GT(a->transform().position().z, 2.0f);

    NavMeshAgent* b = agent({0, 0, -8}, "Other");
    ASSERT_TRUE(b->setDestination({0, 0, 10}));
    ASSERT_TRUE(runUntil(10, [&] { return b->isOnOffMeshLink(); }));
    // The game moves it across with the agent off, as a jump does.
    b->setEnabled(false);
    // Just past the far mesh edge at 2.4, so the agent is on the mesh when it is switched on
    // again.
    b->transform().setPosition({0, 0, 2.5f});
    b->setEnabled(true);
    EXPECT_FALSE(b->isOnOffMeshLink());
    ASSERT_TRUE(b->setDestination({0, 0, 10}));
    ASSERT_TRUE(runUntil(10, [&] { return !b->pathPending() && b->remainingDistance() < 0.01f; }));
    EXPECT_LT(flatDistance(b->transform().position(), {0, 0, 10}), 0.05f);
}

TEST_F(NavTest, a_goal_off_the_mesh_leads_to_the_nearest_reachable_point) {
    floor({0, 0, 0}, 20, 20);
    box("Pillar", {0, 1, 5}, {2, 2, 2});
    floor({0, 0, 40}, 10, 10);  // an island nobody can reach
    build();
    struct Case {
        Vector3 goal;
        float z;         // where it ends
        float xSpread;   // how far to the side that may be
    };
    // The pillar's near face is at z = 4 and the floor's edge at z = 10; less the radius of 0.4
    // these give 3.6 and 9.6.
    const Case cases[] = {
        {{0.3f, 0, 4.5f}, 3.6f, 0.3f},  // inside the pillar: at its nearest face, less the agent's radius
        {{0, 0, 12}, 9.6f, 0.3f},       // past the floor's edge
        {{0, 0, 38}, 9.6f, 4.0f},       // on the island: the near edge, where the search came closest
    };
    for (const Case& c : cases) {
        NavMeshAgent* a = agent({0, 0, -5});
        ASSERT_TRUE(a->setDestination(c.goal));
        run(10);
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial) << c.goal.z;
        // A partial path is still a success for the agent's status; only the path status tells
        // that the goal itself is out of reach.
        EXPECT_EQ(a->status(), NavStatus::Ok);
        EXPECT_NEAR(a->transform().position().z, c.z, 0.3f) << c.goal.z;
        EXPECT_LT(std::fabs(a->transform().position().x - c.goal.x), c.xSpread) << c.goal.z;
        EXPECT_LT(a->velocity().magnitude(), 1e-3f);
        // The next case starts from the same spot, and agents steer round each other, so this one
        // is taken out of the way.
        a->gameObject().setActive(false);
    }
}

TEST_F(NavTest, without_a_way_the_agent_stands_and_says_why) {
    floor({0, 0, 0}, 20, 20);
    build();
    NavMeshAgent* a = agent({0, 0, -5});
    // Accepted because the agent itself stands on the mesh. That the goal has no mesh near it
    // comes out only in the search, a frame later.
    ASSERT_TRUE(a->setDestination({0, 60, 200}));
    run(1);
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_EQ(a->status(), NavStatus::DestinationOffMesh);
    // The height is compared with itself, so x and z must be unchanged while y may settle onto the
    // mesh.
    EXPECT_EQ(a->transform().position(), Vector3(0, a->transform().position().y, -5));
    EXPECT_EQ(a->velocity(), Vector3::zero());

    NavMeshAgent* off = agent({50, 0, 50}, "Off");
    // Refused at once, unlike a goal off the mesh, because there is no place to start a search
    // from.
    EXPECT_FALSE(off->setDestination({0, 0, 0}));
    EXPECT_EQ(off->status(), NavStatus::AgentOffMesh);
    EXPECT_FALSE(off->isOnNavMesh());
    // Put where there is ground, it is placed and walks.
    off->transform().setPosition({5, 0, 5});
    // No frame runs after the move, so the agent is placed on the mesh within this call.
    ASSERT_TRUE(off->setDestination({0, 0, 0}));
    run(5);
    EXPECT_LT(flatDistance(off->transform().position(), {0, 0, 0}), 0.05f);

    off->setEnabled(false);
    EXPECT_FALSE(off->setDestination({1, 0, 1}));
    EXPECT_EQ(off->status(), NavStatus::AgentDisabled);
}

TEST(NavWithoutMesh, agents_without_a_mesh_or_a_module_stand_and_say_so) {
    World world;
    GameObject* o = world.createObject("Agent");
    auto* a = o->addComponent<NavMeshAgent>();
    EXPECT_FALSE(a->setDestination({1, 0, 1}));
    EXPECT_EQ(a->status(), NavStatus::NoNavMesh);
    world.frame(1.0 / 60);

    Navigation nav(world);
    world.addSystem(&nav);
    // A true result does not promise a mesh; hasMesh() has to be asked as well.
    ASSERT_TRUE(nav.build());  // nothing to walk on is not a failure
    EXPECT_FALSE(nav.hasMesh());
    // The agent was first enabled before the module existed, so it is enabled once more with the
    // module in the world.
    a->setEnabled(false);
    a->setEnabled(true);
    EXPECT_FALSE(a->setDestination({1, 0, 1}));
    EXPECT_EQ(a->status(), NavStatus::NoNavMesh);
    world.frame(1.0 / 60);
    world.removeSystem(&nav);
}

TEST_F(NavTest, the_mesh_is_walkable_ground_of_static_colliders_and_other_solids_only_block) {
    floor({0, 0, 0}, 30, 30);
    // A box with a body, a trigger and a collider switched off are no part of the mesh.
    box("Crate", {0, 0.5f, 0}, {4, 1, 4})->addComponent<Rigidbody>();
    box("Trigger", {6, 1, 0}, {4, 2, 4})->getComponent<BoxCollider>()->setIsTrigger(true);
    box("Off", {-6, 1, 0}, {4, 2, 4})->getComponent<BoxCollider>()->setEnabled(false);
    // A platform on a layer that is no ground: agents go round it and cannot stand on it.
    box("Stage", {0, 0.5f, 8}, {6, 1, 2}, 9);
    GameObject* settings = world.createObject("Navigation");
    // Layer 9 is taken out of the walkable layers before the build, which leaves the stage solid
    // but not ground.
    settings->addComponent<NavMeshSettings>()->walkableLayers = ~LayerMask::of(9);
    build();
    // These points lie on the floor at the foot of the three boxes. Had a box been built into the
    // mesh, there would be no ground within 0.1 of its point.
    for (Vector3 through : {Vector3{0, 0, 0}, Vector3{6, 0, 0}, Vector3{-6, 0, 0}}) {
        Vector3 p;
        ASSERT_TRUE(nav.samplePosition(through, 0.1f, p)) << through.x;
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
    }
    NavMeshAgent* a = agent({0, 0, 5});
    ASSERT_TRUE(a->setDestination({0, 1, 8}));
    run(6);
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    // The stage's near face is at z = 7, so the agent should stop at about 6.6.
    EXPECT_LT(a->transform().position().z, 7.0f - 0.2f);
}

TEST_F(NavTest, ground_too_wide_for_one_mesh_is_refused_and_colliders_at_no_finite_place_are_left_out) {
    floor({0, 0, 0}, 20, 20);
    GameObject* far = floor({2.0e9f, 0, 0}, 20, 20);
    // Calls the module directly, since the fixture's build() asserts success and this build has to
    // fail.
    Status s = nav.build();
    EXPECT_FALSE(s);
    EXPECT_NE(s.message.find("the walkable ground spans 2e+09 by 20 m"), std::string::npos) << s.message;
    EXPECT_FALSE(nav.hasMesh());
    // Spans past what a whole number or a float holds are told without an overflowed number.
    GameObject* west = floor({0, 0, 0}, 20, 20);
    // East and west positions of the two movable floors. In the last row they are 4e38 apart, more
    // than a float's largest value of about 3.4e38, so the message gives a bound instead of a
    // number.
    const std::tuple<float, float, const char*> spans[] = {
        {1.0e30f, 0.0f, "spans 1e+30 by 20 m"},
        {3.0e38f, 0.0f, "spans 3e+38 by 20 m"},
        {2.0e38f, -2.0e38f, "spans more than 3.4e38 m"},
    };
    for (const auto& [east, westX, says] : spans) {
        far->transform().setPosition({east, 0, 0});
        west->transform().setPosition({westX, 0, 0});
        s = nav.build();
        EXPECT_NE(s.message.find(says), std::string::npos) << s.message;
    }
    // It was left at -2e38 and would still make the ground too wide for the build below.
    world.destroyImmediate(west);

    far->transform().setPosition({Mathf::Infinity, 0, 0});
    // Set up before the build so that it catches what the build logs.
    Log::Capture log;
    build();
    EXPECT_TRUE(log.contains("not finite"));
    Vector3 p;
    EXPECT_TRUE(nav.samplePosition({0, 0, 0}, 0.1f, p));
}

TEST_F(NavTest, more_searches_than_a_frame_allows_wait_for_the_next_frame) {
    floor({0, 0, 0}, 60, 60);
    build();
    std::vector<NavMeshAgent*> agents;
    // Eight more than one frame serves, so exactly eight are left waiting after the first frame.
    const int n = Navigation::kSearchesPerFrame + 8;
    for (int i = 0; i < n; ++i) {
        // The row starts at x = -25 with 1 m between agents, and the mesh ends at 29.6, which
        // leaves room for 55 of them. A search limit above 47 would need a wider floor.
        agents.push_back(agent({-25.0f + static_cast<float>(i), 0, -20}));
        ASSERT_TRUE(agents.back()->setDestination({-25.0f + static_cast<float>(i), 0, 20}));
    }
    world.frame(1.0 / 60);
    int pending = 0;
    for (NavMeshAgent* a : agents) pending += a->pathPending();
    EXPECT_EQ(pending, 8);
    // While its search is waiting an agent reports an infinite distance, so a check for a small
    // remaining distance cannot take it for arrived. The last agent to ask is among those that
    // wait.
    EXPECT_EQ(agents.back()->remainingDistance(), Mathf::Infinity);
    world.frame(1.0 / 60);
    for (NavMeshAgent* a : agents) EXPECT_FALSE(a->pathPending());
    EXPECT_NEAR(agents.back()->remainingDistance(), 40.0f, 0.2f);
}

TEST_F(NavTest, warping_or_moving_the_object_by_code_places_the_agent_there) {
    floor({0, 0, 0}, 30, 30);
    build();
    NavMeshAgent* a = agent({0, 0, 0});
    ASSERT_TRUE(a->setDestination({10, 0, 0}));
    run(0.5f);
    // The target is 0.3 above the floor; the agent is put down on the mesh below it, at height 0.
    ASSERT_TRUE(a->warp({-10, 0.3f, -10}));
    EXPECT_LT(flatDistance(a->transform().position(), {-10, 0, -10}), 1e-3f);
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.05f);
    EXPECT_FALSE(a->warp({100, 0, 100}));
    EXPECT_EQ(a->status(), NavStatus::AgentOffMesh);

    // No new destination is given: the one set at the start outlasts the warp, the refused warp
    // and this move, and the agent walks to it from here.
    a->transform().setPosition({0, 0, 10});
    run(8);
    EXPECT_LT(flatDistance(a->transform().position(), {10, 0, 0}), 0.05f);
}

TEST(NavSceneLoad, agents_of_a_new_scene_stand_on_its_own_mesh_not_on_the_one_before) {
    TempContent content;
    // The first scene's ground ends just beside where the second scene's agent stands.
    std::string first = content.write("scenes/first.json", R"({"objects": [
      {"name": "Ground", "position": [5.2, -0.5, 0], "scale": [10, 1, 10], "components": [{"type": "BoxCollider"}]}]})");
    std::string second = content.write("scenes/second.json", R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "scale": [20, 1, 20], "components": [{"type": "BoxCollider"}]},
      {"name": "Agent", "components": [{"type": "NavMeshAgent"}]}]})");
    EngineRig rig;
    // The first ground begins at x = 0.2, so its mesh begins near 0.6. An agent placed on that
    // mesh would be pulled sideways from the origin, which the distance check at the end would
    // show.
    ASSERT_TRUE(rig.engine.scenes().loadNow(first));
    ASSERT_TRUE(rig.engine.scenes().loadNow(second));
    rig.frame();
    GameObject* agent = rig.world.find("Agent");
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->getComponent<NavMeshAgent>()->isOnNavMesh());
    EXPECT_LT(flatDistance(agent->transform().position(), {0, 0, 0}), 1e-3f);
}

}  // namespace
}  // namespace stin::test
