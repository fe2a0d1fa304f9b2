/*
 * Loads PhysicsSettings components from scene JSON and checks which layer pairs still collide. In
 * the first test a body falls through the floor while its pair is off, then lands once the
 * component is disabled. The second loads malformed pairs and expects the message to give the
 * place in the file.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {
namespace {

TEST_F(PhysicsTest, scene_physics_settings_switch_layer_pairs_off_while_enabled) {
    // Switched off by hand before the load and listed again in the file as [4, 3], so disabling
    // the component meets a pair that was already off.
    Physics::ignoreLayerCollision(3, 4);
    LoadResult r = SceneLoader::loadObjects(world, Json::parse(R"({"objects": [{"name": "Settings",
      "components": [{"type": "PhysicsSettings", "ignoreLayerCollisions": [[11, 12], [4, 3]]}]}]})"), "settings.json");
    ASSERT_TRUE(r.status) << r.status.message;
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(12, 11));
    GameObject* ground = floor();
    ground->setLayer(11);
    Rigidbody* arrow = body("Arrow", {0, 2, 0});
    arrow->gameObject().setLayer(12);
    steps(50);
    EXPECT_LT(arrow->transform().position().y, -1.0f) << "falls through the floor of the other layer";

    r.roots[0]->getComponent<PhysicsSettings>()->setEnabled(false);
    EXPECT_FALSE(Physics::getIgnoreLayerCollision(11, 12));
    EXPECT_TRUE(Physics::getIgnoreLayerCollision(3, 4)) << "a pair switched off before is left as it was";
    arrow->transform().setPosition({0, 2, 0});
    // Speed left from the first fall would otherwise carry into the second.
    arrow->setVelocity(Vector3::zero());
    steps(100);
    EXPECT_NEAR(0.5f, arrow->transform().position().y, 0.02f);
}

TEST_F(PhysicsTest, a_pair_that_is_not_two_layers_is_a_fault_of_the_file) {
    // Too large, not whole, and negative, in turn.
    for (const char* pairs : {"[[11, 32]]", "[[1.5, 2]]", "[[-1, 2]]"}) {
        LoadResult r = SceneLoader::loadObjects(
            world, Json::parse(std::string(R"({"objects": [{"components": [{"type": "PhysicsSettings", "ignoreLayerCollisions": )") +
                               pairs + "}]}]}"),
            "settings.json");
        EXPECT_NE(std::string::npos, r.status.message.find("settings.json: /objects/0/components/0/ignoreLayerCollisions/0"))
            << pairs << ": " << r.status.message;
    }
}

}  // namespace
}  // namespace stin::test
