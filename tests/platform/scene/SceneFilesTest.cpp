/*
 * Turns JSON scenes and prefabs into live objects and checks both what comes out and how bad input
 * is refused. The tests write their files into a temporary content folder, load them through
 * SceneLoader or a SceneManager, then find objects by path and read the fields of their AllKinds
 * and Recorder components. Recorder hooks go to an event log shared by the tests, so a test that
 * reads it clears it first. A SceneManager added to a World as a system is removed again before it
 * goes out of scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/Content.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneWriter.h"
#include "support/Recorder.h"
#include "support/TempContent.h"

namespace stin::test {
namespace {

// Besides plain values, this holds the harder kinds of reference: object 1 points forward to
// object 2, reaches its own child by path, and has a list with a null between two references. The
// child is inactive and its component is switched off, so both flags have to survive as well.
const char* kAllKinds = R"({"objects": [
  {"id": 1, "name": "Holder", "tag": "gui", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "components": [{"type": "AllKinds", "flag": true, "count": 7, "speed": 4.5, "text": "mec",
                   "v2": [1, 2], "v3": [0.5, -1, 2], "rot": [10, 20, 30], "tint": [1, 0.5, 0.25, 1],
                   "mask": 513, "mood": 3, "target": {"ref": 2}, "recorder": {"ref": 1, "path": "Child"},
                   "weights": [0.25, 0.5], "targets": [{"ref": 2}, null, {"ref": 1}]}],
   "children": [{"id": 3, "name": "Child", "active": false,
                 "components": [{"type": "Recorder", "label": "kid", "enabled": false}]}]},
  {"id": 2, "name": "Other"}
]})";

// Goes from text to objects, to a written document, to objects again and to a second document. The
// two written documents are compared with each other rather than with the hand-written text, so
// the test does not depend on how the writer spells things.
TEST(SceneFiles, a_scene_round_trips_through_the_field_declarations) {
    World w;
    LoadResult first = SceneLoader::loadObjects(w, Json::parse(kAllKinds), "allkinds.json");
    ASSERT_TRUE(first.status) << first.status.message;
    GameObject* holder = w.findPath("Holder");
    ASSERT_NE(nullptr, holder);
    auto* k = holder->getComponent<AllKinds>();
    EXPECT_TRUE(k->flag);
    // An enum field is stored as its number: 3 in the text is Angry.
    EXPECT_EQ(Mood::Angry, k->mood);
    EXPECT_EQ(513, k->mask.value);
    EXPECT_EQ(w.findPath("Other"), k->target.get()) << "a forward reference by id";
    // The reference starts at object 1 and follows the path to Child. The field wants a Recorder,
    // so it gets that component and not the object.
    EXPECT_EQ(w.findPath("Holder/Child")->getComponent<Recorder>(), k->recorder.get());
    ASSERT_EQ(3u, k->targets.size());
    // A null keeps its place in the list, so the entry after it stays at index 2.
    EXPECT_EQ(nullptr, k->targets[1].get());
    EXPECT_EQ(holder, k->targets[2].get());
    EXPECT_FALSE(w.findPath("Holder/Child")->getComponent<Recorder>()->enabled());

    Json written = SceneWriter::writeScene(w.roots());
    // The document was taken before the world is emptied. Without the shutdown, the second load
    // would put a second Holder beside the first and the lookups below could find the old one. The
    // pointers taken above must not be used from here on.
    w.shutdown();
    LoadResult second = SceneLoader::loadObjects(w, written, "written.json");
    ASSERT_TRUE(second.status) << second.status.message;
    EXPECT_EQ(written.dump(), SceneWriter::writeScene(w.roots()).dump());
    // These look at the objects of the second load, so they show that the tag and the layer were
    // written as well as read.
    EXPECT_EQ("gui", w.findPath("Holder")->tag());
    EXPECT_EQ(9, w.findPath("Holder")->layer());
}

// The prefab and the scene both use the ids 1 and 2. A reference written inside the prefab is
// looked up among the prefab's ids, and one written in an override among the scene's.
TEST(SceneFiles, prefab_instances_take_overrides_and_keep_their_own_ids) {
    TempContent content;
    content.write("prefabs/Crate.json", R"({"id": 1, "name": "Crate", "tag": "Takes",
      "components": [{"type": "AllKinds", "count": 1, "target": {"ref": 2}}],
      "children": [{"id": 2, "name": "Lid", "components": [{"type": "AllKinds", "speed": 1}]}]})");
    World w;
    // An override key is a component and a field, with the path of a child and a colon in front
    // when the component is not on the root. Thus AllKinds.count changes the crate and
    // Lid:AllKinds.speed its lid.
    LoadResult r = SceneLoader::loadObjects(w, Json::parse(R"({"objects": [
      {"id": 1, "name": "Marker"},
      {"id": 2, "prefab": "Crate", "name": "Crate A", "position": [5, 0, 0],
       "overrides": {"AllKinds.count": 9, "Lid:AllKinds.speed": 3.5, "Lid:AllKinds.target": {"ref": 1}}},
      {"prefab": "Crate", "name": "Crate B"}]})"), "prefabs.json");
    ASSERT_TRUE(r.status) << r.status.message;
    GameObject* a = w.findPath("Crate A");
    ASSERT_NE(nullptr, a);
    EXPECT_EQ("Takes", a->tag());
    EXPECT_FLOAT_EQ(5.0f, a->transform().position().x);
    EXPECT_EQ(9, a->getComponent<AllKinds>()->count);
    EXPECT_EQ(w.findPath("Crate A/Lid"), a->getComponent<AllKinds>()->target.get()) << "the prefab's id 2 is its Lid";
    EXPECT_FLOAT_EQ(3.5f, w.findPath("Crate A/Lid")->getComponent<AllKinds>()->speed);
    // The override's ref 1 is the scene's Marker, although the prefab's own root has the id 1 too.
    EXPECT_EQ(w.findPath("Marker"), w.findPath("Crate A/Lid")->getComponent<AllKinds>()->target.get());
    // The second crate keeps the prefab's values, so overrides change one instance and not the
    // shared template.
    EXPECT_EQ(1, w.findPath("Crate B")->getComponent<AllKinds>()->count);
    EXPECT_FLOAT_EQ(1.0f, w.findPath("Crate B/Lid")->getComponent<AllKinds>()->speed);
}

TEST(SceneFiles, an_override_path_step_star_reaches_every_child_and_objects_can_be_hidden_and_components_switched_off) {
    TempContent content;
    content.write("prefabs/Blade.json", R"({"name": "Blade", "children": [
      {"name": "Tip", "components": [{"type": "AllKinds", "count": 1}]}, {"name": "Grip"}]})");
    content.write("prefabs/Rack.json", R"({"name": "Rack", "children": [
      {"prefab": "Blade", "name": "a"}, {"prefab": "Blade", "name": "b"}, {"name": "c"}]})");
    World w;
    LoadResult r = SceneLoader::loadObjects(w, Json::parse(R"({"objects": [
      {"prefab": "Rack", "name": "Hidden", "overrides": {"*/Tip:GameObject.active": false, "*/Tip:AllKinds.count": 5,
                                                         "a/Tip:AllKinds.enabled": false}},
      {"prefab": "Rack", "name": "Shown"}]})"), "racks.json");
    ASSERT_TRUE(r.status) << r.status.message;
    for (const char* blade : {"Hidden/a", "Hidden/b"}) {
        GameObject* tip = w.findPath(std::string(blade) + "/Tip");
        ASSERT_NE(nullptr, tip) << blade;
        EXPECT_FALSE(tip->activeSelf()) << blade;
        EXPECT_EQ(5, tip->getComponent<AllKinds>()->count) << blade;
        // Only the Tip was named by the overrides, so its sibling stays active.
        EXPECT_TRUE(w.findPath(std::string(blade) + "/Grip")->activeSelf()) << blade;
    }
    // The key that names a reaches one blade only, while the star keys reached both.
    EXPECT_FALSE(w.findPath("Hidden/a/Tip")->getComponent<AllKinds>()->enabled());
    EXPECT_TRUE(w.findPath("Hidden/b/Tip")->getComponent<AllKinds>()->enabled());
    EXPECT_TRUE(w.findPath("Shown/a/Tip")->activeSelf());
    EXPECT_EQ(1, w.findPath("Shown/a/Tip")->getComponent<AllKinds>()->count);

    // In turn: a star path that matches no child at all, an object property that cannot be
    // overridden, a number where active needs true or false, and a string where enabled does.
    for (const char* bad : {R"({"objects": [{"prefab": "Rack", "overrides": {"*/Nope:GameObject.active": false}}]})",
                            R"({"objects": [{"prefab": "Rack", "overrides": {"*/Tip:GameObject.name": "x"}}]})",
                            R"({"objects": [{"prefab": "Rack", "overrides": {"*/Tip:GameObject.active": 1}}]})",
                            R"({"objects": [{"prefab": "Rack", "overrides": {"*/Tip:AllKinds.enabled": "no"}}]})"}) {
        // The message has to point at the overrides of the instance in the scene, not at a place
        // inside the prefab.
        EXPECT_NE(std::string::npos,
                  SceneLoader::loadObjects(w, Json::parse(bad), "bad.json").status.message.find("/objects/0/overrides/"))
            << bad;
    }
}

