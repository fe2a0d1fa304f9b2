/*
 * Checks how the enemy's machine picks a player from a list, either the nearest one or the nearest
 * it can see within its field of view, its sight distance and a free line. Most tests place
 * objects and call the selection methods directly, without running a frame. The last two deal with
 * the reuse of a line cast: one counts physics rays over whole frames, the other changes the scene
 * step by step and compares the answer with a new cast.
 */
#include <functional>

#include "EnemyFixture.h"
#include "enemies/FollowState.h"
#include "enemies/LineOfSightTrigger.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace stin::test {
namespace {

class Sight : public EnemyTest {
protected:
    void SetUp() override {
        enemy();
        // The tests query the machine before any frame has run, so its stored position is filled
        // in by hand.
        machine->thisPos = machine->transform().position();
    }
    // Keeps the order of the arguments, which decides the result when two players are equally
    // near.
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
    // Both players are at 3² + 4² = 25, and d2 returns that square, not the distance 5. On a tie
    // this search keeps the first it found, while the search by sight below lets the later one
    // replace it.
    EXPECT_EQ(machine->GetClosestPlayer(players({left, right}), d2), &left->transform());
    EXPECT_FLOAT_EQ(d2, 25.0f);
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({left, right}), d2, false, nullptr), &right->transform());
    EXPECT_FLOAT_EQ(d2, 25.0f);
    // A nearer one wins in either order.
    GameObject* near = player({0, 0, 2}, "Near");
    // The near player stands between the two others in the list, so it has to replace one and then
    // hold against the next.
    EXPECT_EQ(machine->GetClosestPlayer(players({left, near, right})), &near->transform());
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({left, near, right})), &near->transform());
    EXPECT_EQ(machine->GetClosestPlayer({}), nullptr);
}

TEST_F(Sight, a_player_exactly_at_half_the_field_of_view_or_at_the_sight_distance_is_not_seen) {
    GameObject* p = player({4, 0, 3});
    // The player is about 53.1 degrees off forward and 5 units away. Angle and distance leave out
    // the height of the eye: measured from 1.5 up, the distance would be about 5.22 and the check
    // at 5.01 below would fail.
    const float angle = Vector3::angle(p->transform().position(), Vector3::forward());
    // sightFOV is the full angle, so half of it equals the player's angle exactly, and the limit
    // itself is outside. The extra 0.01 moves the limit out by 0.005 degrees.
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
    // The line aims at the player's position, inside its own box, so it hits that box first. A hit
    // that belongs to the player counts as seeing it.
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), &p->transform()) << "the ray ends in the player";

    // An eye behind the enemy's own body looks through it.
    machine->gameObject().addComponent<BoxCollider>()->setSize({1, 4, 1});
    GameObject* eye = world.createObject("RearEye");
    eye->transform().setPosition({0, 1.5f, -2});
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p}), false, &eye->transform()), &p->transform());
    EXPECT_EQ(machine->GetSightPosition(&eye->transform()), Vector3(0, 1.5f, -2));

    // The line drops from 1.5 at the eye to 0 at z = 6, so it is 0.75 high at z = 3 and meets the
    // wall.
    wall({0, 1, 3}, {4, 3, 0.5f});
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), nullptr);
    // Layers the ray ignores do not block.
    machine->raycastLayers = ~LayerMask::of(0);
    EXPECT_EQ(machine->GetClosestPlayerWithinSight(players({p})), &p->transform());
}

TEST_F(Sight, the_falloff_misses_players_near_the_edge_of_view_only_when_asked_and_allowed) {
    GameObject* ahead = player({0, 0, 8}, "Ahead");
    GameObject* edge = player({8, 0, 0.7f}, "Edge");  // about 85 degrees off
    // Chance is involved, so the test counts over 200 tries. Straight ahead must never miss; at 85
    // of the allowed 90 degrees the player must be seen at least once but in less than a fifth of
    // the tries.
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
    // The falloff needs both the argument and this switch. With the switch off, one call is
    // enough, because nothing is left to chance.
    machine->useSightFalloff = false;
    EXPECT_NE(machine->GetClosestPlayerWithinSight(players({edge}), true, nullptr), nullptr);
}

TEST_F(Sight, the_eye_is_the_created_sight_object_or_the_enemy_position_raised_by_the_eye_height) {
    Transform* eye = machine->sightTransform.get();
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->gameObject().name(), "Sight Transform");
    EXPECT_EQ(eye->parent(), &machine->transform());
    EXPECT_EQ(machine->GetSightPosition(nullptr), Vector3(0, 1.5f, 0));
    // A yaw of 90 degrees turns forward from +z to +x.
    machine->transform().setEulerAngles({0, 90, 0});
    EXPECT_EQ(machine->GetSightDirection(nullptr), Vector3(1, 0, 0));
    // Without the sight object the machine falls back on itself: (1, 0, 1) plus the eye height (0,
    // 2, 0) gives (1, 2, 1), and the direction comes from its own rotation, still 90 degrees.
    world.destroyImmediate(&eye->gameObject());
    machine->eyePosition = {0, 2, 0};
    machine->transform().setPosition({1, 0, 1});
    EXPECT_EQ(machine->GetSightPosition(nullptr), Vector3(1, 2, 1));
    EXPECT_EQ(machine->GetSightDirection(nullptr), Vector3(1, 0, 0));
}

