/*
 * Checks how Camera maps between world, viewport and screen coordinates, and which camera counts
 * as the main one. The fixture makes cameras in an engine world, and the tests query them directly
 * without running a frame. Viewport coordinates run from 0 to 1 and screen coordinates are in
 * pixels; both carry the distance in front of the camera in z.
 */
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineRig.h"

using namespace stin;

namespace {

struct CameraFixture : test::EngineFixture {
    Camera* camera(const char* name, const char* tag = "Untagged") {
        GameObject* o = world.createObject(name);
        o->setTag(tag);
        return o->addComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraFixture, projections_map_the_view_onto_the_nominal_screen) {
    ASSERT_EQ(Screen::width(), 1280);
    ASSERT_EQ(Screen::height(), 720);
    Camera* c = camera("Cam");
    c->transform().setPosition({1, 2, 3});

    Vector3 centre = c->worldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f) << "z is the distance in front of the camera";

    // The top edge of a 60° view at 10 m is 10 × tan 30° up; right is +x, up is +y (bottom-left origin).
    const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
    // Half the view's height at 10 m is 5.77 m and half its width is 16/9 of that, 10.26 m, so
    // this point is the top right corner.
    Vector3 v = c->worldToViewportPoint({1 + top * 16.0f / 9.0f, 2 + top, 13});
    EXPECT_NEAR(v.x, 1.0f, 1e-4f);
    EXPECT_NEAR(v.y, 1.0f, 1e-4f);

    EXPECT_LT(c->worldToViewportPoint({1, 2, -5}).z, 0.0f) << "behind the camera";

    // Goes to the world and back, so the two conversions must be inverses of each other, depth
    // included.
    Vector3 back = c->viewportToWorldPoint({0.25f, 0.75f, 7.0f});
    Vector3 again = c->worldToViewportPoint(back);
    EXPECT_NEAR(again.x, 0.25f, 1e-4f);
    EXPECT_NEAR(again.y, 0.75f, 1e-4f);
    EXPECT_NEAR(again.z, 7.0f, 1e-4f);
}

TEST_F(CameraFixture, a_turned_camera_with_a_viewport_rectangle) {
    Camera* c = camera("Cam");
    c->transform().setEulerAngles({0, 90, 0});  // looking along +x
    c->viewportPosition = {0.5f, 0.0f};
    c->viewportSize = {0.5f, 0.5f};
    // A point straight ahead lands in the middle of the camera's rectangle: (0.5 + 0.25) * 1280 =
    // 960 and 0.25 * 720 = 180.
    Vector3 s = c->worldToScreenPoint({10, 0, 0});
    EXPECT_NEAR(s.x, 960.0f, 1e-3f);
    EXPECT_NEAR(s.y, 180.0f, 1e-3f);
    Vector3 leftOfView = c->worldToViewportPoint({10, 0, 1});
    // 0.5 is the middle of the camera's own rectangle, not of the screen, where the middle would
    // be 0.75.
    EXPECT_LT(leftOfView.x, 0.5f) << "+z lies to the left when looking along +x";
}

TEST_F(CameraFixture, the_main_camera_is_the_first_enabled_one_tagged_MainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    camera("Other");
    Camera* first = camera("First", "MainCamera");
    Camera* second = camera("Second", "MainCamera");
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), first) << "creation order, not the order of enabling";
    first->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), second);
    // The first camera's object is still inactive, so no candidate remains.
    world.destroyImmediate(&second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}