// Components take ids from the same numbering as objects. Two Recorders sit on States, so a
// reference by object and type could not tell them apart; ref 12 picks the second.
TEST(SceneFiles, a_component_id_names_one_of_several_of_a_kind_on_one_object_also_in_copies) {
    World w;
    LoadResult r = SceneLoader::loadObjects(w, Json::parse(R"({"objects": [
      {"id": 1, "name": "Enemy", "components": [{"type": "AllKinds", "recorder": {"ref": 12}, "target": {"ref": 12}}],
       "children": [{"name": "States", "components": [{"type": "Recorder", "id": 11, "label": "idle"},
                                                      {"type": "Recorder", "id": 12, "label": "follow"}]}]}]})"),
                                            "ids.json");
    ASSERT_TRUE(r.status) << r.status.message;
    auto* k = w.findPath("Enemy")->getComponent<AllKinds>();
    ASSERT_NE(nullptr, k->recorder.get());
    EXPECT_EQ("follow", k->recorder->label);
    EXPECT_EQ(w.findPath("Enemy/States"), k->target.get()) << "an object field given a component's id: its object";

    GameObject* copy = instantiate(*w.findPath("Enemy"), {0, 0, 0}, Quaternion::identity());
    auto* c = copy->getComponent<AllKinds>();
    ASSERT_NE(nullptr, c->recorder.get());
    EXPECT_EQ("follow", c->recorder->label);
    // Both the original and the copy have a Recorder labelled follow, so the label cannot show
    // which one is meant. Comparing the owners proves that the reference was turned to the copy's
    // own child.
    EXPECT_EQ(&copy->transform().child(0)->gameObject(), &c->recorder->gameObject());
}