TEST_F(Sight, a_state_and_a_trigger_that_look_for_the_same_player_in_a_tick_share_one_line_cast) {
    GameObject* p = player({0, 0, 8});
    machine->objectFinder->cachePoint = CachePoint::EveryFrame;
    // Following while the trigger (inverted: no player in sight) stays quiet; both look every tick.
    auto* follow = state<FollowState>("Follow");
    auto* lost = state<ProbeState>("Lost");
    auto* sight = holder->addComponent<LineOfSightTrigger>();
    // Inverted, the trigger fires when no player is seen, so a line wrongly taken as blocked would
    // send the machine to Lost.
    sight->invertResult = true;
    sight->transitionState = lost;
    follow->triggers = {sight};
    machine->initialState = follow;
    // The first frame enters the state and stays out of the count.
    frame();
    // The counter keeps running, so only differences mean something. Ten frames must add 10 rays;
    // if state and trigger each cast their own line it would be 20.
    const std::uint64_t before = Physics::raysCast();
    frame(10);
    EXPECT_EQ(Physics::raysCast() - before, 10u);
    EXPECT_EQ(machine->currentState(), follow);
    EXPECT_EQ(follow->lastSightedPlayer.get(), &p->transform());

    // A trigger with an eye of its own casts its own line.
    GameObject* eye = world.createObject("Eye", &machine->transform());
    eye->transform().setLocalPosition({0, 1.2f, 0.3f});
    // This eye is at another place than the machine's own, so the two lines differ and each frame
    // needs two casts.
    sight->sightTransformOverride = &eye->transform();
    const std::uint64_t split = Physics::raysCast();
    frame(10);
    EXPECT_EQ(Physics::raysCast() - split, 20u);
    EXPECT_EQ(machine->currentState(), follow);
}

// After each change, within one frame unless it says otherwise, the enemy's sight must be what a fresh
// line cast gives, and what the change should make it.
TEST_F(Sight, a_kept_line_is_cast_anew_once_anything_it_could_meet_changes_or_the_frame_ends) {
    GameObject* p = player({0, 0, 8});
    GameObject* w = nullptr;
    auto seen = [&] { return machine->GetClosestPlayerWithinSight(players({p})) == &p->transform(); };
    // Casts past any kept result, by the same rule as the sight: a free line or a hit on the
    // player itself means seen.
    auto fresh = [&] {
        RaycastHit hit;
        return !Physics::linecast(machine->GetSightPosition(nullptr), p->transform().position(), hit,
                                  machine->raycastLayers) ||
               hit.transform() == &p->transform();
    };
    struct Change {
        const char* what;
        std::function<void()> make;
        bool seen;
    };
    // The steps build on each other and must stay in this order: w is null until the second one
    // makes the wall, and later ones move, switch, relayer and destroy that same wall.
    const std::vector<Change> changes = {
        {"nothing in the way", [] {}, true},
        {"a wall put up", [&] { w = wall({0, 1, 4}, {3, 3, 0.5f}); }, false},
        {"the wall moved aside and synced",
         [&] {
             w->transform().setPosition({10, 1, 4});
             // Moving a transform does not move its collider in the physics scene until a sync or
             // a physics step.
             Physics::syncTransforms();
         },
         true},
        {"the wall moved back, seen from the next physics step on",
         [&] {
             // No sync call this time: the 0.02 s frame brings the physics step that takes over
             // the new position.
             w->transform().setPosition({0, 1, 4});
             frame(1, 0.02);
         },
         false},
        {"its collider switched off", [&] { w->getComponent<BoxCollider>()->setEnabled(false); }, true},
        {"and on again", [&] { w->getComponent<BoxCollider>()->setEnabled(true); }, false},
        {"a mask that passes over layer 5", [&] { machine->raycastLayers = ~LayerMask::of(5); }, false},
        {"the wall put on layer 5 and synced",
         [&] {
             // The mask from the step before still passes over layer 5, so changing the wall's
             // layer alone opens the line.
             w->setLayer(5);
             Physics::syncTransforms();
         },
         true},
        {"back on layer 0 and synced",
         [&] {
             w->setLayer(0);
             Physics::syncTransforms();
         },
         false},
        {"the wall destroyed", [&] { world.destroyImmediate(w); }, true},
        {"a body stepping in between",
         [&] {
             GameObject* b = world.createObject("Passer");
             b->transform().setPosition({0, 0, 5});
             // At z = 5 the line is about 0.56 above the ground, and the raised capsule has to
             // reach it. The body is kinematic, so gravity does not pull it away, and it has to
             // count in the same frame with no sync call.
             b->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
             b->addComponent<Rigidbody>()->setIsKinematic(true);
         },
         false},
        {"the player gone round it", [&] { p->transform().setPosition({4, 0, 6}); }, true},
    };
    for (const Change& c : changes) {
        c.make();
        // The expected value is checked as well as the new cast, since the two could agree with
        // each other and both be wrong.
        EXPECT_EQ(seen(), c.seen) << c.what;
        EXPECT_EQ(seen(), fresh()) << c.what;
    }
}

}  // namespace
}  // namespace stin::test
