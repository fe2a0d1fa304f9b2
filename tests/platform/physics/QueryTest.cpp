/*
 * Builds small scenes of boxes, spheres, capsules and meshes, then checks what rays, sweeps and
 * overlaps report about them: the collider, distance, point and normal. Most tests place a shape
 * at a known spot and derive the expected number from its faces, so moving or resizing a shape
 * changes the expectations below it. Layers, triggers and the caster are varied to show what a
 * query passes over. Simulation steps are run only to land a body on a mesh and to show that
 * errors are not repeated.
 */
#include <array>
#include <tuple>

#include "PhysicsFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace stin::test {

namespace {

// Each shape reaches 0.5 from the centre along x, so one test can expect the same entry point for
// all of them. The capsule gets there by lying along x (direction 0) with height 1; upright, its
// radius would put the surface at 0.25. Mesh adds no collider.
GameObject* withShape(World& world, const std::string& name, Collider::Shape shape) {
    GameObject* o = world.createObject(name);
    switch (shape) {
        case Collider::Shape::Box: o->addComponent<BoxCollider>(); break;
        case Collider::Shape::Sphere: o->addComponent<SphereCollider>(); break;
        case Collider::Shape::Capsule: {
            auto* c = o->addComponent<CapsuleCollider>();
            c->setDirection(0);
            c->setRadius(0.25f);
            c->setHeight(1);
            break;
        }
        case Collider::Shape::Mesh: break;
    }
    return o;
}

// The shape, and whether it moves with a kinematic body (as an enemy's does) or stands alone.
class InsideTest : public PhysicsTest, public ::testing::WithParamInterface<std::tuple<Collider::Shape, bool>> {};

}  // namespace

// Three shapes, each with and without a body, give six runs.
INSTANTIATE_TEST_SUITE_P(Shapes, InsideTest,
                         ::testing::Combine(::testing::Values(Collider::Shape::Box, Collider::Shape::Sphere,
                                                              Collider::Shape::Capsule),
                                            ::testing::Bool()));

