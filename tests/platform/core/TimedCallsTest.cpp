/*
 * Checks work that a component puts off: calls by name after a delay, and routines that wait for
 * frames or for game time. Each test starts such work on a component and steps the World with run.
 * Recorder counts the delayed calls that arrive, while Waiter notes the frame in which each
 * routine finished. Time::timeScale and Waiter::ended outlive a World, so the first is set back to
 * 1 and the second is compared with an earlier reading.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "support/Recorder.h"

namespace stin::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

void run(World& w, double seconds) {
    // Rounds to whole frames, so the time that passes may differ a little from the time asked for:
    // 0.49 s is 29.4 frames and runs 29, 0.02 s is 1.2 and runs 1.
    for (long n = std::lround(seconds / kFrame); n > 0; --n) w.frame(kFrame);
}

TEST(DelayedCalls, once_repeating_cancel_by_name_and_is_invoking) {
    World w;
    GameObject* a = w.createObject("a");
    auto* once = a->addComponent<Recorder>();
    auto* repeat = w.createObject("b")->addComponent<Recorder>();

    once->invoke("ping", 0.5f);
    repeat->invokeRepeating("ping", 0.1f, 0.25f);
    EXPECT_TRUE(once->isInvoking("ping"));
    EXPECT_FALSE(once->isInvoking("hit"));

    run(w, 0.49);
    EXPECT_EQ(0, once->pings);
    // This is the 30th frame, where the call due at 0.5 s falls.
    run(w, 0.02);
    EXPECT_EQ(1, once->pings);
    EXPECT_FALSE(once->isInvoking());

    run(w, 0.5);  // due at 0.1, 0.35, 0.6, 0.85 -> four by t = 1.01
    EXPECT_EQ(4, repeat->pings);
    EXPECT_TRUE(repeat->isInvoking("ping"));
    repeat->cancelInvoke("ping");
    EXPECT_FALSE(repeat->isInvoking());
    run(w, 1.0);
    EXPECT_EQ(4, repeat->pings);
    EXPECT_EQ(1, once->pings);
}

TEST(DelayedCalls, an_unknown_operation_is_an_error_and_a_destroyed_target_is_skipped) {
    World w;
    Log::Capture log;
    auto* r = w.createObject("a")->addComponent<Recorder>();
    r->invoke("noSuchThing", 0.0f);
    // The unknown name is reported by the call itself, before a frame has run.
    EXPECT_EQ(1, log.count(Log::Level::Error));
    EXPECT_TRUE(log.contains("noSuchThing"));
    r->invokeRepeating("ping", 0.0f, 0.1f);
    w.destroy(&r->gameObject());
    // The repeating call would fall due several times in this half second. With its target gone it
    // is dropped without a second error.
    run(w, 0.5);
    EXPECT_EQ(1, log.count(Log::Level::Error));
}

class Waiter : public Component {
    STIN_COMPONENT(Waiter)
    std::vector<std::pair<std::string, long>> done;  // name, frame
    bool alive = false;
    // Static, so that it can still be read when the Waiter itself has been destroyed.
    static inline int ended = 0;

    // The name is taken by value because it is read after the wait; a reference to the caller's
    // temporary string would dangle by then.
    Routine after(std::string name, double seconds) {
        co_await wait(seconds);
        done.emplace_back(name, Time::frameCount);
    }
    Routine frames(std::string name, int n) {
        for (int i = 0; i < n; ++i) co_await nextFrame();
        done.emplace_back(name, Time::frameCount);
    }
    Routine forever() {
        // The loop below has no end, so this destructor runs when the suspended routine is
        // destroyed. It writes through a reference into the Waiter, so the routine has to be
        // destroyed while its component still exists.
        struct Alive {
            bool& flag;
            ~Alive() {
                flag = false;
                ++ended;
            }
        } guard{alive};
        alive = true;
        for (;;) co_await nextFrame();
    }
};
STIN_REGISTER_COMPONENT(Waiter)

TEST(Routines, several_run_at_once_next_frame_and_waits_in_game_time) {
    World w;
    auto* r = w.createObject("o")->addComponent<Waiter>();
    w.frame(kFrame);  // frame 1
    r->startRoutine(r->after("half", 0.5));
    r->startRoutine(r->after("tenth", 0.1));
    r->startRoutine(r->frames("two frames", 2));
    Time::timeScale = 0.5f;  // 0.1 s of game time now takes 0.2 s
    // 0.21 s rounds to 13 frames, numbers 2 to 14. At half speed they add 13/120 = 0.108 s of game
    // time, enough for "tenth" and far from "half".
    run(w, 0.21);
    ASSERT_EQ(2u, r->done.size());
    EXPECT_EQ("two frames", r->done[0].first);
    EXPECT_EQ(3, r->done[0].second);
    EXPECT_EQ("tenth", r->done[1].first);
    EXPECT_EQ(13, r->done[1].second);  // started at 1/60 s; 12 frames of 1/120 s of game time later
    Time::timeScale = 0.0f;
    // 300 frames at scale 0 must not move the remaining wait forward.
    run(w, 5.0);
    EXPECT_EQ(2u, r->done.size());
    Time::timeScale = 1.0f;
    run(w, 0.5);
    ASSERT_EQ(3u, r->done.size());
    EXPECT_EQ("half", r->done[2].first);
}

TEST(Routines, end_with_their_object_and_stop_on_deactivation) {
    World w;
    GameObject* a = w.createObject("a");
    auto* r = a->addComponent<Waiter>();
    r->startRoutine(r->forever());
    run(w, 0.1);
    EXPECT_TRUE(r->alive);
    a->setActive(false);
    run(w, 0.05);
    EXPECT_FALSE(r->alive) << "deactivating stops routines";
    a->setActive(true);

    GameObject* b = w.createObject("b");
    auto* q = b->addComponent<Waiter>();
    Ref<Waiter> ref(q);
    q->startRoutine(q->forever());
    run(w, 0.05);
    w.destroy(b);
    EXPECT_TRUE(q->alive) << "removal waits for the end of the frame";
    // The counter already holds the routine of the first object, hence the comparison with this
    // value rather than with a fixed number.
    int endedBefore = Waiter::ended;
    run(w, 0.05);
    EXPECT_FALSE(ref);
    EXPECT_EQ(endedBefore + 1, Waiter::ended) << "the routine's locals are destroyed with its object";
}

TEST(Routines, cannot_start_on_an_inactive_object) {
    World w;
    Log::Capture log;
    GameObject* a = w.createObject("a");
    auto* r = a->addComponent<Waiter>();
    a->setActive(false);
    r->startRoutine(r->forever());
    EXPECT_FALSE(r->alive);
    EXPECT_EQ(1, log.count(Log::Level::Error));
}

}  // namespace
}  // namespace stin::test