// A prefab made from another: its ids stay inside, so it reaches a component there by path and type.
TEST(SceneFiles, a_variant_of_a_prefab_reaches_components_inside_it_by_path_and_type_and_adds_to_its_lists) {
    TempContent content;
    content.write("prefabs/Base.json", R"({"id": 1, "name": "Base", "components": [{"type": "AllKinds", "count": 1, "targets": [{"ref": 1}]}],
      "children": [{"name": "States", "components": [{"type": "AllKinds", "count": 2}, {"type": "Recorder", "label": "idle"}]}]})");
    // Here ref 1 is the variant's own root. States:Recorder goes down to the child States and
    // takes its Recorder, while :AllKinds has no path before the colon and so means a component on
    // the root itself. A plus after the field name adds to the list instead of replacing it.
    content.write("prefabs/Variant.json", R"({"id": 1, "prefab": "Base", "name": "Variant",
      "overrides": {"AllKinds.recorder": {"ref": 1, "path": "States:Recorder"}, "AllKinds.targets+": [{"ref": 2}]},
      "children": [{"id": 2, "name": "Extra", "components": [{"type": "AllKinds", "recorder": {"ref": 1, "path": "States:Recorder"},
                                                     "targets": [{"ref": 1, "path": ":AllKinds"}]}]}]})");
    World w;
    LoadResult r = SceneLoader::loadObjects(w, Json::parse(R"({"objects": [{"prefab": "Variant"}]})"), "variant.json");
    ASSERT_TRUE(r.status) << r.status.message;
    // The expected component is found by path, as the test has no id for it: Base gives it none.
    const Recorder* idle = w.findPath("Variant/States")->getComponent<Recorder>();
    EXPECT_EQ(idle, w.findPath("Variant")->getComponent<AllKinds>()->recorder.get());
    const auto* extra = w.findPath("Variant/Extra")->getComponent<AllKinds>();
    EXPECT_EQ(idle, extra->recorder.get());
    ASSERT_EQ(1u, extra->targets.size());
    EXPECT_EQ(w.findPath("Variant"), extra->targets[0].get()) << "an object list given the root's component: its object";
    // Base's list refers to its own root, which in this instance is Variant, and the override then
    // adds ref 2, Extra. The order therefore is Variant, Extra.
    const auto& grown = w.findPath("Variant")->getComponent<AllKinds>()->targets;
    ASSERT_EQ(2u, grown.size()) << "the prefab's list, then the variant's additions";
    EXPECT_EQ(w.findPath("Variant"), grown[0].get());
    EXPECT_EQ(w.findPath("Variant/Extra"), grown[1].get());

    // Each path is put into an otherwise sound prefab, and says is the part of the message that
    // has to come back.
    struct Bad {
        const char* path;
        const char* says;
    };
    // The faults are a component missing from an existing child, a missing child, and a component
    // that exists but does not fit a Recorder field.
    for (const Bad& b : {Bad{"States:Nope", "\"States\" has no Nope"}, Bad{"Gone:Recorder", "has no child \"Gone\""},
                         Bad{"States:AllKinds", "AllKinds is not of the field's type"}}) {
        content.write("prefabs/Broken.json", std::string(R"({"id": 1, "prefab": "Base", "overrides": {"AllKinds.recorder": {"ref": 1, "path": ")") +
                                                 b.path + R"("}}})");
        // Each pass rewrites the same prefab file. Without clearing the cache, a later pass could
        // be given the prefab of an earlier one.
        Resources::clearCache();
        const Status s = SceneLoader::loadObjects(w, Json::parse(R"({"objects": [{"prefab": "Broken"}]})"), "broken.json").status;
        EXPECT_NE(std::string::npos, s.message.find(b.says)) << b.path << ": " << s.message;
    }
    // Adding is refused for a field that is not a list, and for a value that is not an array.
    for (const char* bad : {R"({"objects": [{"prefab": "Base", "overrides": {"AllKinds.count+": [1]}}]})",
                            R"({"objects": [{"prefab": "Base", "overrides": {"AllKinds.targets+": {"ref": 1}}}]})"})
        EXPECT_NE(std::string::npos, SceneLoader::loadObjects(w, Json::parse(bad), "bad.json").status.message.find("/overrides/"))
            << bad;
}

