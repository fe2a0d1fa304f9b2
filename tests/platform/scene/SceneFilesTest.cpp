#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneWriter.h"
#include "support/Recorder.h"
#include "support/TempContent.h"

namespace stin::test {
namespace {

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

TEST(SceneFiles, a_scene_round_trips_through_the_field_declarations) {
    World w;
    LoadResult first = SceneLoader::loadObjects(w, Json::parse(kAllKinds), "allkinds.json");
    ASSERT_TRUE(first.status) << first.status.message;
    GameObject* holder = w.findPath("Holder");
    ASSERT_NE(nullptr, holder);
    auto* k = holder->getComponent<AllKinds>();
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(Mood::Angry, k->mood);
    EXPECT_EQ(513, k->mask.value);
    EXPECT_EQ(w.findPath("Other"), k->target.get()) << "a forward reference by id";
    EXPECT_EQ(w.findPath("Holder/Child")->getComponent<Recorder>(), k->recorder.get());
    ASSERT_EQ(3u, k->targets.size());
    EXPECT_EQ(nullptr, k->targets[1].get());
    EXPECT_EQ(holder, k->targets[2].get());
    EXPECT_FALSE(w.findPath("Holder/Child")->getComponent<Recorder>()->enabled());

    Json written = SceneWriter::writeScene(w.roots());
    w.shutdown();
    LoadResult second = SceneLoader::loadObjects(w, written, "written.json");
    ASSERT_TRUE(second.status) << second.status.message;
    EXPECT_EQ(written.dump(), SceneWriter::writeScene(w.roots()).dump());
    EXPECT_EQ("gui", w.findPath("Holder")->tag());
    EXPECT_EQ(9, w.findPath("Holder")->layer());
}

TEST(SceneFiles, prefab_instances_take_overrides_and_keep_their_own_ids) {
    TempContent content;
    content.write("prefabs/Crate.json", R"({"id": 1, "name": "Crate", "tag": "Takes",
      "components": [{"type": "AllKinds", "count": 1, "target": {"ref": 2}}],
      "children": [{"id": 2, "name": "Lid", "components": [{"type": "AllKinds", "speed": 1}]}]})");
    World w;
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
    EXPECT_EQ(w.findPath("Marker"), w.findPath("Crate A/Lid")->getComponent<AllKinds>()->target.get());
    EXPECT_EQ(1, w.findPath("Crate B")->getComponent<AllKinds>()->count);
    EXPECT_FLOAT_EQ(1.0f, w.findPath("Crate B/Lid")->getComponent<AllKinds>()->speed);
}

TEST(SceneFiles, an_override_path_step_star_reaches_every_child_and_objects_can_be_hidden) {
    TempContent content;
    content.write("prefabs/Blade.json", R"({"name": "Blade", "children": [
      {"name": "Tip", "components": [{"type": "AllKinds", "count": 1}]}, {"name": "Grip"}]})");
    content.write("prefabs/Rack.json", R"({"name": "Rack", "children": [
      {"prefab": "Blade", "name": "a"}, {"prefab": "Blade", "name": "b"}, {"name": "c"}]})");
    World w;
    LoadResult r = SceneLoader::loadObjects(w, Json::parse(R"({"objects": [
      {"prefab": "Rack", "name": "Hidden", "overrides": {"*/Tip:GameObject.active": false, "*/Tip:AllKinds.count": 5}},
      {"prefab": "Rack", "name": "Shown"}]})"), "racks.json");
    ASSERT_TRUE(r.status) << r.status.message;
    for (const char* blade : {"Hidden/a", "Hidden/b"}) {
        GameObject* tip = w.findPath(std::string(blade) + "/Tip");
        ASSERT_NE(nullptr, tip) << blade;
        EXPECT_FALSE(tip->activeSelf()) << blade;
        EXPECT_EQ(5, tip->getComponent<AllKinds>()->count) << blade;
        EXPECT_TRUE(w.findPath(std::string(blade) + "/Grip")->activeSelf()) << blade;
    }
    EXPECT_TRUE(w.findPath("Shown/a/Tip")->activeSelf());
    EXPECT_EQ(1, w.findPath("Shown/a/Tip")->getComponent<AllKinds>()->count);

    for (const char* bad : {R"({"objects": [{"prefab": "Rack", "overrides": {"*/Nope:GameObject.active": false}}]})",
                            R"({"objects": [{"prefab": "Rack", "overrides": {"*/Tip:GameObject.name": "x"}}]})",
                            R"({"objects": [{"prefab": "Rack", "overrides": {"*/Tip:GameObject.active": 1}}]})"}) {
        EXPECT_NE(std::string::npos,
                  SceneLoader::loadObjects(w, Json::parse(bad), "bad.json").status.message.find("/objects/0/overrides/"))
            << bad;
    }
}

