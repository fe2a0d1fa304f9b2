/*
 * Tests how far character joints and hinges let a body turn, and what a joint without a body
 * reports. A kinematic body holds one end while gravity or a given spin drives the other against
 * its limit. The tests read angles from the moving body's transform, some after it has settled and
 * some after each step to catch the peak. Tolerances of a few degrees allow for the give of a
 * simulated limit.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/HingeJoint.h"

namespace stin::test {

namespace {

struct SwingCase {
    Vector3 swingAxis;
    float swing1, swing2;
    // Falling is a turn about z, so the limit that counts depends on the swing axis. With the axis
    // along y, z is the one across, and swing 2 applies: limits 60 and 20 allow 20. With the axis
    // along z, swing 1 applies.
    float fall;  // how far the bone may fall, degrees
};

class JointFixture : public PhysicsTest {
protected:
    // A bone sticking out along +x from a fixed shoulder; gravity swings it down about the z axis.
    Rigidbody* bone(CharacterJoint*& joint) {
        Rigidbody* shoulder = body("Shoulder", {0, 5, 0}, {0.3f, 0.3f, 0.3f});
        shoulder->setIsKinematic(true);
        Rigidbody* arm = body("Arm", {0.6f, 5, 0}, {1, 0.2f, 0.2f});
        joint = arm->gameObject().addComponent<CharacterJoint>();
        joint->setConnectedBody(shoulder);
        // The arm is 1 long and centred at x = 0.6, so this anchor lies at (0.1, 5, 0), the point
        // the tests expect to stay put.
        joint->setAnchor({-0.5f, 0, 0});
        joint->setAxis({1, 0, 0});
        return arm;
    }
};

class ConeTwistTest : public JointFixture, public ::testing::WithParamInterface<SwingCase> {};

}  // namespace

// Swing 1 turns about the swing axis, swing 2 about the axis across both.
INSTANTIATE_TEST_SUITE_P(Limits, ConeTwistTest,
                         ::testing::Values(SwingCase{{0, 1, 0}, 60, 20, 20}, SwingCase{{0, 0, 1}, 20, 60, 20},
                                           SwingCase{{0, 1, 0}, 20, 60, 60}, SwingCase{{0, 1, 0}, 45, 45, 45}));

TEST_P(ConeTwistTest, a_falling_bone_stays_within_its_swing_limit) {
    const SwingCase& c = GetParam();
    CharacterJoint* joint;
    Rigidbody* arm = bone(joint);
    joint->setSwingAxis(c.swingAxis);
    joint->setSwingLimits(c.swing1, c.swing2);
    float maxFall = 0, maxGap = 0;
    for (int i = 0; i < 150; ++i) {
        // Single steps are needed to see the greatest fall and gap, which a look at the end alone
        // would miss.
        steps(1);
        maxFall = std::max(maxFall, Vector3::angle(arm->transform().right(), Vector3::right()));
        Vector3 end = arm->transform().transformPoint({-0.5f, 0, 0});
        maxGap = std::max(maxGap, Vector3::distance(end, {0.1f, 5, 0}));
    }
    EXPECT_LT(maxFall, c.fall + 5.0f) << "the first swing may overshoot a little";
    EXPECT_NEAR(Vector3::angle(arm->transform().right(), Vector3::right()), c.fall, 3.0f) << "it hangs at the limit";
    EXPECT_LT(maxGap, 0.05f) << "the bone stays on its shoulder";
}

TEST_F(JointFixture, a_ragdoll_bone_keeps_the_rest_pose_it_had_when_its_joint_was_made) {
    CharacterJoint* joint;
    Rigidbody* arm = bone(joint);
    joint->setSwingLimits(20, 20);
    arm->setIsKinematic(true);
    // The joint has to come into being in the straight pose, before the arm is turned.
    steps(2);
    // Animated far down while kinematic, then let go: the limit still counts from the first pose.
    arm->transform().rotateAround({0.1f, 5, 0}, {0, 0, 1}, -70);
    steps(2);
    arm->setIsKinematic(false);
    steps(100);
    // Had the limit been counted from the pose at 70 degrees, 20 more would let the arm hang
    // straight down at 90.
    EXPECT_NEAR(Vector3::angle(arm->transform().right(), Vector3::right()), 20, 3);
}

struct TwistCase {
    float spin;      // rad/s about the bone
    float expected;  // degrees of twist where it stops
};

class TwistTest : public JointFixture, public ::testing::WithParamInterface<TwistCase> {};

// A positive spin must stop at the upper limit of 50 and a negative one at the lower limit of -10;
// unequal limits would reveal a swapped sign.
INSTANTIATE_TEST_SUITE_P(Directions, TwistTest, ::testing::Values(TwistCase{3, 50}, TwistCase{-3, -10}));

TEST_P(TwistTest, twist_stops_at_the_low_or_high_limit) {
    CharacterJoint* joint;
    Rigidbody* arm = bone(joint);
    // Without gravity and drag, nothing but the limit is left to stop the twist.
    arm->setUseGravity(false);
    arm->setAngularDrag(0);
    joint->setTwistLimits(-10, 50);
    joint->setSwingLimits(5, 5);
    steps(1);
    arm->setAngularVelocity({GetParam().spin, 0, 0});
    // Multiplying both sides by the spin lets one comparison serve both directions: at -3, an
    // angle of -8 beats -5, since 24 is more than 15.
    float extreme = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        Quaternion q = arm->transform().rotation();
        // Gives the turn about x from the rotation's x and w parts; the tight swing limits keep
        // the other axes small.
        float angle = 2 * std::atan2(q.x, q.w) * Mathf::Rad2Deg;
        // The furthest it gets in the direction of the spin, before it comes back.
        if (angle * GetParam().spin > extreme * GetParam().spin) extreme = angle;
    }
    EXPECT_NEAR(extreme, GetParam().expected, 3.5f);
}

TEST_F(PhysicsTest, a_hinge_turns_about_its_axis_within_its_limits) {
    Rigidbody* frame = body("Frame", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
    frame->setIsKinematic(true);
    Rigidbody* door = body("Door", {0.6f, 5, 0}, {1, 0.2f, 0.2f});
    auto* hinge = door->gameObject().addComponent<HingeJoint>();
    hinge->setConnectedBody(frame);
    hinge->setAnchor({-0.5f, 0, 0});
    hinge->setAxis({0, 0, 1});
    hinge->setUseLimits(true);
    hinge->setLimits(-30, 30);
    // Three seconds, for the door to fall and settle at its limit.
    steps(150);
    EXPECT_NEAR(Vector3::angle(door->transform().right(), Vector3::right()), 30, 3);
    // Only the size is compared, so the test does not fix which way the hinge counts as positive.
    EXPECT_NEAR(std::fabs(hinge->angle()), 30, 3);
    EXPECT_GT(Vector3::dot(door->transform().forward(), Vector3::forward()), 0.999f) << "no turn off the axis";
}

TEST_F(PhysicsTest, a_joint_without_a_body_on_its_object_says_so_once) {
    Log::Capture capture;
    GameObject* o = box("Loose", {0, 0, 0});
    o->addComponent<HingeJoint>();
    // Several steps, so an error repeated at every step would push the count above one.
    steps(3);
    EXPECT_EQ(capture.count(Log::Level::Error), 1);
    EXPECT_TRUE(capture.contains("HingeJoint on \"Loose\": there is no Rigidbody on its object"));
}

}  // namespace stin::test
