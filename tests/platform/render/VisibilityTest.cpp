/*
 * Checks when Renderer::isVisible says yes, and how fresh that answer is. The fixture owns an
 * engine with one main camera; tests place unit boxes, run a frame and then ask. Visibility is
 * settled at the end of a frame, so a change shows only after the next one, except for a renderer
 * that is asked about for the first time. Bounds, by contrast, are read straight from the current
 * transforms.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

using namespace stin;

namespace {

struct VisibilityFixture : ::testing::Test {
    Engine engine{EngineOptions{}};
    // Refers into the engine, so it must be declared after it: members are initialised in order of
    // declaration.
    World& world = engine.world();
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        camera = cam->addComponent<Camera>();
        camera->farClipPlane = 100.0f;
    }

    MeshRenderer* box(const Vector3& at, int layer = 0) {
        GameObject* o = world.createObject("Box");
        o->transform().setPosition(at);
        o->setLayer(layer);
        o->addComponent<MeshFilter>()->setBuiltin("Box");
        return o->addComponent<MeshRenderer>();
    }
};

}  // namespace

TEST_F(VisibilityFixture, a_renderer_is_seen_only_inside_some_enabled_cameras_view) {
    struct Case {
        const char* what;
        Vector3 at;
        bool seen;
    };
    // Unit boxes reach 0.5 m from their centres, which decides the close cases. At x = 6.2 the
    // near side is at 5.7, just inside the view; at z = -0.25 the front is at 0.25, ahead of the
    // camera but still short of the near plane.
    const Case cases[] = {
        {"in front", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"far to the side", {60, 0, 10}, false},
        {"beyond the far plane", {0, 0, 120}, false},
        {"poking into the view from the side", {6.2f, 0, 10}, true},  // the view's edge is at 5.77 m
        {"around the camera, reaching through the near plane", {0, 0, 0.1f}, true},
        {"just behind the near plane", {0, 0, -0.25f}, false},
    };
    std::vector<MeshRenderer*> rs;
    for (const Case& c : cases) rs.push_back(box(c.at));
    world.frame(1.0 / 60);
    for (std::size_t i = 0; i < rs.size(); ++i) EXPECT_EQ(rs[i]->isVisible(), cases[i].seen) << cases[i].what;
}

// Both boxes stand in the same place, so the layer alone makes the difference.
TEST_F(VisibilityFixture, visibility_follows_cameras_masks_and_enabled_flags) {
    MeshRenderer* ahead = box({0, 0, 10});
    MeshRenderer* onLayer9 = box({0, 0, 10}, 9);
    camera->cullingMask = ~LayerMask::of(9);
    world.frame(1.0 / 60);
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(onLayer9->isVisible()) << "the camera does not draw layer 9";

    camera->setEnabled(false);
    world.frame(1.0 / 60);
    EXPECT_FALSE(ahead->isVisible()) << "no enabled camera sees anything";

    // A second camera looking the other way sees what is behind the first.
    GameObject* back = world.createObject("Back Camera");
    // Half a turn about y makes this camera look along -z. The first one is still disabled, so the
    // box ahead stays unseen.
    back->transform().setEulerAngles({0, 180, 0});
    back->addComponent<Camera>();
    MeshRenderer* behind = box({0, 0, -10});
    world.frame(1.0 / 60);
    EXPECT_TRUE(behind->isVisible());
    EXPECT_FALSE(ahead->isVisible());
}

// The assertion after the first frame shows the box can be seen, so the later answers are due to
// the switches.
TEST_F(VisibilityFixture, a_disabled_renderer_or_inactive_object_is_not_seen) {
    MeshRenderer* r = box({0, 0, 10});
    world.frame(1.0 / 60);
    ASSERT_TRUE(r->isVisible());
    r->setEnabled(false);
    world.frame(1.0 / 60);
    EXPECT_FALSE(r->isVisible());
    r->setEnabled(true);
    r->gameObject().setActive(false);
    world.frame(1.0 / 60);
    EXPECT_FALSE(r->isVisible());
}

TEST_F(VisibilityFixture, bounds_follow_the_objects_scale_rotation_and_parents) {
    MeshRenderer* r = box({0, 0, 0});
    GameObject* parent = world.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    // Passing false keeps the local values instead of the world placement, so the parent's scale
    // applies to the box.
    r->transform().setParent(&parent->transform(), false);
    r->transform().setLocalPosition({1, 0, 0});
    r->transform().setLocalEulerAngles({0, 45, 0});
    Bounds b = r->bounds();
    // The local offset of 1 is doubled by the parent's scale: 10 + 2 * 1 = 12.
    EXPECT_NEAR(b.center.x, 12.0f, 1e-4f);
    // A unit box turned 45° about y and scaled 2: sqrt(2) half-width along x and z, 1 along y.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, std::sqrt(2.0f), 1e-4f);
}

// The two boxes swap places, so a stale answer and a fresh one differ for both of them.
TEST_F(VisibilityFixture, the_first_question_is_answered_at_once_and_later_ones_as_of_the_last_frames_end) {
    MeshRenderer* r = box({0, 0, 10});
    MeshRenderer* behind = box({0, 0, -10});
    world.frame(1.0 / 60);
    EXPECT_TRUE(r->isVisible()) << "asked for the first time";
    EXPECT_FALSE(behind->isVisible());
    r->transform().setPosition({0, 0, -10});
    behind->transform().setPosition({0, 0, 10});
    // Both have moved, but no frame has run since, so the earlier answers stand.
    EXPECT_TRUE(r->isVisible()) << "as the last frame ended";
    EXPECT_FALSE(behind->isVisible());
    world.frame(1.0 / 60);
    EXPECT_FALSE(r->isVisible());
    EXPECT_TRUE(behind->isVisible());

    // Switched off and on again, it is still looked at.
    r->setEnabled(false);
    // Moved back into view while disabled, so a later yes depends on the renderer being enabled
    // again and not on a further move.
    r->transform().setPosition({0, 0, 10});
    world.frame(1.0 / 60);
    EXPECT_FALSE(r->isVisible());
    r->setEnabled(true);
    // The answer after re-enabling is again the one settled by a frame, so one has to run first.
    world.frame(1.0 / 60);
    EXPECT_TRUE(r->isVisible());
}