TEST(SceneFiles, malformed_files_give_one_error_naming_the_file_and_json_path) {
    struct Case {
        const char* text;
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
        {R"({"objects": [{"prefab": "Missing"}]})", "/objects/0/prefab"},
        {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer"},
        {R"({"objects": {}})", "/objects"},
        {R"({"objects": [], "extra": 1})", "/extra"},
        {R"({"objects": [)", "line 1, column 14"},
    };
    TempContent content;
    std::string good = content.write("scenes/good.json", R"({"objects": [{"name": "survivor"}]})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string file = content.write("scenes/broken.json", c.text);
        World w;
        SceneManager scenes(w);
        w.addSystem(&scenes);
        ASSERT_TRUE(scenes.loadNow(good));
        Status s = scenes.loadNow(file);
        EXPECT_FALSE(s);
        EXPECT_NE(std::string::npos, s.message.find(file)) << s.message;
        EXPECT_NE(std::string::npos, s.message.find(c.fault)) << s.message;
        EXPECT_EQ(std::string::npos, s.message.find('\n')) << "one line";
        EXPECT_NE(nullptr, w.find("survivor")) << "a broken file leaves the running scene in place";
        EXPECT_EQ(1u, w.roots().size()) << "nothing half-built is left behind";
        w.removeSystem(&scenes);
    }
}

TEST(SceneLoading, at_once_applies_next_frame_and_background_reports_progress) {
    TempContent content;
    content.write("scenes/build.json", R"({"scenes": ["one", "two"]})");
    content.write("scenes/one.json", R"({"objects": [{"name": "InOne"}, {"name": "Keeper", "persistent": true}]})");
    content.write("scenes/two.json", R"({"objects": [{"name": "InTwo"}]})");
    World w;
    SceneManager scenes(w);
    w.addSystem(&scenes);
    ASSERT_TRUE(scenes.loadNow("one"));
    EXPECT_EQ("one", scenes.activeSceneName());
    EXPECT_EQ(0, scenes.activeSceneIndex());

    ASSERT_TRUE(scenes.loadScene(1));
    EXPECT_NE(nullptr, w.find("InOne")) << "applied in the next frame";
    w.frame(1.0 / 60);
    EXPECT_EQ(nullptr, w.find("InOne"));
    EXPECT_NE(nullptr, w.find("InTwo"));
    EXPECT_NE(nullptr, w.find("Keeper")) << "asked to survive scene loads";
    EXPECT_EQ("two", scenes.activeSceneName());
    EXPECT_EQ(1, scenes.activeSceneIndex());

    scenes.setDeterministic(true);
    auto op = scenes.loadSceneAsync("one");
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
    EXPECT_EQ(dust, Resources::load("Prefabs/FX_Dust"));
    GameObject* o = instantiate(*dust, {1, 2, 3}, Quaternion::euler(0, 90, 0));
    ASSERT_NE(nullptr, o);
    EXPECT_EQ((std::vector<std::string>{"awake", "enable"}), eventsOf("dust"));
    EXPECT_FLOAT_EQ(2.0f, o->transform().position().y);
    GameObject* copy = instantiate(*o, {0, 0, 0}, Quaternion::identity());
    EXPECT_EQ("Dust(Clone)", copy->name());
    w.frame(1.0 / 60);
    auto seen = eventsOf("dust");
    EXPECT_EQ(2, std::count(seen.begin(), seen.end(), "start"));

    Log::Capture log;
    EXPECT_EQ(nullptr, Resources::load("Prefabs/Nothing"));
    EXPECT_EQ(nullptr, Resources::load("../../etc/passwd"));
    EXPECT_EQ(2, log.count(Log::Level::Error));
}

}  // namespace
}  // namespace stin::test
