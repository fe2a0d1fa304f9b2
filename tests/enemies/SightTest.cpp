#include "EnemyFixture.h"

namespace stin::test {
namespace {

class Sight : public EnemyTest {
protected:
    void SetUp() override {
        enemy();
        machine->thisPos = machine->transform().position();
    }
    AIBehaviors::Players players(std::initializer_list<GameObject*> list) {
        AIBehaviors::Players out;
        for (GameObject* o : list) out.emplace_back(&o->transform());
        return out;
    }
};

TEST_F(Sight, of_two_players_equally_near_the_closest_is_the_earlier_but_the_one_in_sight_the_later) {
    GameObject* left = player({-3, 0, 4}, "Left");
    GameObject* right = player({3, 0, 4}, "Right");
    float d2 = 0;
    EXPECT_EQ(machine->GetClosestPlayer(players({left, right}), d2), &left->transform());
    EXPECT_FLOAT_EQ(d2, 25.0f);
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({left, right}), d2, false, nullptr), &right->transform());
    EXPECT_FLOAT_EQ(d2, 25.0f);
    // A nearer one wins in either order.
    GameObject* near = player({0, 0, 2}, "Near");
    EXPECT_EQ(machine->GetClosestPlayer(players({left, near, right})), &near->transform());
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({left, near, right})), &near->transform());
    EXPECT_EQ(machine->GetClosestPlayer({}), nullptr);
}

TEST_F(Sight, a_player_exactly_at_half_the_field_of_view_or_at_the_sight_distance_is_not_seen) {
    GameObject* p = player({4, 0, 3});
    const float angle = Vector3::angle(p->transform().position(), Vector3::forward());
    machine->sightFOV = 2.0f * angle;
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), nullptr);
    machine->sightFOV = 2.0f * angle + 0.01f;
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), &p->transform());
    machine->sightDistance = 5.0f;
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), nullptr);
    machine->sightDistance = 5.01f;
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), &p->transform());
    // Behind the enemy (the default view is 180 degrees).
    machine->sightFOV = 180.0f;
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({player({0, 0, -3})})), nullptr);
}

TEST_F(Sight, a_wall_blocks_sight_but_the_enemy_own_collider_and_the_player_own_do_not) {
    GameObject* p = player({0, 0, 6});
    p->addComponent<BoxCollider>()->setSize({0.6f, 4, 0.6f});
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), &p->transform()) << "the ray ends in the player";

    // An eye behind the enemy's own body looks through it.
    machine->gameObject().addComponent<BoxCollider>()->setSize({1, 4, 1});
    GameObject* eye = world.createObject("RearEye");
    eye->transform().setPosition({0, 1.5f, -2});
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p}), false, &eye->transform()), &p->transform());
    EXPECT_EQ(machine->GetSightPosition(&eye->transform()), Vector3(0, 1.5f, -2));

    wall({0, 1, 3}, {4, 3, 0.5f});
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), nullptr);
    // Layers the ray ignores do not block.
    machine->raycastLayers = ~LayerMask::of(0);
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), &p->transform());
}

TEST_F(Sight, the_falloff_misses_players_near_the_edge_of_view_only_when_asked_and_allowed) {
    GameObject* ahead = player({0, 0, 8}, "Ahead");
    GameObject* edge = player({8, 0, 0.7f}, "Edge");  // about 85 degrees off
    int aheadSeen = 0, edgeSeen = 0, edgeSeenPlain = 0;
    for (int i = 0; i < 200; ++i) {
        aheadSeen += machine->GetClosestPlayerWithinSight(players({ahead}), true, nullptr) != nullptr;
        edgeSeen += machine->GetClosestPlayerWithinSight(players({edge}), true, nullptr) != nullptr;
        edgeSeenPlain += machine->GetClosestPlayerWithinSight(players({edge}), false, nullptr) != nullptr;
    }
    EXPECT_EQ(aheadSeen, 200);
    EXPECT_GT(edgeSeen, 0);
    EXPECT_LT(edgeSeen, 40);
    EXPECT_EQ(edgeSeenPlain, 200);
    machine->useSightFalloff = false;
    EXPECT_NE(machine->GetClosestPlayerWithinSight(players({edge}), true, nullptr), nullptr);
}

TEST_F(Sight, the_eye_is_the_created_sight_object_or_the_enemy_position_raised_by_the_eye_height) {
    Transform* eye = machine->sightTransform.get();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->gameObject().name(), "Sight Transform");
    EXPECT_EQ(eye->parent(), &machine->transform());
    EXPECT_EQ(machine->GetSightPosition(nullptr), Vector3(0, 1.5f, 0));
    machine->transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(machine->GetSightDirection(nullptr), Vector3(1, 0, 0));
    world.destroyImmediate(&eye->gameObject());
    machine->eyePosition = {0, 2, 0};
    machine->transform().setPosition({1, 0, 1});
    EXPECT_EQ(machine->GetSightPosition(nullptr), Vector3(1, 2, 1));
    EXPECT_EQ(machine->GetSightDirection(nullptr), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace stin::test