// Each case loads a good scene and then a broken one in its place. It checks that the error names
// the file and the spot, and that the good scene is untouched.
TEST(SceneFiles, malformed_files_give_one_error_naming_the_file_and_json_path) {
    struct Case {
        // The large whole numbers would look valid if cut to 32 bits: 4294967305 is 2^32 + 9 and
        // would become 9, and 4294967297 would become 1. 1e39 fits a double but not a float, and
        // 1e400 fits neither.
        const char* text;
        // Has to occur somewhere in the message, so it may be just the path or include the reason.
        // For the unfinished text, which is 13 characters long, the fault is at column 14, just
        // past its end.
        const char* fault;
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "count": "seven"}]}]})",
         "/objects/0/components/0/count: expected a whole number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "nosuch": 1}]}]})",
         "/objects/0/components/0/nosuch"},
        {R"({"objects": [{"name": "A", "children": [{"position": [1, 2]}]}]})", "/objects/0/children/0/position"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "target": {"ref": 99}}]}]})",
         "/objects/0/components/0/target: no object with id 99"},
        {R"({"objects": [{"id": 1}, {"id": 1}]})", "/objects/1/id"},
        {R"({"objects": [{"id": 1, "components": [{"type": "Recorder", "id": 1}]}]})",
         "/objects/0/components/0/id: the id 1 is used twice"},
        {R"({"objects": [{"components": [{"type": "AllKinds", "id": 2, "recorder": {"ref": 2}}]}]})",
         "/objects/0/components/0/recorder: component 2 is a AllKinds, not of the field's type"},
        {R"({"objects": [{"components": [{"type": "Recorder", "id": 2}, {"type": "AllKinds",
           "recorder": {"ref": 2, "path": "X"}}]}]})", "/objects/0/components/1/recorder: a reference to a component takes no path"},
        {R"({"objects": [{"prefab": "Missing"}]})", "/objects/0/prefab"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer"},
        {R"({"objects": {}})", "/objects"},
        {R"({"objects": [], "extra": 1})", "/extra"},
        {R"({"objects": [)", "line 1, column 14"},
        // Values that would be silently wrong: out of their type's range, or of the engine's.
        {R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "/objects/0/position/1: number overflow"},
        {R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})", "/objects/0/position/1: expected a number no larger"},
        {R"({"objects": [{"name": "A", "layer": 4294967305}]})", "/objects/0/layer"},
        {R"({"objects": [{"id": 1}, {"id": 4294967297}]})", "/objects/1/id: expected a whole number from"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "count": 4294967305}]}]})",
         "/objects/0/components/0/count: expected a whole number from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "speed": 1e39}]}]})",
         "/objects/0/components/0/speed: expected a number no larger"},
        {R"({"objects": [{"name": "A", "components": [{"type": "RenderSettings", "fogMode": 99}]}]})",
         "/objects/0/components/0/fogMode: expected a number from 0 to 2"},
        {R"({"objects": [{"name": "A", "components": [{"type": "CapsuleCollider", "radius": -0.5}]}]})",
         "/objects/0/components/0/radius: expected a number from 0 to 10000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Camera", "fieldOfView": 0}]}]})",
         "/objects/0/components/0/fieldOfView: expected a number above 0 and below 180"},
        {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "size": [1, -1, 1]}]}]})",
         "/objects/0/components/0/size: expected a number from 0 to 10000 at index 1"},
        // Numbers the physics and the navigation cannot hold: a body heavier than its contacts bear, sizes
        // past float precision, joint limits beyond a turn, agents no mesh is built for.
        {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "mass": 1e30}]}]})",
         "/objects/0/components/0/mass: expected a number from 0.001 to 1e+06"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody", "mass": 0.0001}]}]})",
         "/objects/0/components/0/mass: expected a number from 0.001 to 1e+06"},
        {R"({"objects": [{"name": "A", "components": [{"type": "SphereCollider", "radius": 1e30}]}]})",
         "/objects/0/components/0/radius: expected a number from 0 to 10000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider", "center": [0, 1e30, 0]}]}]})",
         "/objects/0/components/0/center: expected a number from -10000 to 10000 at index 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "HingeJoint", "maxLimit": 1e30}]}]})",
         "/objects/0/components/0/maxLimit: expected a number from -180 to 180"},
        {R"({"objects": [{"name": "A", "components": [{"type": "CharacterJoint", "swing1Limit": -10}]}]})",
         "/objects/0/components/0/swing1Limit: expected a number from 0 to 180"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "agentRadius": 3.4e38}]}]})",
         "/objects/0/components/0/agentRadius: expected a number above 0 and at most 100"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "agentHeight": 0}]}]})",
         "/objects/0/components/0/agentHeight: expected a number above 0 and at most 100"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "maxSlope": 1e30}]}]})",
         "/objects/0/components/0/maxSlope: expected a number from 0 to 90"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NavMeshSettings", "destinationRange": -1}]}]})",
         "/objects/0/components/0/destinationRange: expected a number from 0 to 1000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NavMeshAgent", "stoppingDistance": -1}]}]})",
         "/objects/0/components/0/stoppingDistance: expected a number from 0 to 10000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "NavMeshAgent", "speed": 3.4e38}]}]})",
         "/objects/0/components/0/speed: expected a number from 0 to 10000"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody"}, {"type": "Rigidbody"}]}]})",
         "/objects/0/components/1/type: an object has at most one Rigidbody"},
        // A live handle belongs to copies of live objects, never to a file.
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "target": {"object": ["x", 1]}}]}]})",
         "/objects/0/components/0/target: expected a reference"},
        {R"({"objects": [{"name": "A", "components": [{"type": "AllKinds", "target": {"object": [1, 1]}}]}]})",
         "/objects/0/components/0/target: expected a reference"},
        {R"({"objects": [{"name": "A\u0007", "components": [{"type": "No\nSuch"}]}]})", "no component type named \"No\\nSuch\""},
    };
    TempContent content;
    std::string good = content.write("scenes/good.json", R"({"objects": [{"name": "survivor"}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case overwrites the same file, and the file's path is what the message must
        // contain.
        std::string file = content.write("scenes/broken.json", c.text);
        // A new world for each case keeps one failure from affecting the next.
        World w;
        SceneManager scenes(w);
        w.addSystem(&scenes);
        ASSERT_TRUE(scenes.loadNow(good));
        Status s = scenes.loadNow(file);
        EXPECT_FALSE(s);
        EXPECT_NE(std::string::npos, s.message.find(file)) << s.message;
        EXPECT_NE(std::string::npos, s.message.find(c.fault)) << s.message;
        // The last case has a line break in a type name. It must come back escaped, or the message
        // would spread over two lines.
        EXPECT_EQ(std::string::npos, s.message.find('\n')) << "one line";
        EXPECT_NE(nullptr, w.find("survivor")) << "a broken file leaves the running scene in place";
        // One root means that only survivor is there: objects made before the fault was met are
        // gone too.
        EXPECT_EQ(1u, w.roots().size()) << "nothing half-built is left behind";
        // The manager is declared after the world and so is destroyed first. It has to be taken
        // out before that, or the world would be left with a pointer to a dead system.
        w.removeSystem(&scenes);
    }
}

