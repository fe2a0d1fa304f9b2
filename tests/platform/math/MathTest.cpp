/*
 * Pins down the conventions of the math types with worked values: angles in degrees, +z as
 * forward, +y as up, and a positive yaw that turns forward toward +x. The first tests cover
 * building and reading rotations, the next the scalar and vector helpers. The last walks one
 * parent and child through a chain of moves, where each step starts from the pose the step before
 * left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"

namespace stin {
namespace {

void expectNear(const Vector3& want, const Vector3& got, float tol = 1e-4f) {
    EXPECT_NEAR(want.x, got.x, tol);
    EXPECT_NEAR(want.y, got.y, tol);
    EXPECT_NEAR(want.z, got.z, tol);
}

TEST(Euler, yaw_turns_forward_to_plus_x_and_pitch_looks_down) {
    expectNear({1, 0, 0}, Quaternion::euler(0, 90, 0) * Vector3::forward());
    expectNear({0, -1, 0}, Quaternion::euler(90, 0, 0) * Vector3::forward());
    expectNear({-1, 0, 0}, Quaternion::euler(0, 0, 90) * Vector3::up());
    // Roll first, then pitch, then yaw.
    Quaternion q = Quaternion::euler(30, 60, 45);
    Quaternion manual = Quaternion::angleAxis(60, Vector3::up()) * Quaternion::angleAxis(30, Vector3::right()) *
                        Quaternion::angleAxis(45, Vector3::forward());
    EXPECT_TRUE(q == manual);
}

TEST(Euler, read_back_lies_in_0_to_360_and_round_trips) {
    // Inputs outside the range come back as the same turn within it: a yaw of -90 reads 270, and
    // 450 reads 90.
    struct Case {
        Vector3 in, out;
    } cases[] = {{{0, -90, 0}, {0, 270, 0}}, {{-30, 0, 0}, {330, 0, 0}}, {{10, 20, 30}, {10, 20, 30}},
                 {{0, 450, 0}, {0, 90, 0}},   {{0, 0, -45}, {0, 0, 315}}};
    for (const Case& c : cases) {
        Vector3 e = Quaternion::euler(c.in).eulerAngles();
        expectNear(c.out, e, 1e-2f);
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
}

TEST(Helpers, angles_lerps_and_moves) {
    EXPECT_NEAR(90.0f, Vector3::angle({1, 0, 0}, {0, 0, 1}), 1e-4f);
    EXPECT_NEAR(180.0f, Vector3::angle({1, 0, 0}, {-1, 0, 0}), 1e-3f);
    // The cosine of this angle is about 1 - 3.8e-9, which a float rounds to 1, so an angle taken
    // from the arc cosine of a dot product would come out as 0.
    const float tiny = 0.005f * Mathf::Deg2Rad;
    EXPECT_NEAR(0.005f, Vector3::angle({1, 0, 0}, {std::cos(tiny), 0, std::sin(tiny)}), 1e-4f) << "not 0";
    EXPECT_NEAR(0.0f, Vector3::angle({0, 3, 0}, {0, 0.5f, 0}), 1e-6f) << "lengths do not matter";
    EXPECT_NEAR(-90.0f, Vector3::signedAngle({0, 0, 1}, {-1, 0, 0}, Vector3::up()), 1e-4f);
    EXPECT_NEAR(90.0f, Vector3::signedAngle({0, 0, 1}, {1, 0, 0}, Vector3::up()), 1e-4f);
    EXPECT_FLOAT_EQ(10.0f, Mathf::lerp(0, 10, 3.0f));
    EXPECT_FLOAT_EQ(0.0f, Mathf::lerp(0, 10, -1.0f));
    EXPECT_FLOAT_EQ(1.0f, Mathf::inverseLerp(0, 10, 20));
    // From 350 to 10 is +20 the short way, and a quarter of that is 5.
    EXPECT_NEAR(355.0f, Mathf::lerpAngle(350, 10, 0.25f), 1e-4f) << "the short way round";
    EXPECT_FLOAT_EQ(-20.0f, Mathf::deltaAngle(10, 350));
    EXPECT_FLOAT_EQ(3.0f, Mathf::moveTowards(2, 10, 1));
    expectNear({0, 0, 1}, Vector3::moveTowards({0, 0, 0}, {0, 0, 5}, 1));
    Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
    EXPECT_NEAR(10.0f, Quaternion::angle(a, Quaternion::rotateTowards(a, b, 10)), 1e-3f);
    expectNear({0.70710678f, 0, 0.70710678f}, Quaternion::slerp(a, b, 0.5f) * Vector3::forward());
    expectNear({0, 0, 1}, Quaternion::lookRotation({0, 0, 3}) * Vector3::forward());
    expectNear(Vector3(1, 2, 3).normalized(), Quaternion::lookRotation({1, 2, 3}) * Vector3::forward());
}

TEST(TransformMath, world_and_local_conversions_follow_the_parent_chain) {
    World w;
    GameObject* p = w.createObject("p");
    GameObject* c = w.createObject("c", &p->transform());
    Transform& pt = p->transform();
    Transform& ct = c->transform();
    pt.setPosition({10, 0, 0});
    pt.setEulerAngles({0, 90, 0});
    pt.setLocalScale({2, 2, 2});
    ct.setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0), then moved by
    // the parent's 10.
    expectNear({12, 0, 0}, ct.position());
    expectNear({1, 0, 0}, ct.forward());
    expectNear({0, 0, 1}, pt.inverseTransformPoint(ct.position()));
    ct.setPosition({10, 4, 0});
    // The offset from the parent is (0, 4, 0); the yaw leaves it alone and the scale of 2 halves
    // it.
    expectNear({0, 2, 0}, ct.localPosition());
    ct.translate({0, 0, 1});  // own forward, which is world +x
    // The step is one world unit: the parent's scale does not stretch it to 2.
    expectNear({11, 4, 0}, ct.position());
    ct.setParent(nullptr);
    // Unparenting keeps the world pose, so the parent's scale moves into the child's local scale.
    expectNear({11, 4, 0}, ct.position());
    expectNear({2, 2, 2}, ct.localScale());
    ct.rotateAround({0, 0, 0}, Vector3::up(), 90);
    expectNear({0, 4, -11}, ct.position());
    ct.lookAt({0, 4, 0});
    expectNear({0, 0, 1}, ct.forward());
}

}  // namespace
}  // namespace stin
