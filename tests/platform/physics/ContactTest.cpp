/*
 * Checks which contact callbacks reach which objects as colliders meet, part, change layer or join
 * a body. The tests build a small scene from the fixture's boxes and bodies, move it through
 * transforms or let it fall, and advance it in fixed steps; ContactRecorder components collect the
 * names and collisions reported meanwhile. Expected lists are compared whole, so a missing,
 * repeated or misdirected callback fails alike. Changes to the scene are seen by the physics when
 * it is stepped, which is why nearly every check follows a call to steps.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace stin::test {

namespace {

// The ways an overlap can end: one side leaves, is destroyed, is deactivated or loses its
// collider, or the zone stops being a trigger.
enum class End { MoveOut, DestroyVisitor, DestroyZone, DeactivateVisitor, DeactivateZone, DisableVisitorCollider,
                 DisableZoneCollider, ZoneBecomesSolid };

struct TriggerCase {
    End end;
    bool visitorHasBody;
    // False for the endings that destroy the zone, deactivate it or switch off its collider; the
    // visitor's record is checked then.
    bool zoneSurvives;  // whose callbacks are checked: the side that stays
};

class TriggerTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// Switches its object's collider off as soon as something enters it, like a pickup.
class TestOneShot final : public Component {
    STIN_COMPONENT(TestOneShot)
    void onTriggerEnter(Collider&) override { getComponent<BoxCollider>()->setEnabled(false); }
};
STIN_REGISTER_COMPONENT(TestOneShot)

}  // namespace

// The parameter decides both how the overlap ends and whose record is read. A case that destroys
// one side must name the other as the survivor, or the test would read a recorder that is gone.
INSTANTIATE_TEST_SUITE_P(
    Endings, TriggerTest,
    ::testing::Values(TriggerCase{End::MoveOut, true, true}, TriggerCase{End::DestroyVisitor, true, true},
                      TriggerCase{End::DestroyZone, true, false}, TriggerCase{End::DeactivateVisitor, true, true},
                      TriggerCase{End::DeactivateZone, true, false},
                      TriggerCase{End::DisableVisitorCollider, true, true},
                      TriggerCase{End::DisableZoneCollider, true, false}, TriggerCase{End::ZoneBecomesSolid, true, true},
                      // A static collider moved through a static trigger: neither has a body, so nothing.
                      TriggerCase{End::MoveOut, false, true}));

// A kinematic visitor walks into a static trigger volume; then the overlap ends in one of several ways.
TEST_P(TriggerTest, trigger_enter_and_exit_come_exactly_once_each) {
    // The zone covers x from 4 to 6 and the visitor is 1 wide, so they meet when the visitor's
    // centre reaches 3.5, after about 35 moves of 0.1. After 50 moves it stands at 5, in the
    // middle of the zone.
    const TriggerCase& c = GetParam();
    GameObject* zone = box("Zone", {5, 1, 0}, {2, 2, 2});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    GameObject* visitor = box("Visitor", {0, 1, 0});
    if (c.visitorHasBody) visitor->addComponent<Rigidbody>()->setIsKinematic(true);
    auto* visitorLog = visitor->addComponent<ContactRecorder>();

    for (int i = 0; i < 50; ++i) {
        visitor->transform().translate({0.1f, 0, 0});
        steps(1);
    }
    switch (c.end) {
        case End::MoveOut:
            // Another 5 units take the visitor to x = 10, well past 6.5, where its trailing face
            // leaves the zone.
            for (int i = 0; i < 50; ++i) {
                visitor->transform().translate({0.1f, 0, 0});
                steps(1);
            }
            break;
        case End::DestroyVisitor: world.destroy(visitor); break;
        case End::DestroyZone: world.destroy(zone); break;
        case End::DeactivateVisitor: visitor->setActive(false); break;
        case End::DeactivateZone: zone->setActive(false); break;
        case End::DisableVisitorCollider: visitor->getComponent<BoxCollider>()->setEnabled(false); break;
        case End::DisableZoneCollider: zone->getComponent<BoxCollider>()->setEnabled(false); break;
        // Nobody moves here: the boxes still overlap, yet the trigger pair has to end with an
        // exit. The static zone, now solid, and the kinematic visitor are expected to report no
        // collision either.
        case End::ZoneBecomesSolid: zone->getComponent<BoxCollider>()->setIsTrigger(false); break;
    }
    // Leaves time for the exit to arrive, and for a wrong second enter or exit to show itself.
    steps(20);

    if (!c.visitorHasBody) {
        EXPECT_TRUE(zoneLog->entered.empty());
        EXPECT_TRUE(zoneLog->exited.empty());
        return;
    }
    // Picks the recorder whose object still exists, along with the name it should have heard.
    ContactRecorder* survivor = c.zoneSurvives ? zoneLog : visitorLog;
    const std::string other = c.zoneSurvives ? "Visitor" : "Zone";
    // Comparing with a list of one name checks the count and the name together.
    EXPECT_EQ(survivor->entered, std::vector<std::string>{other});
    EXPECT_EQ(survivor->exited, std::vector<std::string>{other});
    EXPECT_TRUE(survivor->collisions.empty()) << "a trigger never collides";
}

TEST_F(PhysicsTest, a_trigger_switched_off_in_its_enter_callback_owes_exits_only_to_those_who_heard_it) {
    // The pickup starts at x = 0.5, just where the visitor ends, and nothing moves: touching faces
    // are expected to count as an entry.
    GameObject* zone = box("Pickup", {1, 1, 0});
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    zone->addComponent<TestOneShot>();
    GameObject* visitor = box("Visitor", {0, 1, 0});
    visitor->addComponent<Rigidbody>()->setIsKinematic(true);
    auto* visitorLog = visitor->addComponent<ContactRecorder>();
    steps(10);
    EXPECT_EQ(zoneLog->entered.size(), 1u);
    EXPECT_EQ(zoneLog->exited.size(), 1u);
    // The pickup's collider goes off while the enter is still being reported, so the visitor may
    // or may not have heard of it. Either is accepted, as long as its exits match its enters: one
    // and one, or none and none.
    EXPECT_LE(visitorLog->entered.size(), 1u);
    EXPECT_EQ(visitorLog->exited.size(), visitorLog->entered.size());
}

// The tip reaches x = 1.6 and the post begins at 2.9, so they meet after a walk of 1.3, or 26
// moves of 0.05. After all 30 moves the hero's own box ends at 2.0, still short of the post, so
// what the hero hears can only come from the tip.
TEST_F(PhysicsTest, a_trigger_on_a_body_reports_to_the_body_object_and_ignores_its_own_body) {
    // A hero-like body with a trigger on a child (a weapon tip), walking into a static post.
    GameObject* hero = box("Hero", {0, 1, 0});
    hero->addComponent<Rigidbody>()->setIsKinematic(true);
    auto* heroLog = hero->addComponent<ContactRecorder>();
    GameObject* tip = world.createObject("swordTip", &hero->transform());
    tip->transform().setLocalPosition({1.5f, 0, 0});
    auto* tipCollider = tip->addComponent<BoxCollider>();
    tipCollider->setIsTrigger(true);
    tipCollider->setSize({0.2f, 0.2f, 0.2f});
    auto* tipLog = tip->addComponent<ContactRecorder>();
    GameObject* post = box("Post", {3, 1, 0}, {0.2f, 2, 0.2f});
    auto* postLog = post->addComponent<ContactRecorder>();

    steps(3);
    EXPECT_TRUE(heroLog->entered.empty()) << "the tip does not touch its own body";
    // The tip has no Rigidbody of its own and finds the one on its parent.
    EXPECT_EQ(tipCollider->attachedRigidbody(), hero->getComponent<Rigidbody>());
    for (int i = 0; i < 30; ++i) {
        hero->transform().translate({0.05f, 0, 0});
        steps(1);
    }
    EXPECT_EQ(tipLog->entered, std::vector<std::string>{"Post"});
    EXPECT_EQ(heroLog->entered, std::vector<std::string>{"Post"});
    // The post is told the name of the object that holds the collider, not that of the body it
    // belongs to.
    EXPECT_EQ(postLog->entered, std::vector<std::string>{"swordTip"});
}

// The cart has no collider itself; its body takes its shape from the two children. The wheel's
// underside lies 0.5 + 0.1 = 0.6 below the cart, so at rest the cart stands at 0.6, the wheel at
// 0.1 and the mast at 1.6.
TEST_F(PhysicsTest, a_child_collider_joins_its_parents_body_and_reports_to_both_objects) {
    floor();
    GameObject* cart = world.createObject("Cart");
    cart->transform().setPosition({0, 3, 0});
    Rigidbody* rb = cart->addComponent<Rigidbody>();
    auto* cartLog = cart->addComponent<ContactRecorder>();
    GameObject* wheel = world.createObject("Wheel", &cart->transform());
    wheel->transform().setLocalPosition({0, -0.5f, 0});
    wheel->addComponent<BoxCollider>()->setSize({2, 0.2f, 2});
    auto* wheelLog = wheel->addComponent<ContactRecorder>();
    GameObject* mast = world.createObject("Mast", &cart->transform());
    mast->transform().setLocalPosition({0, 1, 0});
    mast->addComponent<BoxCollider>()->setSize({0.2f, 2, 0.2f});

    steps(100);
    // The wheel is the lowest part of one body: it rests on the floor, the mast stands above it.
    EXPECT_NEAR(wheel->transform().position().y, 0.1f, 0.02f);
    EXPECT_NEAR(mast->transform().position().y, 1.6f, 0.02f);
    EXPECT_NEAR(cart->transform().position().y, 0.6f, 0.02f);
    EXPECT_EQ(wheel->getComponent<BoxCollider>()->attachedRigidbody(), rb);
    // These asserts guard the reads of the first collision below.
    ASSERT_FALSE(wheelLog->collisions.empty());
    ASSERT_FALSE(cartLog->collisions.empty());
    EXPECT_EQ(wheelLog->collisions[0].gameObject().name(), "Floor");
    // In the wheel's record, this side of the contact must be the wheel's own collider.
    EXPECT_EQ(wheelLog->collisions[0].contacts[0].thisCollider, wheel->getComponent<BoxCollider>());
    EXPECT_EQ(cartLog->collisions[0].gameObject().name(), "Floor");
    // The centre of mass lies between the two by volume: 0.8 m^3 at -0.5, 0.08 m^3 at +1.
    EXPECT_NEAR(rb->centerOfMass().y, (0.8f * -0.5f + 0.08f * 1.0f) / 0.88f, 1e-4f);
}

TEST_F(PhysicsTest, a_collider_moved_under_a_body_by_code_joins_it) {
    Rigidbody* cart = body("Cart", {0, 5, 0});
    cart->setUseGravity(false);
    GameObject* crate = box("Crate", {3, 5, 0});
    // Lets the crate exist as a collider without a body first, so the test covers one that changes
    // over and not one created under the body.
    steps(1);
    crate->transform().setParent(&cart->transform());
    cart->setVelocity({0, 0, 2});
    // 50 steps of 0.02 s are one second, so at 2 units per second the cart and its crate should
    // end at z = 2.
    steps(50);
    EXPECT_EQ(crate->getComponent<BoxCollider>()->attachedRigidbody(), cart);
    EXPECT_NEAR(crate->transform().position().z, 2.0f, 1e-3f);
    RaycastHit hit;
    // The transform alone could follow its parent, so a ray shows that the collision shape went
    // along. At x = 3 it passes clear of the cart, which ends at 0.5.
    ASSERT_TRUE(Physics::raycast({3, 10, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Crate");
    EXPECT_EQ(hit.rigidbody(), cart);
}

struct LayerCase {
    // The crate's layer: 8 belongs to the pair that is switched off, while 0 is the control that
    // must still touch and trigger.
    int layer;
    bool collides;
};

class LayerTableTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

INSTANTIATE_TEST_SUITE_P(Layers, LayerTableTest, ::testing::Values(LayerCase{8, false}, LayerCase{0, true}));

// Layers 8 and 9 switched off, the floor and a trigger on layer 9.
TEST_P(LayerTableTest, a_pair_of_layers_switched_off_neither_touches_nor_triggers) {
    Physics::ignoreLayerCollision(8, 9);
    // Asked with the layers the other way round, to show that their order does not matter.
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(9, 8));
    GameObject* ground = floor();
    ground->setLayer(9);
    auto* groundLog = ground->addComponent<ContactRecorder>();
    GameObject* zone = box("Zone", {0, 3, 0}, {2, 1, 2});
    zone->setLayer(9);
    zone->getComponent<BoxCollider>()->setIsTrigger(true);
    auto* zoneLog = zone->addComponent<ContactRecorder>();
    // Falls from y = 5 through the zone, which spans 2.5 to 3.5, towards the floor's top at 0. One
    // fall thus tries both the trigger and the solid contact.
    Rigidbody* crate = body("Crate", {0, 5, 0});
    crate->gameObject().setLayer(GetParam().layer);

    steps(100);
    EXPECT_EQ(!zoneLog->entered.empty(), GetParam().collides);
    EXPECT_EQ(!groundLog->collisions.empty(), GetParam().collides);
    // A unit crate on the floor has its centre at 0.5; with the pair off it has to be far below
    // the floor by now.
    if (GetParam().collides)
        EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    else
        EXPECT_LT(crate->transform().position().y, -5.0f);
}

TEST_F(PhysicsTest, switching_a_layer_pair_off_drops_a_box_already_asleep_on_the_floor) {
    floor()->setLayer(9);
    Rigidbody* crate = body("Crate", {0, 0.5f, 0});
    crate->gameObject().setLayer(8);
    steps(150);
    // Without a sleeping crate the drop below would not prove that a change of the table reaches
    // bodies at rest.
    ASSERT_TRUE(crate->isSleeping());
    Physics::ignoreLayerCollision(8, 9);
    steps(50);
    EXPECT_LT(crate->transform().position().y, -1.0f);
    // The third argument turns the pair on again, after which the crate, set above the floor, must
    // land as before.
    Physics::ignoreLayerCollision(8, 9, false);
    crate->transform().setPosition({0, 2, 0});
    steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, moving_an_object_to_another_layer_applies_the_table_at_once) {
    Physics::ignoreLayerCollision(8, 9);
    floor()->setLayer(9);
    Rigidbody* crate = body("Crate", {0, 0.5f, 0});
    // The crate first rests on the floor with its starting layer, so the change has to end a
    // contact that already exists. Unlike the test above, the table stays as it is and only the
    // object's layer changes.
    steps(20);
    crate->gameObject().setLayer(8);
    steps(50);
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

// A camera's small sphere deep in a water volume comes straight up out of it, slowly or in one jump: the
// exit comes in the step it is out, not when the broadphase gets round to the pair.
TEST_F(PhysicsTest, a_sphere_leaving_a_large_trigger_straight_up_exits_in_the_step_it_is_out) {
    // The water's top is at y = 2.6 and the eye starts at 1 with a radius of 0.2. Steps of 0.1
    // bring it out gradually, while a step of 3 puts it at 4 in a single move.
    for (const float stepUp : {0.1f, 3.0f}) {
        SCOPED_TRACE(stepUp);
        GameObject* water = box("Water", {0, 1.3f, 0}, {9.5f, 2.6f, 11.25f});
        water->getComponent<BoxCollider>()->setIsTrigger(true);
        GameObject* eye = world.createObject("Eye");
        eye->transform().setPosition({0, 1, 2});
        auto* sphere = eye->addComponent<SphereCollider>();
        sphere->setRadius(0.2f);
        sphere->setIsTrigger(true);
        eye->addComponent<Rigidbody>()->setIsKinematic(true);
        auto* log = eye->addComponent<ContactRecorder>();
        steps(10);
        ASSERT_EQ(log->entered, std::vector<std::string>{"Water"});
        // Runs until the sphere's lowest point is at least 0.05 above the surface, a margin that
        // keeps the test off the exact moment of touching. The check at the top looks at the
        // position before the next move, where no exit may have come yet.
        while (eye->transform().position().y - 0.2f < 2.6f + 0.05f) {
            EXPECT_TRUE(log->exited.empty()) << "still in at " << eye->transform().position().y;
            eye->transform().translate({0, stepUp, 0});
            steps(1);
        }
        // No further step is granted: the exit must have come in the same step as the last move.
        EXPECT_EQ(log->exited, std::vector<std::string>{"Water"}) << "out at " << eye->transform().position().y;
        // Clears the scene, so the second speed starts with a volume and an eye of its own.
        world.destroy(water);
        world.destroy(eye);
        steps(1);
    }
}

}  // namespace stin::test

namespace stin::test {

// Visitors that stand still in a zone keep their pairs without being tested again; when one of them
// leaves, in any way, only it exits, and the others exit in their turn when they walk out.
TEST_F(PhysicsTest, one_visitor_leaving_a_zone_among_standing_ones_ends_only_its_own_pair) {
    enum class Leave { WalkOut, Destroyed, ColliderOff, Deactivated };
    for (const Leave leave : {Leave::WalkOut, Leave::Destroyed, Leave::ColliderOff, Leave::Deactivated}) {
        SCOPED_TRACE(static_cast<int>(leave));
        GameObject* zone = box("Zone", {0, 1, 0}, {10, 2, 2});
        zone->getComponent<BoxCollider>()->setIsTrigger(true);
        auto* log = zone->addComponent<ContactRecorder>();
        std::vector<GameObject*> visitors;
        for (int i = 0; i < 3; ++i) {
            // Places the three at x = -3, 0 and 3, all inside a zone that reaches from -5 to 5.
            const Vector3 at{-3.0f + 3.0f * static_cast<float>(i), 1, 0};
            GameObject* v = box("Visitor " + std::to_string(i), at, {0.5f, 0.5f, 0.5f});
            v->addComponent<Rigidbody>()->setIsKinematic(true);
            visitors.push_back(v);
        }
        steps(10);
        ASSERT_EQ(log->entered.size(), 3u);
        // The middle one leaves, with a standing visitor on either side.
        GameObject* leaver = visitors[1];
        switch (leave) {
            // The zone is only 1 deep to each side in z, so a move of 5 takes the visitor right
            // out.
            case Leave::WalkOut: leaver->transform().translate({0, 0, 5}); break;
            case Leave::Destroyed: world.destroy(leaver); break;
            case Leave::ColliderOff: leaver->getComponent<BoxCollider>()->setEnabled(false); break;
            case Leave::Deactivated: leaver->setActive(false); break;
        }
        steps(1);
        EXPECT_EQ(log->exited, std::vector<std::string>{"Visitor 1"});
        // Time for a wrong exit of the standing visitors to turn up.
        steps(10);
        EXPECT_EQ(log->exited.size(), 1u) << "the standing visitors are still inside";
        // They leave in reverse order with a step after each, so the expected list also shows that
        // an exit belongs to the one who just moved.
        for (GameObject* v : {visitors[2], visitors[0]}) {
            v->transform().translate({0, 0, 5});
            steps(1);
        }
        EXPECT_EQ(log->exited, (std::vector<std::string>{"Visitor 1", "Visitor 2", "Visitor 0"}));
        EXPECT_EQ(log->entered.size(), 3u);
        // In the Destroyed case the leaver is already gone and its pointer must not be used again.
        for (GameObject* v : visitors)
            if (leave != Leave::Destroyed || v != leaver) world.destroy(v);
        world.destroy(zone);
        steps(1);
    }
}

}  // namespace stin::test