// Nesting past the limit, a prefab that fans out past the object cap, a file that is not a regular
// file: each is one line, and nothing is left half-built.
TEST(SceneFiles, files_past_the_limits_are_refused_with_one_line) {
    TempContent content;
    // The text is put together by hand with every bracket closed, so its depth is the only thing
    // wrong with it.
    std::string deep = R"({"objects": [)";
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "n", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    deep += "]}";
    // Each level holds ten of the next: 10^5 leaves.
    for (int level = 0; level < 5; ++level) {
        // Levels 0 to 4 hold 1 + 10 + 100 + 1000 + 10000 = 11111 objects above the 100000 leaves.
        // The leaves alone would only equal the cap; with the inner objects the total of 111111
        // passes it.
        Json children = Json::array();
        for (int i = 0; i < 10; ++i) children.push_back(Json{{"prefab", "fan" + std::to_string(level + 1)}});
        content.write("prefabs/fan" + std::to_string(level) + ".json", Json{{"name", "fan"}, {"children", children}}.dump());
    }
    content.write("prefabs/fan5.json", R"({"name": "leaf"})");
    // Opening a pipe for reading normally waits until someone writes to it, and /dev/zero never
    // ends. Both therefore have to be refused by their kind before they are read, or this test
    // would hang.
    const std::string fifo = content.path("scenes/fifo.json");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        // The files are written while this array is being filled, so all of them exist before the
        // loop starts.
        std::string file, fault;
    } cases[] = {
        {content.write("scenes/deep.json", deep), "nest more than 128 levels deep"},
        {content.write("scenes/fan.json", R"({"objects": [{"prefab": "fan0"}]})"), "more than 100000 objects in one load"},
        {fifo, "fifo.json: not a regular file"},
        {"/dev/zero", "/dev/zero: not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        World w;
        SceneManager scenes(w);
        w.addSystem(&scenes);
        Status s = scenes.loadNow(c.file);
        EXPECT_FALSE(s);
        // The printed message is cut to 300 characters, so that a failure does not flood the log
        // with the text of the file.
        EXPECT_NE(std::string::npos, s.message.find(c.fault)) << s.message.substr(0, 300);
        EXPECT_EQ(std::string::npos, s.message.find('\n')) << "one line";
        EXPECT_TRUE(w.roots().empty());
        w.removeSystem(&scenes);
    }
}

