/*
 * Checks how Rigidbody turns gravity, drag, forces, blasts and contacts into motion, by building
 * small worlds and advancing them in fixed steps of 0.02 s. A test sets up bodies, adds forces or
 * moves transforms, calls steps, then reads velocities, positions or the contacts gathered by a
 * ContactRecorder. Added forces show in the velocity only after a step, so the order set up, step,
 * read matters. Expected numbers are worked out by hand from the step length. The drag, push and
 * blast tests run over tables whose rows hold both the inputs and the expected outcome.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/math/Mathf.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {

namespace {

// Adds a velocity change every fixed step, as the hero motor does.
class TestPusher final : public Component {
    STIN_COMPONENT(TestPusher)
    void fixedUpdate() override { getComponent<Rigidbody>()->addForce(push, ForceMode::VelocityChange); }
    // Speed gained per fixed step in m/s, whatever the body's mass. It is read anew in each
    // fixedUpdate, so setting it after addComponent is early enough for the first step.
    Vector3 push;
};
STIN_REGISTER_COMPONENT(TestPusher)

float tiltDegrees(const Transform& t) { return Vector3::angle(t.up(), Vector3::up()); }

}  // namespace

TEST_F(PhysicsTest, a_box_dropped_5_m_onto_the_playground_floor_lands_at_about_9_9_m_per_s_and_rests) {
    Json doc;
    const std::string file = Content::path("scenes/playground.json");
    ASSERT_TRUE(SceneLoader::readJson(file, doc).ok);
    // The level pieces only: the hero and the HUD need the whole engine around them.
    Json level = Json::array();
    // Objects that name a prefab are dropped from the document before loading, so what is loaded
    // still comes from the real playground file.
    for (const Json& o : doc["objects"])
        if (!o.contains("prefab")) level.push_back(o);
    doc["objects"] = level;
    ASSERT_TRUE(SceneLoader::loadObjects(world, doc, file).status.ok);
    Rigidbody* crate = body("Crate", {0, 5.5f, 20});  // its bottom 5 m above the floor's top
    auto* crateLog = crate->gameObject().addComponent<ContactRecorder>();
    auto* groundLog = world.find("Ground")->addComponent<ContactRecorder>();

    // Steps one at a time and stops at the first contact. The cap of 200 steps is 4 s, well beyond
    // the fall of about 1 s, so a missed contact ends in a failed assertion and not an endless
    // loop.
    for (int i = 0; i < 200 && crateLog->collisions.empty(); ++i) steps(1);
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    const Collision& hit = crateLog->collisions[0];
    EXPECT_EQ(hit.gameObject().name(), "Ground");
    // The ground has a collider but no Rigidbody, so the other body is null while the other object
    // is still named.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The other's velocity minus the crate's: the floor comes up at the crate (within 1 %).
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 5), 0.099f);
    EXPECT_NEAR(hit.relativeVelocity.x, 0, 1e-4f);
    EXPECT_GT(hit.impulse.y, 0);
    ASSERT_FALSE(hit.contacts.empty());
    // From the crate's side the normals point up, out of the floor and towards the crate.
    for (const ContactPoint& p : hit.contacts) {
        EXPECT_GT(Vector3::dot(p.normal, Vector3::up()), 0.99f);
        EXPECT_NEAR(p.point.y, 0, 0.25f);
        EXPECT_EQ(p.otherCollider->gameObject().name(), "Ground");
    }
    // The floor hears the same contact from its side (besides the playground's own boxes).
    std::vector<Collision> withCrate;
    // The recorder on the ground also hears the level's own boxes, so the crate's contact is
    // picked out by name.
    for (const Collision& c : groundLog->collisions)
        if (c.gameObject().name() == "Crate") withCrate.push_back(c);
    ASSERT_EQ(withCrate.size(), 1u);
    EXPECT_EQ(withCrate[0].rigidbody, crate);
    // Both sides report the same contact with opposite signs: relative velocity is the other's
    // minus one's own, and the normal points at whichever side is listening.
    EXPECT_NEAR(withCrate[0].relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_LT(withCrate[0].contacts[0].normal.y, -0.99f);

    // Another 3 s to settle. A unit box at rest has its centre half its height, 0.5 m, above the
    // floor.
    steps(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(crate->velocity().magnitude(), 0.05f);
    EXPECT_EQ(crateLog->collisions.size(), 1u) << "a resting box does not land again";
}

// One row: the drag and gravity settings, how many steps to run, and the velocity expected at the
// end. The rows with drag run 250 steps because the gap to the settled speed shrinks by 0.87 a
// step and is negligible by then; without drag the speed just adds up, 50 * 0.7 = 35.
struct DragCase {
    float drag;
    bool gravity;
    int steps;
    Vector3 velocity;
};

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

// v <- (v + 0.7) * (1 - 6.5 * 0.02) each step settles where v = 0.7 * 0.87 / 0.13; gravity comes before
// drag the same way: 9.81 * 0.02 * 0.87 / 0.13 downward.
INSTANTIATE_TEST_SUITE_P(Steps, DragTest,
                         ::testing::Values(DragCase{6.5f, false, 250, {0.7f * 0.87f / 0.13f, 0, 0}},
                                           DragCase{0.0f, false, 50, {35.0f, 0, 0}},
                                           DragCase{0.0f, false, 100, {70.0f, 0, 0}},
                                           DragCase{6.5f, true, 250,
                                                    {0.7f * 0.87f / 0.13f, -0.1962f * 0.87f / 0.13f, 0}}));

// The body starts 100 m up so that the falling case, about 1.3 m/s for 5 s, meets nothing on its
// way.
TEST_P(DragTest, a_pushed_body_follows_the_drag_rule) {
    const DragCase& c = GetParam();
    Rigidbody* rb = body("Runner", {0, 100, 0});
    rb->setDrag(c.drag);
    rb->setUseGravity(c.gravity);
    rb->gameObject().addComponent<TestPusher>()->push = {0.7f, 0, 0};
    steps(c.steps);
    Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 0.01f * std::fabs(c.velocity.x));
    // The tolerance is 1 % of the expected value, which is zero when gravity is off, so a small
    // fixed amount is added.
    EXPECT_NEAR(v.y, c.velocity.y, 0.01f * std::fabs(c.velocity.y) + 1e-5f);
    EXPECT_NEAR(v.z, 0, 1e-5f);
    if (!c.gravity) {
        EXPECT_EQ(rb->transform().position().y, 100.0f) << "without gravity it stays level";
    }
}

// Whether the crate's rotation is frozen, and whether it is then expected to tip.
struct PushCase {
    bool freeze;
    bool tilts;
};

class KinematicPushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

INSTANTIATE_TEST_SUITE_P(Rotation, KinematicPushTest, ::testing::Values(PushCase{true, false}, PushCase{false, true}));

// The pusher's front face starts at x = -0.9 and the crate's near face is at -0.5, so they meet
// after about 10 of the 60 moves. The pusher spans heights 0.8 to 1.4 and the crate ends at 1.0,
// so the push lands on the top fifth. High friction on floor and crate makes the crate tip instead
// of just sliding.
TEST_P(KinematicPushTest, a_kinematic_body_moved_by_code_pushes_a_dynamic_one) {
    floor()->getComponent<BoxCollider>()->setFriction(1);
    Rigidbody* crate = body("Crate", {0, 0.5f, 0});
    crate->getComponent<BoxCollider>()->setFriction(1);
    crate->setFreezeRotation(GetParam().freeze);
    auto* log = crate->gameObject().addComponent<ContactRecorder>();
    // Lets the crate settle on the floor before the push begins.
    steps(5);
    // Pushing near the top tips a box over unless its rotation is frozen.
    Rigidbody* pusher = body("Pusher", {-1.4f, 1.1f, 0}, {1, 0.6f, 1});
    pusher->setIsKinematic(true);
    float maxTilt = 0;
    for (int i = 0; i < 60; ++i) {
        // 0.04 m per step of 0.02 s is a push at 2 m/s.
        pusher->transform().translate({0.04f, 0, 0});
        steps(1);
        // The peak is kept, not the final tilt, because the crate may have settled flat again by
        // the end.
        maxTilt = std::max(maxTilt, tiltDegrees(crate->transform()));
    }
    EXPECT_GT(crate->transform().position().x, 0.5f) << "the crate was pushed";
    EXPECT_NEAR(pusher->transform().position().x, -1.4f + 60 * 0.04f, 1e-4f) << "nothing pushes a kinematic body";
    if (GetParam().tilts)
        EXPECT_GT(maxTilt, 5.0f);
    else
        EXPECT_LT(maxTilt, 0.01f);
    bool pushed = false;
    // The log may also hold the floor's contact, so the pusher is looked for by name.
    for (const Collision& c : log->collisions) pushed |= c.gameObject().name() == "Pusher";
    EXPECT_TRUE(pushed) << "a kinematic body's contact is a collision";
}

// One row: where the body stands, how far the blast centre is lowered, and the resulting velocity.
struct BlastCase {
    Vector3 position;
    float upwardsModifier;
    Vector3 velocity;  // after one step, from an impulse of strength 10 on a body of mass 2
};

class BlastTest : public PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

INSTANTIATE_TEST_SUITE_P(Distances, BlastTest,
                         ::testing::Values(BlastCase{{1, 0, 0}, 0, {4, 0, 0}},
                                           BlastCase{{0, 0, -2.5f}, 0, {0, 0, -2.5f}},
                                           BlastCase{{0, 4, 0}, 0, {0, 1, 0}}, BlastCase{{6, 0, 0}, 0, {0, 0, 0}},
                                           BlastCase{{5, 0, 0}, 0, {0, 0, 0}},
                                           // Lowered by 2: from (0, -2, 0) toward (2, 0, 0), at 3 of 5 strength.
                                           BlastCase{{2, 0, 0}, 2, Vector3{1, 1, 0}.normalized() * 3}));

// An impulse of 10 on 2 kg gives 5 m/s at the centre, fading in a straight line to 0 at the radius
// of 5: at 1 m it is 5 * 4/5 = 4. In the lowered case the direction is taken from the lowered
// centre, but the fading uses the distance to the true one, 2 m, which gives 5 * 3/5 = 3.
TEST_P(BlastTest, a_blast_pushes_away_from_its_centre_and_fades_to_nothing_at_its_radius) {
    const BlastCase& c = GetParam();
    Rigidbody* rb = world.createObject("Barrel")->addComponent<Rigidbody>();
    rb->transform().setPosition(c.position);
    rb->setMass(2);
    rb->setUseGravity(false);
    rb->addExplosionForce(10, Vector3::zero(), 5, c.upwardsModifier, ForceMode::Impulse);
    steps(1);
    Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocity.z, 1e-4f);
}

// With no mode given, the blast is a force: 100 * 2/5 * 0.02 / 2 = 0.4 m/s for the near body and
// 100 * 0.02 / 2 = 1 m/s for the far one. Lowering the far blast's centre by 3 changes nothing, as
// the body is straight above it either way.
TEST_F(PhysicsTest, a_blast_as_a_force_acts_for_one_step_and_without_a_radius_at_full_strength_anywhere) {
    Rigidbody* near = world.createObject("Near")->addComponent<Rigidbody>();
    near->transform().setPosition({0, 0, 3});
    Rigidbody* far = world.createObject("Far")->addComponent<Rigidbody>();
    far->transform().setPosition({0, 30, 0});
    for (Rigidbody* rb : {near, far}) {
        rb->setMass(2);
        rb->setUseGravity(false);
    }
    // 100 at 2/5 strength for 0.02 s on 2 kg; the one far up takes all 100, as the radius is 0.
    near->addExplosionForce(100, Vector3::zero(), 5);
    far->addExplosionForce(100, Vector3::zero(), 0, 3);
    // The second step shows that the force is spent after the first; otherwise the near body would
    // reach 0.8.
    steps(2);
    EXPECT_NEAR(near->velocity().z, 0.4f, 1e-5f);
    EXPECT_NEAR(near->velocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(far->velocity().y, 1.0f, 1e-5f);
    // A body the code moves is not thrown.
    near->setIsKinematic(true);
    near->addExplosionForce(100, Vector3::zero(), 5);
    steps(1);
    // Turning kinematic also ends the 0.4 m/s the body still had.
    EXPECT_EQ(near->velocity(), Vector3::zero());
}

// Force and Impulse are divided by the mass, Acceleration and VelocityChange are not. Along z two
// modes add up: 2 / 4 + 0.25 = 0.75.
TEST_F(PhysicsTest, forces_added_in_a_step_apply_in_that_step_by_their_mode) {
    Rigidbody* rb = world.createObject("Body")->addComponent<Rigidbody>();
    rb->setMass(4);
    rb->setUseGravity(false);
    rb->addForce({8, 0, 0});                                 // 8 N for 0.02 s on 4 kg
    rb->addForce({0, 1, 0}, ForceMode::Acceleration);        // 1 m/s^2 for 0.02 s
    rb->addForce({0, 0, 2}, ForceMode::Impulse);             // 2 N s on 4 kg
    rb->addForce({0, 0, 0.25f}, ForceMode::VelocityChange);  // at once
    EXPECT_EQ(rb->velocity(), Vector3::zero()) << "forces wait for the step";
    steps(1);
    EXPECT_NEAR(rb->velocity().x, 0.04f, 1e-6f);
    EXPECT_NEAR(rb->velocity().y, 0.02f, 1e-6f);
    EXPECT_NEAR(rb->velocity().z, 0.75f, 1e-6f);
    // With gravity off and no drag, the velocity must stay as it is; a force applied twice would
    // give 1.5.
    steps(1);
    EXPECT_NEAR(rb->velocity().z, 0.75f, 1e-6f) << "forces last one step";
}

// The step after the move starts from the new place with the old velocity, so x becomes 5 + 1 *
// 0.02 = 5.02 while z stays at 5.
TEST_F(PhysicsTest, moving_a_dynamic_body_by_code_puts_it_there_and_keeps_its_velocity) {
    Rigidbody* rb = body("Arrow", {0, 10, 0});
    rb->setUseGravity(false);
    rb->setVelocity({1, 0, 0});
    steps(1);
    rb->transform().setPosition({5, 10, 5});
    steps(1);
    EXPECT_NEAR(rb->transform().position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

// Each of the four refused calls logs one error and leaves the old value, so mass and drag end at
// their defaults of 1 and 0. The capture must exist before the calls to see their lines.
TEST_F(PhysicsTest, bad_body_numbers_are_refused_with_one_line) {
    Log::Capture capture;
    Rigidbody* rb = body("Crate", {0, 0, 0});
    rb->setMass(0);
    rb->setDrag(-1);
    rb->setMass(std::nanf(""));
    // Heavier than this, the ground's contacts no longer hold the body.
    rb->setMass(1e30f);
    EXPECT_EQ(capture.count(Log::Level::Error), 4);
    EXPECT_TRUE(capture.contains("Rigidbody on \"Crate\": mass must be a number from 0.001 to 1e+06"));
    EXPECT_TRUE(capture.contains("drag must be a number 0 or more, not -1"));
    EXPECT_EQ(rb->mass(), 1.0f);
    EXPECT_EQ(rb->drag(), 0.0f);
}

}  // namespace stin::test
