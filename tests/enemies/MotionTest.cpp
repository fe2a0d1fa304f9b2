/*
 * Checks how an enemy's machine turns and moves: RotateAgent turns it toward a target, and
 * MoveAgent sends it to a point with or without a working NavMeshAgent. A request is made on the
 * machine and shows in the transform over later frames, so the tests step frames and then read yaw
 * and position. The up and forward vectors are watched as well, because a turn must stay about the
 * vertical. Tests that need a path lay ground and build the mesh before they ask for a move.
 */
#include "EnemyFixture.h"
#include "platform/nav/NavMeshAgent.h"

namespace stin::test {
namespace {

// Folds a yaw above 180 into the negative half, so 315 reads as -45: targets toward +x give
// positive angles, those toward -x negative ones.
float yawOf(const Transform& t) {
    float y = t.eulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

class Turning : public EnemyTest, public ::testing::WithParamInterface<double> {};

TEST_P(Turning, the_enemy_turns_toward_its_target_at_its_rotation_speed_or_at_once_at_zero) {
    const double fps = GetParam();
    enemy();
    auto* attack = state<ProbeState>("Attack");
    attack->rotates = true;
    machine->initialState = attack;
    GameObject* target = player({0, 0, -5});
    frame(1, 1.0 / fps);
    machine->RotateAgent(&target->transform(), 360.0f);
    frame(1, 1.0 / fps);
    // One frame turns 360 / fps degrees, 12 at 30 frames a second. A target straight behind may be
    // turned to either way, so the sign is dropped.
    EXPECT_NEAR(std::fabs(yawOf(machine->transform())), 360.0 / fps, 0.01);
    // At 30 frames a second this makes 16 turning frames in all, worth 192 degrees, so the enemy
    // must stop at 180 and not swing past.
    frame(static_cast<int>(fps / 2), 1.0 / fps);
    EXPECT_NEAR(std::fabs(yawOf(machine->transform())), 180.0f, 0.01f);

    machine->transform().setEulerAngles({0, 0, 0});
    machine->RotateAgent(&target->transform(), 0.0f);
    frame(1, 1.0 / fps);
    EXPECT_NEAR(std::fabs(yawOf(machine->transform())), 180.0f, 0.01f);
    // Only about the vertical axis, however high the target.
    target->transform().setPosition({5, 7, 0});
    // RotateAgent is not called again: the machine holds on to the target and the speed of zero,
    // and finds the target where it now stands.
    frame(1, 1.0 / fps);
    EXPECT_NEAR(yawOf(machine->transform()), 90.0f, 0.01f);
    EXPECT_NEAR(machine->transform().forward().y, 0.0f, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Enemies, Turning, ::testing::Values(30.0, 60.0, 144.0));

TEST_F(EnemyTest, a_target_lost_behind_a_wall_is_dropped_and_the_enemy_turns_to_where_it_was_last) {
    enemy();
    auto* attack = state<ProbeState>("Attack");
    attack->rotates = true;
    machine->initialState = attack;
    GameObject* target = player({5, 0, 5});
    frame();
    machine->RotateAgent(&target->transform(), 0.0f);
    frame();
    EXPECT_NEAR(yawOf(machine->transform()), 45.0f, 0.01f);
    // It spans x from -3.25 to -2.75 and y from -1 to 3, right across the line to the target's
    // next place.
    wall({-3, 1, 0}, {0.5f, 4, 4});
    target->transform().setPosition({-5, 0, 0});
    frame();
    EXPECT_EQ(machine->lastKnownTarget.get(), nullptr);
    // Yaw 45 is toward (5, 0, 5), where the target was last seen; facing its hiding place would be
    // -90.
    EXPECT_NEAR(yawOf(machine->transform()), 45.0f, 0.01f);
}

TEST_F(EnemyTest, turning_keeps_a_target_whose_line_ends_in_its_own_or_the_enemy_own_collider) {
    enemy();
    machine->gameObject().addComponent<BoxCollider>()->setSize({1, 4, 1});
    auto* attack = state<ProbeState>("Attack");
    attack->rotates = true;
    machine->initialState = attack;
    GameObject* target = player({0, 0, 5});
    target->addComponent<BoxCollider>()->setSize({0.6f, 4, 0.6f});
    // An eye behind the enemy, looking through its body.
    machine->sightTransform->setLocalPosition({0, 1.5f, -2.0f});
    frame();
    machine->RotateAgent(&target->transform(), 0.0f);
    // Several frames, so that a target dropped on a later check shows as well.
    frame(3);
    EXPECT_EQ(machine->lastKnownTarget.get(), &target->transform());
    target->transform().setPosition({-5, 0, 5});
    frame();
    // Following the target to its new place proves that it is still tracked, not merely
    // remembered.
    EXPECT_NEAR(yawOf(machine->transform()), -45.0f, 0.01f);
}

TEST_F(EnemyTest, move_agent_steers_the_path_agent_and_at_speed_zero_sets_the_destination_and_stands) {
    wall({0, -0.5f, 0}, {40, 1, 40});
    enemy();
    NavMeshAgent* agent = machine->gameObject().addComponent<NavMeshAgent>();
    machine->navMeshAgent = agent;
    ASSERT_TRUE(nav.build());
    std::vector<Vector3> external;
    machine->externalMove = [&](const Vector3& p, float, float) { external.push_back(p); };

    machine->MoveAgent(Vector3{0, 0, 10}, 0.0f, 120.0f);
    frame(60);
    EXPECT_EQ(agent->destination(), Vector3(0, 0, 10));
    EXPECT_EQ(machine->currentDestination, Vector3(0, 0, 10));
    EXPECT_EQ(agent->speed, 0.0f);
    // The 120 asked for is not passed on: at speed zero the agent may not turn the enemy either.
    EXPECT_EQ(agent->angularSpeed, 0.0f);
    EXPECT_LT(std::hypot(machine->transform().position().x, machine->transform().position().z), 1e-3f);
    // One request, one report, however many frames go by after it.
    EXPECT_EQ(external.size(), 1u);

    // Going to a point off to the side: the enemy turns toward where it travels.
    for (int i = 0; i < 120; ++i) {
        machine->MoveAgent(Vector3{10, 0, 0}, 3.0f, 120.0f);
        frame();
    }
    EXPECT_GT(machine->transform().position().x, 3.0f);
    // Full +x would be 90; the enemy set out facing +z, at 0.
    EXPECT_GT(yawOf(machine->transform()), 60.0f);
    EXPECT_NEAR(machine->transform().up().y, 1.0f, 1e-4f);

    // Without an agent (or with it off) only the destination is kept and the receiver told.
    agent->setEnabled(false);
    Vector3 here = machine->transform().position();
    machine->MoveAgent(Vector3{-10, 0, 0}, 3.0f, 120.0f);
    frame(30);
    EXPECT_EQ(machine->transform().position(), here);
    EXPECT_EQ(machine->currentDestination, Vector3(-10, 0, 0));
    EXPECT_EQ(external.back(), Vector3(-10, 0, 0));
}

// Up a slope the agent's velocity climbs, and the turn toward it stays about the vertical: the enemy
// stands upright all the way instead of tipping over more with every frame.
TEST_F(EnemyTest, an_enemy_walking_up_a_slope_turns_toward_its_way_and_stays_upright) {
    wall({0, -0.5f, 0}, {12, 1, 12});
    GameObject* ramp = wall({11, 0.8f, 0}, {12, 1, 6});
    // Tilted by 15 degrees, the slab's upper face meets the ground near x 6 at height 0 and climbs
    // to about 2.8 at its far end.
    ramp->transform().setEulerAngles({0, 0, 15});
    enemy();
    NavMeshAgent* agent = machine->gameObject().addComponent<NavMeshAgent>();
    machine->navMeshAgent = agent;
    ASSERT_TRUE(nav.build());
    // Facing -z at the start makes it turn while it walks, instead of already looking its way.
    machine->transform().setEulerAngles({0, 180, 0});
    frame();
    float highest = 0.0f;
    for (int i = 0; i < 600; ++i) {
        machine->MoveAgent(Vector3{16, 2.5f, 0}, 3.0f, 240.0f);
        frame();
        highest = std::max(highest, machine->transform().position().y);
        // 0.999 allows a lean of about 2.6 degrees; tilting with the ramp's 15 would give 0.966.
        ASSERT_GT(machine->transform().up().y, 0.999f) << "tipped at frame " << i;
    }
    // Without this the upright check could pass on level ground alone.
    EXPECT_GT(highest, 2.0f) << "the enemy went up the slope";
}

}  // namespace
}  // namespace stin::test