// The command line builds its scene once before a window opens: every scene the game ships passes,
// a broken one is refused with the fault its load would give, and nothing of the trial runs or stays.
TEST(SceneFiles, the_check_before_a_window_builds_a_scene_without_running_it) {
    for (const auto& e : std::filesystem::directory_iterator(Content::path("scenes"))) {
        // This file is the list of scenes and not a scene itself.
        if (e.path().filename() == "build.json") continue;
        SCOPED_TRACE(e.path().string());
        Status s = SceneManager::checkScene(e.path().string());
        EXPECT_TRUE(s) << s.message;
    }
    TempContent content;
    // Entries from earlier tests would make the checks for an empty log fail.
    events().clear();
    const std::string good = content.write("scenes/good.json", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]}]})");
    EXPECT_TRUE(SceneManager::checkScene(good));
    // The text after << is put together only when the check fails, and then the log has a first
    // entry to show.
    EXPECT_TRUE(events().empty()) << "no hook ran: " << events().front().what;
    // The world made for the trial is gone once the check returns, which leaves room for the real
    // one.
    EXPECT_FALSE(World::exists());
    // The Recorder comes before the faulty component, so a hook run while the scene is being built
    // would show up in the log even though the check fails.
    const std::string bad = content.write("scenes/bad.json", R"({"objects": [{"name": "A", "components": [{"type": "Recorder"},
        {"type": "Rigidbody", "mass": 1e30}]}]})");
    Status s = SceneManager::checkScene(bad);
    // The whole message is compared here, which fixes its form: the file, a colon, the JSON path,
    // a colon and the reason.
    EXPECT_EQ(s.message, bad + ": /objects/0/components/1/mass: expected a number from 0.001 to 1e+06");
    s = SceneManager::checkScene("");
    EXPECT_NE(s.message.find("lists no scenes to start with"), std::string::npos) << s.message;
    EXPECT_TRUE(events().empty());
}