TEST_P(InsideTest, a_ray_that_starts_inside_a_collider_does_not_report_it) {
    GameObject* around = withShape(world, "Around", std::get<0>(GetParam()));
    if (std::get<1>(GetParam())) around->addComponent<Rigidbody>()->setIsKinematic(true);
    box("Wall", {5, 0, 0});
    RaycastHit hit;
    // The start lies inside each of the three shapes, the capsule's 0.25 radius included. The
    // wall's near face is at 5 - 0.5 = 4.5, which is 4.4 from the start at x = 0.1.
    ASSERT_TRUE(Physics::raycast({0.1f, 0.1f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_NEAR(hit.distance, 4.4f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // From outside, the same collider is hit.
    ASSERT_TRUE(Physics::raycast({-5, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Around");
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    // The list leaves out the surrounding collider too, so the wall is its one entry.
    EXPECT_EQ(Physics::raycastAll({0.1f, 0.1f, 0}, {1, 0, 0}).size(), 1u);
}

TEST_F(PhysicsTest, queries_ignore_triggers_unless_an_overlap_asks_for_them) {
    box("Wall", {5, 0, 0});
    // Lies between the start and the wall, so a query that counted triggers would report it first.
    box("Mist", {2, 0, 0})->getComponent<BoxCollider>()->setIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    ASSERT_TRUE(Physics::sphereCast({0, 0, 0}, 0.2f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    // The distance is how far the sphere's centre travels: the face at 4.5 less the radius 0.2.
    EXPECT_NEAR(hit.distance, 4.3f, 1e-3f);
    ASSERT_TRUE(Physics::capsuleCast({0, -0.2f, 0}, {0, 0.2f, 0}, 0.2f, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, {1, 0, 0}).size(), 1u);

    EXPECT_TRUE(Physics::overlapSphere({2, 0, 0}, 0.1f).empty());
    // The same sphere as above; only the trigger argument differs, since the mask alone does not
    // bring triggers in.
    auto found = Physics::overlapSphere({2, 0, 0}, 0.1f, LayerMask::all(), QueryTriggers::Collide);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Mist");
    // Near is not overlapping.
    EXPECT_TRUE(Physics::overlapSphere({2, 0.6f, 0}, 0.09f, LayerMask::all(), QueryTriggers::Collide).empty());
}

TEST_F(PhysicsTest, a_capsule_swept_upward_finds_the_edge_above_by_its_name) {
    // Its underside is at 5 - 0.1 = 4.9, the height expected of the hit below.
    GameObject* edge = box("climbObject", {0, 5, 0.5f}, {3, 0.2f, 1});
    edge->setLayer(9);
    // A beam the capsule starts in, and a box on a layer outside the mask, are not reported.
    box("beam", {0, 2, 0}, {3, 0.3f, 0.3f})->setLayer(9);
    // Hangs between the capsule and the edge, so it would be the nearer hit if the mask let it
    // through.
    box("lamp", {0, 3.5f, 0}, {0.3f, 0.3f, 0.3f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::capsuleCast({0, 2, 1}, {0, 2, -1}, 0.4f, {0, 1, 0}, hit, 3, LayerMask::of(9)));
    EXPECT_EQ(hit.collider->gameObject().name(), "climbObject");
    EXPECT_EQ(hit.transform(), &edge->transform());
    // The capsule lies along z at y = 2 with radius 0.4, so its top starts at 2.4 and rises 2.5 to
    // touch. A reach of 3 is enough and the reach of 2 below is not.
    EXPECT_NEAR(hit.distance, 4.9f - 2.4f, 2e-3f);
    EXPECT_NEAR(hit.point.y, 4.9f, 2e-3f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    EXPECT_FALSE(Physics::capsuleCast({0, 2, 1}, {0, 2, -1}, 0.4f, {0, 1, 0}, hit, 2, LayerMask::of(9)))
        << "out of reach";
    // With every layer allowed the lamp's underside at 3.35 comes first, after 0.95. The beam is
    // still not reported, as the sweep starts in it.
    ASSERT_TRUE(Physics::capsuleCast({0, 2, 1}, {0, 2, -1}, 0.4f, {0, 1, 0}, hit, 3, LayerMask::all()));
    EXPECT_EQ(hit.collider->gameObject().name(), "lamp");
}

TEST_F(PhysicsTest, an_overlap_capsule_finds_what_a_sweep_from_the_same_place_passes_over) {
    box("beam", {0, 2, 0}, {3, 0.3f, 0.3f})->setLayer(9);
    box("post", {0, 2, 3}, {0.3f, 0.3f, 0.3f})->setLayer(9);
    // A trigger, and not put on layer 9, so both the mask and the trigger argument must be widened
    // to find it. It spans z from -1.35 to -1.05, within the cap that reaches to -1.4.
    box("Mist", {0, 2, -1.2f}, {0.3f, 0.3f, 0.3f})->getComponent<BoxCollider>()->setIsTrigger(true);
    RaycastHit hit;
    ASSERT_FALSE(Physics::capsuleCast({0, 2, 1}, {0, 2, -1}, 0.4f, {0, 1, 0}, hit, 3, LayerMask::of(9)));
    auto found = Physics::overlapCapsule({0, 2, 1}, {0, 2, -1}, 0.4f, LayerMask::of(9));
    ASSERT_EQ(found.size(), 1u) << "the post 3 away along the axis is beyond the cap";
    EXPECT_EQ(found[0]->gameObject().name(), "beam");
    // The capsule lies along its two points, whatever their direction: turned across, it misses the beam's end.
    EXPECT_TRUE(Physics::overlapCapsule({2.0f, 2, 0}, {2.2f, 2, 0}, 0.4f, LayerMask::of(9)).empty());
    // Starting at x = 1 puts this one inside the beam, which ends at 1.5; the one before reaches
    // back only to 2.0 - 0.4 = 1.6.
    EXPECT_EQ(Physics::overlapCapsule({1.0f, 2, 0}, {2.2f, 2, 0}, 0.4f, LayerMask::of(9)).size(), 1u);
    EXPECT_TRUE(Physics::overlapCapsule({0, 2, 1}, {0, 2, -1}, 0.4f, LayerMask::of(0)).empty()) << "by the mask";
    auto withTriggers = Physics::overlapCapsule({0, 2, 1}, {0, 2, -1}, 0.4f, LayerMask::all(), QueryTriggers::Collide);
    EXPECT_EQ(withTriggers.size(), 2u) << "the beam and the mist";
}

// The default mask leaves layer 2 out: the ray passes the glass in front and reports the wall,
// until the mask is given as all layers.
TEST_F(PhysicsTest, masks_pick_layers_and_layer_2_needs_naming) {
    box("Glass", {2, 0, 0})->setLayer(2);
    box("Wall", {5, 0, 0})->setLayer(4);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {1, 0, 0}, hit, 100, LayerMask::all()));
    EXPECT_EQ(hit.collider->gameObject().name(), "Glass");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 100, LayerMask::of(0)));
    // The wall's face is at 4.5, so a line to 4.6 crosses it and one to 4.4 stops short. Both
    // cross the glass, which the default mask ignores.
    EXPECT_TRUE(Physics::linecast({0, 0, 0}, {4.6f, 0, 0}));
    EXPECT_FALSE(Physics::linecast({0, 0, 0}, {4.4f, 0, 0}));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";
}

TEST_F(PhysicsTest, all_hits_come_nearest_first_one_per_collider) {
    // Made farthest first, Post0 at x = 10 and Post4 at x = 2, so hits left in order of creation
    // would fail the check.
    for (int i = 0; i < 5; ++i) box("Post" + std::to_string(i), {10.0f - 2.0f * static_cast<float>(i), 0, 0}, {0.5f, 1, 1});
    auto hits = Physics::raycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(hits.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hits[i].collider->gameObject().name(), "Post" + std::to_string(4 - i));
    // Room for three of the five posts. They must be the nearest three, so the last is the post at
    // 6, whose face is at 6 - 0.25 = 5.75.
    std::array<RaycastHit, 3> buffer;
    ASSERT_EQ(Physics::raycastNonAlloc({0, 0, 0}, {1, 0, 0}, buffer), 3);
    EXPECT_NEAR(buffer[2].distance, 5.75f, 1e-3f);
    // The sphere's front gets to 7 + 0.1 = 7.1, past the faces at 1.75, 3.75 and 5.75 but short of
    // the one at 7.75.
    EXPECT_EQ(Physics::sphereCastAll({0, 0, 0}, 0.1f, {1, 0, 0}, 7).size(), 3u);
}

TEST_F(PhysicsTest, a_hit_on_a_child_collider_names_the_child_and_its_body) {
    GameObject* hero = world.createObject("Hero");
    Rigidbody* rb = hero->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    hero->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    GameObject* shield = world.createObject("Shield", &hero->transform());
    shield->transform().setLocalPosition({0, 1, 1});
    shield->addComponent<BoxCollider>()->setSize({1, 1, 0.1f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 1, 5}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Shield");
    // The shield has no body of its own, so the hit gives the one on its parent.
    EXPECT_EQ(hit.rigidbody(), rb);
    // The shield stands at z = 1 and is 0.1 thick, so its front is at 1.05.
    EXPECT_NEAR(hit.point.z, 1.05f, 1e-3f);
    ASSERT_TRUE(Physics::raycast({5, 1, 0}, {-1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, hero->getComponent<CapsuleCollider>());
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);
    // A body moved by code is found where it now is once transforms are synced.
    hero->transform().setPosition({0, 0, -10});
    Physics::syncTransforms();
    // The shield's front is now near z = -8.95, while a ray of length 10 from z = 5 ends at -5.
    EXPECT_FALSE(Physics::raycast({0, 1, 5}, {0, 0, -1}, 10));
}

TEST_F(PhysicsTest, a_query_that_names_its_caster_passes_over_the_casters_own_colliders) {
    GameObject* hero = world.createObject("Hero");
    hero->addComponent<Rigidbody>()->setUseGravity(false);
    hero->addComponent<CapsuleCollider>()->setCenter({0, 1, 0});
    GameObject* shield = world.createObject("Shield", &hero->transform());
    shield->transform().setLocalPosition({0, 1, 1});
    shield->addComponent<BoxCollider>()->setSize({1, 1, 0.1f});
    GameObject* post = box("Post", {3, 1, 0}, {0.5f, 2, 0.5f});
    box("Wall", {0, 1, -5}, {10, 2, 1});
    floor();
    // One caster and the names expected along the same ray, nearest first, since the lists are
    // compared in order.
    struct Case {
        const char* what;
        const GameObject* caster;
        std::vector<std::string> hits;  // raycastAll down the hero's front, through shield and body
    };
    const Case cases[] = {
        {"no caster: everything in the way", nullptr, {"Shield", "Hero", "Wall"}},
        {"the body's object: its own capsule and its child's shield", hero, {"Wall"}},
        {"a child of the body: the whole body", shield, {"Wall"}},
        {"another object: its own collider only", post, {"Shield", "Hero", "Wall"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        const auto hits = Physics::raycastAll({0, 1, 5}, {0, 0, -1}, 20, Physics::defaultRaycastLayers, c.caster);
        for (const RaycastHit& h : hits) names.push_back(h.collider->gameObject().name());
        EXPECT_EQ(c.hits, names) << c.what;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::sphereCast({0, 3, 0}, 0.2f, {0, -1, 0}, hit, 10, Physics::defaultRaycastLayers, hero));
    EXPECT_EQ("Floor", hit.collider->gameObject().name()) << "a sweep from above through its own capsule";
    ASSERT_TRUE(Physics::sphereCast({0, 3, 0}, 0.2f, {0, -1, 0}, hit));
    EXPECT_EQ("Hero", hit.collider->gameObject().name());
    // The post has no body, so it is passed over as the caster's own collider, and the ray goes on
    // through its top at y = 2 to the floor.
    ASSERT_TRUE(Physics::raycast({3, 5, 0}, {0, -1, 0}, hit, 10, Physics::defaultRaycastLayers, post));
    EXPECT_EQ("Floor", hit.collider->gameObject().name()) << "a static collider on the caster";
    // The ground ray from inside its own capsule finds the same ground either way.
    ASSERT_TRUE(Physics::raycast({0, 0.1f, 0}, {0, -1, 0}, hit, 1, Physics::defaultRaycastLayers, hero));
    EXPECT_EQ("Floor", hit.collider->gameObject().name());
    EXPECT_NEAR(0.1f, hit.distance, 1e-4f);
}

TEST_F(PhysicsTest, a_mesh_is_hit_from_the_front_only) {
    GameObject* ground = world.createObject("Terrain");
    ground->transform().setPosition({0, 1, 0});
    // The triangles are wound so that their fronts face up. They share the diagonal x = z, and the
    // ray at (1, 1) comes down right on that edge, so a gap between them would show.
    ground->addComponent<MeshCollider>()->setMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Terrain");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // From below the ray meets only the backs of the triangles.
    EXPECT_FALSE(Physics::raycast({1, -10, 1}, {0, 1, 0}));
    // A body lands on it.
    Rigidbody* crate = body("Crate", {1, 3, 1});
    steps(100);
    // The surface is at y = 1 and the crate rests with its centre half a unit above it.
    EXPECT_NEAR(crate->transform().position().y, 1.5f, 0.02f);
}

TEST_F(PhysicsTest, bounds_hold_the_shape_and_give_the_closest_point) {
    GameObject* o = box("Crate", {1, 2, 3}, {2, 1, 1});
    // A quarter turn about y lays the side of length 2 along z, so the extents in x and z change
    // places.
    o->transform().setEulerAngles({0, 90, 0});
    Bounds b = o->getComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
    EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
    // Only x lies outside the bounds, and it is clamped to 1 + 0.5. The next point is already
    // inside and comes back unchanged.
    EXPECT_EQ(o->getComponent<BoxCollider>()->closestPointOnBounds({10, 2, 3}), Vector3(1.5f, 2, 3));
    EXPECT_EQ(o->getComponent<BoxCollider>()->closestPointOnBounds({1, 2.2f, 3}), Vector3(1, 2.2f, 3));

    GameObject* c = world.createObject("Pole");
    c->transform().setLocalScale({2, 3, 2});
    auto* capsule = c->addComponent<CapsuleCollider>();
    capsule->setRadius(0.25f);
    capsule->setHeight(2);
    // The radius scales with x and z, 0.25 * 2 = 0.5, and the height with y, 2 * 3 = 6, half of
    // which is 3.
    EXPECT_EQ(capsule->bounds().extents, Vector3(0.5f, 3, 0.5f));
}

TEST_F(PhysicsTest, shapes_that_cannot_be_built_say_why_once_and_collide_with_nothing) {
    // In place before the colliders exist, so that their errors are caught whenever the shapes are
    // built.
    Log::Capture capture;
    GameObject* o = world.createObject("Rock");
    o->addComponent<MeshCollider>()->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5});
    box("Cloud", {0, 0, 5})->getComponent<BoxCollider>()->setSize({1, std::nanf(""), 1});
    EXPECT_FALSE(Physics::raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
    EXPECT_FALSE(Physics::raycast({0, 5, 5}, {0, -1, 0}));
    steps(2);
    // One error for each bad shape, although two rays and two steps have run since they were made.
    EXPECT_EQ(capture.count(Log::Level::Error), 2);
    EXPECT_TRUE(capture.contains("MeshCollider on \"Rock\": triangle index 5 is outside its 3 vertices"));
    EXPECT_TRUE(capture.contains("BoxCollider on \"Cloud\": its size is not a number"));
}

}  // namespace stin::test
