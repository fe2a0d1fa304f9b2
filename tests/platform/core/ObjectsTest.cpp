/*
 * Checks the life of game objects in a World: waking, switching on and off, destruction, messages,
 * and lookup by name, path, tag and type. The tests build small trees, often through recorderOn,
 * and step the world by hand in frames of 1/60 s. A recorder notes its hooks under its label in a
 * log outside the World, which eventsOf and countOf read back. Since that log outlives each World,
 * the tests that read it clear it first. Time::timeScale is shared in the same way, so the test
 * that stops time sets it back to 1.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

namespace stin {

// Looks for the recorders below it when it wakes, as an animator looks for its figure's clip player.
class ChildFinder final : public Component {
    STIN_COMPONENT(ChildFinder)
public:
    static void describe(TypeBuilder<ChildFinder>&) {}
    // The answer is taken once, at waking, so found stays false if the recorder below does not yet
    // count as active at that moment.
    void awake() override { found = gameObject().getComponentInChildren<test::Recorder>() != nullptr; }
    bool found = false;
};
STIN_REGISTER_COMPONENT(ChildFinder)

}  // namespace stin

namespace stin::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Labelled before its creation hooks run, as the scene loader sets fields first.
Recorder* recorderOn(World& w, const std::string& name, Transform* parent = nullptr) {
    GameObject* o = w.createObject(name, parent);
    // Switching the object off holds back the awake and enable hooks that adding the component
    // would run. They run at setActive(true) instead, when the label is already set, so the log
    // has them under the right name. Under an inactive parent they wait further, until that parent
    // is switched on.
    o->setActive(false);
    auto* r = o->addComponent<Recorder>();
    r->label = name;
    o->setActive(true);
    return r;
}

long countOf(const std::string& who, const std::string& what) {
    auto list = eventsOf(who);
    return std::count(list.begin(), list.end(), what);
}

// What CI runs must have its asserts compiled in, or a broken invariant passes unseen. A packager's
// Release build defines NDEBUG and shows this test as skipped.
TEST(Asserts, are_on_in_the_tested_build) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, so the death check below is not reached in a build whose
    // assert does nothing.
    GTEST_SKIP() << "NDEBUG is defined: this build has no asserts";
#endif
    ASSERT_FALSE(World::exists());
    // The statement runs in a child process, which is expected to die with this text; the test
    // process itself goes on.
    EXPECT_DEATH(World::current(), "No World exists");
}

TEST(Destroy, now_takes_effect_at_the_end_of_the_frame_and_handles_read_empty) {
    events().clear();
    World w;
    Recorder* r = recorderOn(w, "doomed");
    // One handle each for the component, the object and its transform: all three must read empty
    // after a single destroy of the object.
    Ref<Recorder> comp(r);
    Ref<GameObject> obj(&r->gameObject());
    Ref<Transform> tr(&r->transform());
    w.frame(kFrame);
    w.destroy(obj.get());
    EXPECT_TRUE(obj) << "still there for the rest of the frame";
    w.frame(kFrame);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(tr);
    EXPECT_EQ(nullptr, w.find("doomed"));
    auto seen = eventsOf("doomed");
    // Keeps size() - 2 below from wrapping round when fewer than two events were logged.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ("disable", seen[seen.size() - 2]);
    EXPECT_EQ("destroy", seen.back());
    EXPECT_EQ(1, countOf("doomed", "destroy"));
}

TEST(Destroy, after_a_delay_in_game_time_and_children_go_with_their_parent) {
    events().clear();
    World w;
    Recorder* parent = recorderOn(w, "parent");
    Recorder* child = recorderOn(w, "child", &parent->transform());
    Ref<Recorder> c(child);
    w.destroy(&parent->gameObject(), 0.5f);
    // 29 frames are 0.483 s of the 0.5 s delay, so the child must still be there.
    for (int i = 0; i < 29; ++i) w.frame(kFrame);
    EXPECT_TRUE(c);
    // Ten more frames at scale 0 add no game time. A delay counted in real time would have run out
    // here, at 39 frames or 0.65 s.
    Time::timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) w.frame(kFrame);
    EXPECT_TRUE(c) << "the delay is game time";
    Time::timeScale = 1.0f;
    // Frames 30 and 31 of running time bring the total to 0.517 s. The second one leaves room for
    // rounding in the sum of the frame times.
    w.frame(kFrame);
    w.frame(kFrame);
    EXPECT_FALSE(c);
    EXPECT_EQ(1, countOf("child", "destroy"));
}

TEST(Destroy, a_component_alone_leaves_its_object) {
    World w;
    Recorder* r = recorderOn(w, "keep");
    Ref<Recorder> comp(r);
    w.destroy(r);
    w.frame(kFrame);
    EXPECT_FALSE(comp);
    ASSERT_NE(nullptr, w.find("keep"));
    // The object is looked up again by name, which shows that it is still active and has lost
    // nothing but the recorder.
    EXPECT_EQ(nullptr, w.find("keep")->getComponent<Recorder>());
}

TEST(Activation, deactivating_a_parent_stops_its_childrens_hooks_until_reactivated) {
    events().clear();
    World w;
    Recorder* parent = recorderOn(w, "p");
    recorderOn(w, "c", &parent->transform());
    w.frame(kFrame);
    parent->gameObject().setActive(false);
    // Fetched by path because find passes over inactive objects, and the child now counts as one
    // through its parent while its own flag stays true.
    GameObject* child = w.findPath("p/c");
    ASSERT_NE(nullptr, child);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(nullptr, w.find("c")) << "find sees active objects only";
    long before = countOf("c", "update");
    for (int i = 0; i < 5; ++i) w.frame(kFrame);
    EXPECT_EQ(before, countOf("c", "update"));
    EXPECT_EQ(1, countOf("c", "disable"));
    parent->gameObject().setActive(true);
    w.frame(kFrame);
    // One frame after reactivation gives exactly one more update. Enable runs a second time, but
    // start belongs to the component's first activation and stays at one.
    EXPECT_EQ(before + 1, countOf("c", "update"));
    EXPECT_EQ(2, countOf("c", "enable"));
    EXPECT_EQ(1, countOf("c", "start"));
}

TEST(Activation, an_object_created_inactive_wakes_when_activated) {
    events().clear();
    World w;
    GameObject* o = w.createObject("late");
    o->setActive(false);
    // Setting the label after addComponent is early enough here: the object is inactive, so no
    // hook has run yet.
    o->addComponent<Recorder>()->label = "late";
    w.frame(kFrame);
    EXPECT_TRUE(eventsOf("late").empty());
    o->setActive(true);
    w.frame(kFrame);  // 1/30 s in: one fixed step
    EXPECT_EQ((std::vector<std::string>{"awake", "enable", "start", "fixed", "update", "late"}), eventsOf("late"));
}

// A task set switched on at the start of a level: the objects in it wake with their whole tree active.
TEST(Activation, a_parent_woken_by_switching_on_its_tree_finds_its_active_children) {
    events().clear();
    World w;
    GameObject* set = w.createObject("set");
    set->setActive(false);
    GameObject* enemy = w.createObject("enemy", &set->transform());
    // The finder sits above the recorder. When the set is switched on, the figure must already
    // count as active by the time the finder's awake looks for it, whichever of the two wakes
    // first.
    auto* finder = enemy->addComponent<ChildFinder>();
    recorderOn(w, "figure", &enemy->transform());
    EXPECT_TRUE(eventsOf("figure").empty()) << "nothing under an inactive parent wakes";
    set->setActive(true);
    EXPECT_TRUE(finder->found);
    // No frame has run, so start is not in the list: switching on wakes and enables at once, and
    // start waits for the frame.
    EXPECT_EQ((std::vector<std::string>{"awake", "enable"}), eventsOf("figure"));
}

TEST(Messages, upward_reach_parents_and_a_required_receiver_is_reported) {
    World w;
    Recorder* root = recorderOn(w, "root");
    GameObject* mid = w.createObject("mid", &root->transform());
    GameObject* leaf = w.createObject("leaf", &mid->transform());
    Log::Capture log;

    // Neither leaf nor mid has a receiver, so the message has to pass both to reach root.
    EXPECT_TRUE(leaf->sendMessageUpwards("hit", 5.0f));
    EXPECT_EQ(1, root->received);
    EXPECT_FLOAT_EQ(5.0f, root->lastArg);
    EXPECT_TRUE(leaf->sendMessageUpwards("hit", 2));  // an int reaches a float operation
    EXPECT_FLOAT_EQ(2.0f, root->lastArg);

    EXPECT_FALSE(leaf->sendMessage("hit", 1.0f));
    EXPECT_EQ(0, log.count(Log::Level::Error)) << "no receiver needed unless asked";
    // The last argument asks for a receiver. The result is still false, but now one error is
    // logged.
    EXPECT_FALSE(leaf->sendMessage("hit", 1.0f, true));
    EXPECT_EQ(1, log.count(Log::Level::Error));
    EXPECT_TRUE(root->gameObject().broadcastMessage("hit", 1.0f));
    // Three deliveries: the float, the int and the broadcast. The two sendMessage calls on leaf
    // stay on leaf and do not climb to root.
    EXPECT_EQ(3, root->received);
}

TEST(Find, by_tag_returns_active_objects_in_creation_order_and_by_type) {
    World w;
    GameObject* a = w.createObject("a");
    GameObject* b = w.createObject("b");
    GameObject* c = w.createObject("c");
    for (GameObject* o : {a, b, c}) o->setTag("Takes");
    b->setActive(false);
    EXPECT_EQ((std::vector<GameObject*>{a, c}), w.findObjectsWithTag("Takes"));
    EXPECT_EQ(a, w.findWithTag("Takes"));
    a->setActive(false);
    EXPECT_EQ(c, w.findWithTag("Takes"));
    EXPECT_EQ(nullptr, w.findWithTag("Player"));
    c->addComponent<Recorder>();
    EXPECT_EQ(c->getComponent<Recorder>(), w.findObjectOfType<Recorder>());
    EXPECT_EQ(1u, w.findObjectsOfType<Recorder>().size());
}

// Tags given, changed and taken in any order still list in creation order, and the dead drop out.
TEST(Find, by_tag_keeps_creation_order_through_retagging_and_destruction) {
    World w;
    std::vector<GameObject*> o;
    for (const char* name : {"a", "b", "c", "d"}) o.push_back(w.createObject(name));
    // Tagged in the order d, b, a, so a list kept in order of tagging would give the wrong answer
    // below.
    o[3]->setTag("Guard");
    o[1]->setTag("Guard");
    o[0]->setTag("Guard");
    o[2]->setTag("Lure");
    EXPECT_EQ((std::vector<GameObject*>{o[0], o[1], o[3]}), w.findObjectsWithTag("Guard"));
    o[1]->setTag("Lure");
    EXPECT_EQ((std::vector<GameObject*>{o[1], o[2]}), w.findObjectsWithTag("Lure"));
    EXPECT_EQ((std::vector<GameObject*>{o[0], o[3]}), w.findObjectsWithTag("Guard"));
    // The other three carry Guard or Lure by now, which leaves a as the single object under the
    // default tag.
    o[0]->setTag("Untagged");
    EXPECT_EQ(o[3], w.findWithTag("Guard"));
    EXPECT_EQ((std::vector<GameObject*>{o[0]}), w.findObjectsWithTag("Untagged"));
    GameObject* child = w.createObject("e", &o[3]->transform());
    child->setTag("Guard");
    // No frame is run after this: the object and its child must be out of the tag list as soon as
    // the call returns.
    w.destroyImmediate(o[3]);
    EXPECT_TRUE(w.findObjectsWithTag("Guard").empty()) << "the child died with its parent";
    GameObject* late = w.createObject("f");
    late->setTag("Lure");
    // Leaving Lure and coming back must put c in its old place before f, not at the end of the
    // list.
    o[2]->setTag("Guard");
    o[2]->setTag("Lure");
    EXPECT_EQ((std::vector<GameObject*>{o[1], o[2], late}), w.findObjectsWithTag("Lure"));
}

}  // namespace
}  // namespace stin::test