// The reader builds the document in the same pass that checks it: what it builds must be what the
// parser alone makes of the same text, every content file and the awkward corners alike.
TEST(SceneFiles, a_file_reads_as_the_document_the_parser_makes_of_its_text) {
    TempContent content;
    // The repeated keys are the subtle part: the last value wins, so the outer dup ends as "last"
    // and the one inside x as [2, 3]. The numbers include a negative zero and both ends of the
    // 64-bit range.
    std::vector<std::string> files = {content.write(
        "scenes/corners.json",
        R"({"a": [[], {}, [[1, [2, {"b": [3]}]], {"c": {}}], -0.0, 1e-300, 18446744073709551615, -9223372036854775808],
            "dup": 1, "x": {"dup": [1], "dup": [2, 3]}, "dup": "last", "\u00e9\ud83d\ude00": null, "t": true,
            "f": false, "": [0.1, 2, -3]})")};
    // The content folder is walked at run time, so a newly added JSON file is covered without a
    // change here.
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(STIN_TEST_DIR) + "/../content"))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Json read;
        ASSERT_TRUE(SceneLoader::readJson(file, read));
        std::ifstream in(file);
        // The printed forms are compared because == on Json values treats 1 and 1.0 as equal, as
        // it does 0.0 and -0.0. The text tells them apart.
        EXPECT_EQ(read.dump(), Json::parse(in).dump()) << "the same values of the same types";
    }
}

TEST(SceneFiles, a_build_list_with_an_unknown_key_is_refused_with_one_line) {
    TempContent content;
    // The scenes key is correct and only the second key is unknown, yet the whole list has to come
    // back empty rather than partly used.
    const std::string file = content.write("scenes/build.json", R"({"scenes": ["a"], "scene": ["b"]})");
    // The capture starts before the manager exists, so a complaint made at any point from there on
    // is counted.
    Log::Capture log;
    World w;
    SceneManager scenes(w);
    EXPECT_TRUE(scenes.buildList().empty());
    EXPECT_EQ(1u, log.lines().size());
    EXPECT_TRUE(log.contains(file + ": /scene: unknown key")) << (log.lines().empty() ? "" : log.lines()[0].text);
}

