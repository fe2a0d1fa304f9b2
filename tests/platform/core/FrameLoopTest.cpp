/*
 * Checks the order and timing of the steps inside one world frame. Recorder components log their
 * hooks to a global event list, each with the frame it ran in, and the tests compare that log with
 * the expected order and counts. The list outlives a world, so a test that reads it clears it
 * first. One test plugs in a system of its own instead, to see the time values during a physics
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/World.h"
#include "support/Recorder.h"

namespace stin::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The component is added to an object that is already active, so its creation hooks run before the
// label is set. Use this only where those hooks don't matter.
Recorder* makeRecorder(World& w, const std::string& label) {
    GameObject* o = w.createObject(label);
    auto* r = o->addComponent<Recorder>();
    r->label = label;
    return r;
}

// Rank of each hook within one frame, in the documented order of steps.
int rank(const std::string& what) {
    // Equal ranks leave the order open between two hooks, as with start and routine-begin. A hook
    // missing from the table makes at() throw, which fails the test.
    static const std::map<std::string, int> order{{"start", 3},          {"routine-begin", 3}, {"fixed", 4},
                                                  {"update", 5},         {"invoke", 6},        {"routine-next", 7},
                                                  {"routine-waited", 7}, {"late", 8}};
    return order.at(what);
}

// One time scale with what it must lead to. The two flags tell whether the delayed call and the
// routine's timed wait come due within the frames run; at scale 0 neither does.
struct ScaleCase {
    float scale;
    int frames;
    int fixedSteps;  // floor(frames * kFrame * scale / 0.02)
    bool invokes;
    bool routineWaits;
};

class FrameOrder : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FrameOrder, hooks_run_in_step_order_and_time_scale_gates_steps_calls_and_waits) {
    const ScaleCase c = GetParam();
    events().clear();
    World w;
    Time::timeScale = c.scale;
    GameObject* o = w.createObject("rec");
    o->setActive(false);  // fields first, then the creation hooks, as the loader does
    auto* r = o->addComponent<Recorder>();
    r->label = "rec";
    r->invokeAtStart = true;
    r->startRoutineAtStart = true;
    o->setActive(true);
    EXPECT_EQ((std::vector<std::string>{"awake", "enable"}), eventsOf("rec"));
    // Drops awake and enable, which happen outside a frame's steps and have no rank in the table.
    events().clear();

    for (int f = 0; f < c.frames; ++f) w.frame(kFrame);

    // Within a frame the log is in running order, so comparing each entry with the one before it
    // proves the whole frame sorted.
    std::map<long, std::vector<std::string>> byFrame;
    for (const Event& e : events()) byFrame[e.frame].push_back(e.what);
    for (const auto& [frame, list] : byFrame)
        for (std::size_t i = 1; i < list.size(); ++i)
            EXPECT_LE(rank(list[i - 1]), rank(list[i])) << "frame " << frame << ": " << list[i - 1] << " before " << list[i];

    auto count = [&](const char* what) {
        return std::count_if(events().begin(), events().end(), [&](const Event& e) { return e.what == what; });
    };
    EXPECT_EQ(1, count("start"));
    EXPECT_EQ(c.frames, count("update"));
    EXPECT_EQ(c.frames, count("late"));
    // At scale 0.4, 60 frames cover 0.4 s of game time, which is 20 steps of 0.02 s.
    EXPECT_EQ(c.fixedSteps, count("fixed"));
    EXPECT_EQ(c.invokes ? 1 : 0, count("invoke"));
    EXPECT_EQ(1, count("routine-next")) << "a next-frame wait ends even with time stopped";
    EXPECT_EQ(c.routineWaits ? 1 : 0, count("routine-waited"));
    // Start, the first update and the routine's first step share frame 1; its next-frame step is frame 2.
    EXPECT_EQ("start", byFrame[1].front());
    EXPECT_NE(byFrame[2].end(), std::find(byFrame[2].begin(), byFrame[2].end(), "routine-next"));
}

// The scale times ten goes into the test's name, as a name can't hold a decimal point: 0.4 becomes
// scale4 and 1.0 becomes scale10.
INSTANTIATE_TEST_SUITE_P(TimeScales, FrameOrder,
                         ::testing::Values(ScaleCase{1.0f, 60, 50, true, true}, ScaleCase{0.4f, 60, 20, true, true},
                                           ScaleCase{0.0f, 60, 0, false, false}),
                         [](const auto& c) { return "scale" + std::to_string(static_cast<int>(c.param.scale * 10)); });

TEST(FrameLoop, fixed_steps_are_capped_at_a_third_of_a_second_per_frame) {
    events().clear();
    World w;
    makeRecorder(w, "rec");
    w.frame(kFrame);  // start
    events().clear();
    // Uncapped, two seconds would take 100 steps of 0.02 s. The cap shortens the frame's own delta
    // time as well.
    w.frame(2.0);
    EXPECT_EQ(16, std::count_if(events().begin(), events().end(), [](const Event& e) { return e.what == "fixed"; }));
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime, Time::deltaTime);
}

TEST(FrameLoop, frame_time_inside_a_fixed_step_is_the_step_length) {
    World w;
    struct Probe : System {
        float seen = 0;
        // The sum tests both values at once: 0.02 + 0.02 = 0.04. If the frame's 1/60 were still in
        // place, it would come to about 0.037.
        void physicsStep(float dt) override { seen = dt + Time::deltaTime; }
    } probe;
    w.addSystem(&probe);
    // One frame of 1/60 s is shorter than a 0.02 s step; three add up to 0.05 s, so steps do run.
    for (int i = 0; i < 3; ++i) w.frame(kFrame);
    // The probe is declared after the world and so destroyed before it; it has to be taken out
    // first.
    w.removeSystem(&probe);
    EXPECT_FLOAT_EQ(0.04f, probe.seen);
    EXPECT_FLOAT_EQ(static_cast<float>(kFrame), Time::deltaTime);
}

}  // namespace
}  // namespace stin::test
