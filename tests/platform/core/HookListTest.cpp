/*
 * Checks which components a pass over a hook reaches when hooks switch, create or destroy
 * components while it runs. Actors log their hooks to the global event list, and one of them is
 * given an action that changes the world in the middle of its update. After each frame the tests
 * compare who ran which hook, and in what order. Order follows creation, so the order of the actor
 * calls in a test matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

namespace stin::test {

// A recorder that also runs an action in its per-frame hook. It overrides update only: its per-step
// and after-update hooks are the recorder's, which must still run.
class Actor : public Recorder {
    STIN_COMPONENT(Actor)
public:
    // May be empty, in which case update only records.
    std::function<void()> onUpdate;
    void update() override {
        // Recorded before the action runs, so an actor that switches itself off still shows up in
        // that frame's updates.
        Recorder::update();
        if (onUpdate) onUpdate();
    }
};
STIN_REGISTER_COMPONENT(Actor)

namespace {

constexpr double kFrame = 1.0 / 60.0;

Actor* actor(World& w, const std::string& label) {
    GameObject* o = w.createObject(label);
    // Inactive until the label is set, so that awake and enable are logged under the right name.
    o->setActive(false);
    auto* a = o->addComponent<Actor>();
    a->label = label;
    o->setActive(true);
    return a;
}

// Who ran `what` in `frame`, in the order they ran.
std::vector<std::string> ran(const std::string& what, long frame) {
    std::vector<std::string> out;
    for (const Event& e : events())
        if (e.what == what && e.frame == frame) out.push_back(e.who);
    return out;
}

using Names = std::vector<std::string>;

TEST(HookLists, enabling_and_disabling_in_a_hook_reach_later_components_in_the_same_pass_and_keep_the_order) {
    events().clear();
    World w;
    // Made before a, so its turn in a pass is already over when a's action runs; c and d come
    // after.
    Actor* e = actor(w, "e");
    Actor* a = actor(w, "a");
    actor(w, "b");
    Actor* c = actor(w, "c");
    Actor* d = actor(w, "d");
    w.frame(kFrame);
    e->setEnabled(false);
    d->setEnabled(false);
    a->onUpdate = [&] {
        c->setEnabled(false);
        d->setEnabled(true);
        e->setEnabled(true);
        // The action is dropped after one run, so later frames show its lasting effect only.
        a->onUpdate = nullptr;
    };
    w.frame(kFrame);
    const long f = Time::frameCount;
    EXPECT_EQ((Names{"a", "b", "d"}), ran("update", f)) << "c was switched off before its turn, d on before it";
    EXPECT_EQ((Names{"e", "a", "b", "d"}), ran("late", f)) << "e came back too late for this frame's updates only";
    w.frame(kFrame);
    EXPECT_EQ((Names{"e", "a", "b", "d"}), ran("update", f + 1)) << "a component switched back on keeps its place";
    // Three frames after it was created, c still returns to its place between b and d, not to the
    // end.
    c->setEnabled(true);
    w.frame(kFrame);
    EXPECT_EQ((Names{"e", "a", "b", "c", "d"}), ran("update", f + 2));
}

TEST(HookLists, a_component_that_switches_itself_off_misses_its_later_hooks_until_switched_on) {
    events().clear();
    World w;
    Actor* a = actor(w, "a");
    w.frame(kFrame);
    // Its update is already logged by then, but the later pass of the same frame must skip it.
    a->onUpdate = [&] { a->setEnabled(false); };
    w.frame(kFrame);
    const long f = Time::frameCount;
    EXPECT_EQ((Names{"a"}), ran("update", f));
    EXPECT_TRUE(ran("late", f).empty());
    w.frame(kFrame);
    EXPECT_TRUE(ran("update", f + 1).empty());
    a->onUpdate = nullptr;
    a->setEnabled(true);
    w.frame(kFrame);
    EXPECT_EQ((Names{"a"}), ran("update", f + 2));
    EXPECT_EQ((Names{"a"}), ran("late", f + 2));
}

TEST(HookLists, what_a_hook_destroys_runs_to_the_end_of_the_frame_then_is_gone) {
    events().clear();
    World w;
    Actor* a = actor(w, "a");
    Actor* b = actor(w, "b");
    actor(w, "c");
    w.frame(kFrame);
    a->onUpdate = [&] {
        // Two kinds of destruction: b goes with its whole object, while of a only the component
        // goes and its object stays.
        w.destroy(&b->gameObject());
        w.destroy(a);
        a->onUpdate = nullptr;
    };
    // Turns false once the actor is destroyed, which the plain pointer b can't show; b must not be
    // used after that frame.
    Ref<Actor> gone(b);
    w.frame(kFrame);
    const long f = Time::frameCount;
    EXPECT_EQ((Names{"a", "b", "c"}), ran("update", f));
    EXPECT_EQ((Names{"a", "b", "c"}), ran("late", f));
    EXPECT_EQ((Names{"b", "a"}), ran("disable", f)) << "in the order they were destroyed";
    EXPECT_EQ((Names{"b", "a"}), ran("destroy", f));
    EXPECT_FALSE(gone);
    w.frame(kFrame);
    EXPECT_EQ((Names{"c"}), ran("update", f + 1));
    // This hook runs only in frames in which a fixed step falls due, and this one is such a frame.
    EXPECT_EQ((Names{"c"}), ran("fixed", f + 1)) << "the per-step hook list lost them too";
    ASSERT_NE(nullptr, w.find("a")) << "the object of a destroyed component stays";
    EXPECT_EQ(nullptr, w.find("a")->getComponent<Actor>());
}

TEST(HookLists, components_made_during_a_frame_start_in_creation_order_before_their_first_hooks) {
    events().clear();
    World w;
    Actor* a = actor(w, "a");
    actor(w, "b");
    w.frame(kFrame);
    Actor* z = nullptr;
    // Objects made inside a hook get awake and enable at once, but start and the frame hooks wait
    // for the next frame. z is switched off before it could start.
    a->onUpdate = [&] {
        actor(w, "x");
        actor(w, "y");
        z = actor(w, "z");
        z->setEnabled(false);
        a->onUpdate = nullptr;
    };
    w.frame(kFrame);
    const long f = Time::frameCount;
    EXPECT_EQ((Names{"a", "b"}), ran("update", f));
    EXPECT_EQ((Names{"a", "b"}), ran("late", f)) << "not started yet";
    // z is listed because it was enabled on creation, before it was switched off.
    EXPECT_EQ((Names{"x", "y", "z"}), ran("enable", f));
    w.frame(kFrame);
    EXPECT_EQ((Names{"x", "y"}), ran("start", f + 1)) << "z is switched off";
    EXPECT_EQ((Names{"a", "b", "x", "y"}), ran("update", f + 1));
    z->setEnabled(true);
    w.frame(kFrame);
    // Start is put off, not lost: it comes in the first frame that finds z enabled.
    EXPECT_EQ((Names{"z"}), ran("start", f + 2));
    EXPECT_EQ((Names{"a", "b", "x", "y", "z"}), ran("update", f + 2));
    Names zs = eventsOf("z");
    // How many fixed steps fall into these frames is a matter of timing, so they are left out to
    // make the rest an exact sequence.
    std::erase(zs, "fixed");
    EXPECT_EQ((Names{"awake", "enable", "disable", "enable", "start", "update", "late"}), zs);
}

TEST(HookLists, deactivating_an_object_takes_its_components_out_of_every_pass) {
    events().clear();
    World w;
    Actor* a = actor(w, "a");
    Actor* b = actor(w, "b");
    Actor* child = actor(w, "child");
    // Makes the child depend on b's object, so switching that one object must take both actors out
    // and bring both back.
    child->transform().setParent(&b->transform());
    w.frame(kFrame);
    a->onUpdate = [&] { b->gameObject().setActive(false); };
    w.frame(kFrame);
    const long f = Time::frameCount;
    EXPECT_EQ((Names{"a"}), ran("update", f));
    EXPECT_EQ((Names{"a"}), ran("late", f));
    // Replaces the action that switched b off, which would otherwise run again in the next frame.
    a->onUpdate = [&] { b->gameObject().setActive(true); };
    w.frame(kFrame);
    EXPECT_EQ((Names{"a", "b", "child"}), ran("update", f + 1)) << "back on before their turn";
    EXPECT_EQ((Names{"a", "b", "child"}), ran("late", f + 1));
}

}  // namespace
}  // namespace stin::test
