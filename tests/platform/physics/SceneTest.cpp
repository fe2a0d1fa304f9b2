/*
 * Checks that physics components work when they are driven by data instead of code. The first test
 * loads an inline scene and reads the components back straight after loading, without a step. The
 * second hands a scenario to ScenarioRunner, which loads the playground, sets a velocity part-way
 * through and returns samples of the watched values for the test to examine.
 */
#include "PhysicsFixture.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/scene/SceneLoader.h"

namespace stin::test {

// The child refers to its parent by id, and the loader must turn that reference into the parent's
// Rigidbody. The number 1 for frictionCombine must arrive as Minimum.
TEST_F(PhysicsTest, bodies_colliders_and_joints_come_from_scene_data) {
    Json doc = Json::parse(R"({ "objects": [
        { "id": 1, "name": "Hero", "tag": "Player", "position": [0, 3, 0], "components": [
            { "type": "Rigidbody", "mass": 60, "drag": 6.5, "freezeRotation": true, "useGravity": false },
            { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.3, "height": 1.9, "friction": 0,
              "frictionCombine": 1 } ],
          "children": [
            { "id": 2, "name": "root", "position": [0, 1, 0], "components": [
                { "type": "Rigidbody", "isKinematic": true },
                { "type": "BoxCollider", "size": [0.3, 0.3, 0.3], "isTrigger": true },
                { "type": "CharacterJoint", "connectedBody": { "ref": 1 }, "axis": [0, 1, 0],
                  "swing1Limit": 30, "lowTwistLimit": -5 } ] } ] } ] })");
    LoadResult r = SceneLoader::loadObjects(world, doc, "test.json");
    // Stops here on a failed load, since the lines below use the found objects without checking
    // for null.
    ASSERT_TRUE(r.status.ok) << r.status.message;
    GameObject* hero = world.findWithTag("Player");
    auto* rb = hero->getComponent<Rigidbody>();
    EXPECT_EQ(rb->mass(), 60);
    EXPECT_EQ(rb->drag(), 6.5f);
    EXPECT_TRUE(rb->freezeRotation());
    auto* capsule = hero->getComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->height(), 1.9f);
    EXPECT_EQ(capsule->frictionCombine(), PhysicMaterialCombine::Minimum);
    GameObject* root = world.find("Hero/root");
    auto* joint = root->getComponent<CharacterJoint>();
    EXPECT_EQ(joint->connectedBody(), rb);
    EXPECT_EQ(joint->swing1Limit(), 30);
    EXPECT_EQ(joint->lowTwistLimit(), -5);
    EXPECT_TRUE(root->getComponent<BoxCollider>()->isTrigger());
    // Both the child and its parent have a body; a collider belongs to the one on its own object.
    EXPECT_EQ(root->getComponent<BoxCollider>()->attachedRigidbody(), root->getComponent<Rigidbody>());
    // The capsule's centre is the body's centre of mass.
    EXPECT_EQ(rb->worldCenterOfMass(), Vector3(0, 4, 0));
}

// Box3 is given 6 m/s upward at 0.5 s and should rise 36 / (2 * 9.81) = 1.83 m from its rest at
// 1.5 m. It peaks about 0.61 s later, well within the 2 s run.
TEST(PhysicsScenario, a_runner_sets_and_watches_a_body_in_the_playground) {
    Json scenario = Json::parse(R"({ "scene": "playground", "seconds": 2, "sample_every": 1,
        "input": [ { "t": 0.5, "set": "Boxes/Box3:Rigidbody.velocity", "value": [0, 6, 0] } ],
        "watch": [ "Boxes/Box3:Rigidbody.velocity", "Boxes/Box3:Transform.position", "Ground:Rigidbody.mass" ] })");
    ScenarioResult r = ScenarioRunner::run(scenario, "physics.json");
    ASSERT_EQ(r.exitCode, 0) << r.error;
    float before = 0, highest = 0, fastest = 0;
    for (const Json& s : r.result["samples"]) {
        float y = s["Boxes/Box3:Transform.position"][1].get<float>();
        // Ends up as the last height sampled before the velocity is set at 0.5 s.
        if (s["time"].get<double>() < 0.45) before = y;
        highest = std::max(highest, y);
        fastest = std::max(fastest, s["Boxes/Box3:Rigidbody.velocity"][1].get<float>());
        // Watching a component the object lacks gives null in the sample; the run still succeeds
        // and logs nothing.
        EXPECT_TRUE(s["Ground:Rigidbody.mass"].is_null()) << "the ground has no body";
    }
    EXPECT_NEAR(before, 1.5f, 0.01f) << "resting on the two boxes below";
    // A little under 6, because gravity takes off 0.196 m/s a step before a sample can see the
    // speed.
    EXPECT_GT(fastest, 5.5f);
    EXPECT_NEAR(highest, 1.5f + 36 / (2 * 9.81f), 0.15f);
    EXPECT_TRUE(r.result["log"].empty()) << r.result["log"].dump();
}

}  // namespace stin::test