TEST(SceneLoading, at_once_applies_next_frame_and_background_reports_progress) {
    TempContent content;
    // The position in this list is the scene's index: one is 0 and two is 1.
    content.write("scenes/build.json", R"({"scenes": ["one", "two"]})");
    content.write("scenes/one.json", R"({"objects": [{"name": "InOne"}, {"name": "Keeper", "persistent": true}]})");
    content.write("scenes/two.json", R"({"objects": [{"name": "InTwo"}]})");
    World w;
    SceneManager scenes(w);
    w.addSystem(&scenes);
    // loadNow takes effect within the call, unlike loadScene below, so the name and the index can
    // be checked without a frame.
    ASSERT_TRUE(scenes.loadNow("one"));
    EXPECT_EQ("one", scenes.activeSceneName());
    EXPECT_EQ(0, scenes.activeSceneIndex());

    // A true result means only that the request was accepted. The old scene stays until the next
    // frame, so code still running in this one keeps its objects.
    ASSERT_TRUE(scenes.loadScene(1));
    EXPECT_NE(nullptr, w.find("InOne")) << "applied in the next frame";
    w.frame(1.0 / 60);
    EXPECT_EQ(nullptr, w.find("InOne"));
    EXPECT_NE(nullptr, w.find("InTwo"));
    EXPECT_NE(nullptr, w.find("Keeper")) << "asked to survive scene loads";
    EXPECT_EQ("two", scenes.activeSceneName());
    EXPECT_EQ(1, scenes.activeSceneIndex());

    // The checks below count on the background load being ready after exactly one frame, and this
    // is switched on before the load starts.
    scenes.setDeterministic(true);
    auto op = scenes.loadSceneAsync("one");
    // Holds the finished load back: progress stops at 0.9 and the old scene stays until the flag
    // is set again, after which the next frame makes the switch.
    op->allowSceneActivation = false;
    EXPECT_FALSE(op->isDone());
    w.frame(1.0 / 60);
    EXPECT_FLOAT_EQ(0.9f, op->progress());
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(nullptr, w.find("InTwo"));
    op->allowSceneActivation = true;
    w.frame(1.0 / 60);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(1.0f, op->progress());
    EXPECT_NE(nullptr, w.find("InOne"));

    // Captures from here on, so that only the two refused requests are counted: an unknown name,
    // and index 7 in a list of two.
    Log::Capture log;
    EXPECT_FALSE(scenes.loadScene("nowhere"));
    EXPECT_FALSE(scenes.loadScene(7));
    EXPECT_EQ(2, log.count(Log::Level::Error));
    w.removeSystem(&scenes);
}

TEST(Resources, copies_of_templates_wake_at_once_and_start_before_their_first_frame) {
    TempContent content;
    content.write("prefabs/FX_Dust.json", R"({"name": "Dust", "components": [{"type": "Recorder", "label": "dust"}]})");
    events().clear();
    World w;
    const Prefab* dust = Resources::load("FX_Dust");
    ASSERT_NE(nullptr, dust);
    // The Prefabs/ prefix may be left out. Both names give the same pointer, so the template is
    // loaded once and shared.
    EXPECT_EQ(dust, Resources::load("Prefabs/FX_Dust"));
    GameObject* o = instantiate(*dust, {1, 2, 3}, Quaternion::euler(0, 90, 0));
    ASSERT_NE(nullptr, o);
    // Nothing but awake and enable may have been logged: loading the template logs nothing, and
    // start waits for the frame.
    EXPECT_EQ((std::vector<std::string>{"awake", "enable"}), eventsOf("dust"));
    EXPECT_FLOAT_EQ(2.0f, o->transform().position().y);
    // This copies a live object rather than the template, and the new name is the source's name
    // with (Clone) added.
    GameObject* copy = instantiate(*o, {0, 0, 0}, Quaternion::identity());
    EXPECT_EQ("Dust(Clone)", copy->name());
    w.frame(1.0 / 60);
    auto seen = eventsOf("dust");
    // Both objects log under the label dust, so two starts mean one each. The copy of a copy gets
    // its start in the same frame.
    EXPECT_EQ(2, std::count(seen.begin(), seen.end(), "start"));

    Log::Capture log;
    EXPECT_EQ(nullptr, Resources::load("Prefabs/Nothing"));
    // A name that climbs out of the content folder gives null and one logged error, just like a
    // prefab that does not exist.
    EXPECT_EQ(nullptr, Resources::load("../../etc/passwd"));
    EXPECT_EQ(2, log.count(Log::Level::Error));
}

}  // namespace
}  // namespace stin::test
