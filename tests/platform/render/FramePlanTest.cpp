/*
 * Checks what FramePlan decides to draw: the opaque and transparent lists of each camera, the
 * shadow casters, and the batches that group them. The fixture sets up a camera and a sun, tests
 * add renderers, and build turns the current world into lists that the tests search. Culling and
 * batching can thus be checked from the plan's data alone. One plan is built repeatedly, so
 * anything left over from an earlier build would show up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineRig.h"

using namespace stin;

namespace {

// A camera at the origin looking along +z (60° high, 16:9: at 10 m the view reaches 10.26 m to each
// side and 5.77 m up) under a sun shining straight down.
struct FramePlanFixture : test::EngineFixture {
    FramePlan plan;

    void SetUp() override {
        GameObject* cam = world.createObject("Main Camera");
        cam->setTag("MainCamera");
        cam->addComponent<Camera>();
        GameObject* sun = world.createObject("Sun");
        // Turning 90° about x points the light's forward axis, +z, straight down.
        sun->transform().setEulerAngles({90, 0, 0});
        sun->addComponent<Light>();
    }

    MeshRenderer* add(const std::string& name, const Vector3& at, const char* mesh = "Box") {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<MeshFilter>()->setBuiltin(mesh);
        return o->addComponent<MeshRenderer>();
    }

    // Compares addresses only and never looks into the renderer, so it can also be asked about one
    // that has been destroyed.
    static bool holds(const std::vector<DrawItem>& items, const Renderer* r) {
        return std::any_of(items.begin(), items.end(), [&](const DrawItem& i) { return i.renderer == r; });
    }
};

}  // namespace

// Being seen and casting a shadow are decided separately: a box high above is not seen but its
// shadow falls into the view, while a box 200 m away is seen but casts none.
TEST_F(FramePlanFixture, only_casters_whose_shadow_can_fall_into_the_view_are_drawn_into_the_shadow_map) {
    struct Case {
        const char* what;
        Vector3 at;
        bool seen, casts;
    };
    // The shadow map's texels are 0.1 m here; the box 0.25 m outside the view's side still counts.
    const Case cases[] = {
        {"in the view", {0, 0, 10}, true, true},
        {"high above the view, over a spot in it", {0, 30, 10}, false, true},
        {"beside the view, closer to its edge than the filtered lookups reach", {11.45f, 0, 10}, false, true},
        {"behind the camera, its shadow behind it too", {0, 0, -10}, false, false},
        {"beside the view, its shadow beside it too", {30, 0, 10}, false, false},
        {"in the view but far beyond the reach of shadows", {0, 0, 200}, true, false},
    };
    // Kept in the order of the cases, so that index i means the same box in both; rs[4] further
    // down is the one 30 m to the side.
    std::vector<MeshRenderer*> rs;
    for (const Case& c : cases) rs.push_back(add(c.what, c.at));
    frame();
    plan.build();
    ASSERT_TRUE(plan.shadow.enabled);
    for (std::size_t i = 0; i < rs.size(); ++i) {
        EXPECT_EQ(holds(plan.cameras[0].opaque, rs[i]), cases[i].seen) << cases[i].what;
        EXPECT_EQ(holds(plan.shadow.casters, rs[i]), cases[i].casts) << cases[i].what;
    }

    // A low sun from +x throws the shadow of the box beside the view across it.
    Light::sun()->transform().setEulerAngles({10, -90, 0});
    // The light now travels towards -x and drops 10°. From x = 30 the shadow has sunk about 3.5 m
    // when it reaches the view's side at 10.26, still inside the 5.77 m the view extends downward.
    // Build runs without a new frame, so it must read the light's present direction.
    plan.build();
    EXPECT_TRUE(holds(plan.shadow.casters, rs[4])) << "the low sun from +x";
}

TEST_F(FramePlanFixture, runs_of_one_mesh_and_surface_are_batched_whatever_their_colours_and_only_while_they_run) {
    // Near to far along the view: boxes of two colours, a double-sided box, a sphere.
    MeshRenderer* red = add("Red", {0, 0, 5});
    red->material().color = Color::red();
    MeshRenderer* green = add("Green", {0, 0, 6});
    green->material().color = Color::green();
    MeshRenderer* twoSided = add("TwoSided", {0, 0, 7});
    twoSided->material().doubleSided = true;
    MeshRenderer* ball = add("Ball", {0, 0, 8}, "Sphere");
    // Transparent ones far to near: box, sphere, box; the two boxes are not neighbours.
    for (float z : {20.0f, 19.0f, 18.0f}) {
        MeshRenderer* glass = add("Glass", {0, 0, z}, z == 19.0f ? "Sphere" : "Box");
        glass->material().blend = BlendMode::Transparent;
    }
    frame();
    plan.build();
    ASSERT_EQ(plan.cameras.size(), 1u);
    const CameraPass& pass = plan.cameras[0];
    ASSERT_EQ(pass.opaque.size(), 4u);
    // Finds the batch whose range, first up to first + count, covers the renderer's place in the
    // opaque list. It gives null if there is none, and its pointers lead into the current plan, so
    // they are for use before the next build.
    auto batchOf = [&](const Renderer* r) {
        for (const DrawBatch& b : pass.opaqueBatches)
            for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
                if (pass.opaque[i].renderer == r) return &b;
        return static_cast<const DrawBatch*>(nullptr);
    };
    EXPECT_EQ(batchOf(red), batchOf(green)) << "colours travel with each instance";
    EXPECT_NE(batchOf(red), batchOf(twoSided)) << "face culling differs";
    EXPECT_NE(batchOf(red), batchOf(ball)) << "another mesh";
    // Red and green share one batch; the double-sided box and the ball have one each.
    EXPECT_EQ(pass.opaqueBatches.size(), 3u);
    // Joining the two boxes would draw one of them out of order with the sphere between them, and
    // blending depends on that order.
    EXPECT_EQ(pass.transparentBatches.size(), 3u) << "far to near stays far to near";
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_GT(pass.transparent[0].distance, pass.transparent[2].distance);

    // With batching off, every item gets a batch of its own, so the batch counts equal the item
    // counts.
    plan.batching = false;
    plan.build();
    // Read from the plan again, because the reference taken above belongs to the earlier build.
    EXPECT_EQ(plan.cameras[0].opaqueBatches.size(), 4u);
    EXPECT_EQ(plan.cameras[0].transparentBatches.size(), 3u);
    EXPECT_EQ(plan.shadow.casterBatches.size(), plan.shadow.casters.size());
}

// Starts with four equal boxes in one batch, then moves one, deactivates one and destroys one. The
// next plan must reflect all three changes.
TEST_F(FramePlanFixture, an_object_that_moves_goes_out_or_leaves_its_batch_is_planned_as_it_stands_now) {
    MeshRenderer* still = add("Still", {0, 0, 10});
    MeshRenderer* moved = add("Moved", {1, 0, 10});
    MeshRenderer* hidden = add("Hidden", {-1, 0, 10});
    MeshRenderer* destroyed = add("Destroyed", {2, 0, 10});
    frame();
    plan.build();
    ASSERT_EQ(plan.cameras[0].opaqueBatches.size(), 1u);
    ASSERT_EQ(plan.cameras[0].opaqueBatches[0].count, 4u);

    moved->transform().setPosition({0, 3, 12});
    hidden->gameObject().setActive(false);
    world.destroy(&destroyed->gameObject());
    // Runs a frame after destroy, before the plan is built again.
    frame();
    plan.build();
    const CameraPass& pass = plan.cameras[0];
    EXPECT_TRUE(holds(pass.opaque, still));
    EXPECT_FALSE(holds(pass.opaque, hidden));
    EXPECT_FALSE(holds(plan.shadow.casters, hidden));
    EXPECT_FALSE(holds(pass.opaque, destroyed));
    EXPECT_FALSE(holds(plan.shadow.casters, destroyed));
    ASSERT_TRUE(holds(pass.opaque, moved));
    // Transforming the origin by the captured matrix gives the position the renderer will be drawn
    // at.
    EXPECT_EQ(moved->capturedMatrix().multiplyPoint3x4(Vector3()), Vector3(0, 3, 12));

    // Out of every view and every shadow that reaches one, it is in no list at all.
    moved->transform().setPosition({0, 0, -50});
    // No frame is run here, so build itself must notice the move. The sun shines straight down, so
    // a box 50 m behind the camera has its shadow behind it too.
    plan.build();
    EXPECT_FALSE(holds(plan.cameras[0].opaque, moved));
    EXPECT_FALSE(holds(plan.shadow.casters, moved));
}
