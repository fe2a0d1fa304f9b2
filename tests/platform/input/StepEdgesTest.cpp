// What fixed-step hooks see of keys, named buttons and touch-control buttons: edges of the frames since
// the last step, while per-frame hooks see only their own frame's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "support/EngineRig.h"

namespace stin::test {

// Notes what each fixed step and each frame sees of one button.
class EdgeProbe : public Component {
    STIN_COMPONENT(EdgeProbe)
public:
    static void describe(TypeBuilder<EdgeProbe>&) {}
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    std::function<Seen()> read;
    std::vector<Seen> steps, frames;
    void fixedUpdate() override { steps.push_back(read()); }
    void update() override { frames.push_back(read()); }
};
STIN_REGISTER_COMPONENT(EdgeProbe)

namespace {

struct Source {
    const char* name;
    std::function<void(Engine&, bool)> report;
    std::function<EdgeProbe::Seen()> read;
};

std::vector<Source> sources() {
    return {
        {"key W", [](Engine& e, bool d) { e.input().reportKey(Key::W, d); },
         [] {
             const Input& i = Input::get();
             return EdgeProbe::Seen{i.getKey(Key::W), i.getKeyDown(Key::W), i.getKeyUp(Key::W)};
         }},
        {"button Jump", [](Engine& e, bool d) { e.input().reportKey(Key::Space, d); },
         [] {
             const Input& i = Input::get();
             return EdgeProbe::Seen{i.getButton("Jump"), i.getButtonDown("Jump"), i.getButtonUp("Jump")};
         }},
        {"touch Attack", [](Engine& e, bool d) { e.touch().reportButton("Attack", d); },
         [] {
             const TouchControls& t = TouchControls::get();
             return EdgeProbe::Seen{t.getButton("Attack"), t.getButtonDown("Attack"), t.getButtonUp("Attack")};
         }},
    };
}

// Frames of half a step: every other frame has a step.
struct Probed : EngineRig {
    EdgeProbe* probe = nullptr;
    explicit Probed(const Source& s) : EngineRig(0.01) {
        probe = world.createObject("probe")->addComponent<EdgeProbe>();
        probe->read = s.read;
        world.frame(0.02);  // start, and one step to settle the phase
        probe->steps.clear();
        probe->frames.clear();
    }
};

using Seen = EdgeProbe::Seen;

TEST(StepEdges, a_press_and_a_release_in_frames_without_a_step_reach_the_next_step) {
    for (const Source& s : sources()) {
        SCOPED_TRACE(s.name);
        Probed p(s);
        s.report(p.engine, true);
        p.frame();  // no step
        p.frame();  // a step
        s.report(p.engine, false);
        p.frame();  // no step
        p.frame();  // a step
        p.frame();
        p.frame();
        EXPECT_EQ((std::vector<Seen>{{true, true, false}, {false, false, true}, {false, false, false}}), p.probe->steps);
        EXPECT_EQ((std::vector<Seen>{{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false},
                                     {false, false, false}, {false, false, false}}),
                  p.probe->frames)
            << "per-frame code sees each edge in its own frame only";
    }
}

TEST(StepEdges, a_tap_between_two_steps_is_held_for_one_step) {
    for (const Source& s : sources()) {
        SCOPED_TRACE(s.name);
        Probed p(s);
        s.report(p.engine, true);
        s.report(p.engine, false);
        p.frame();  // no step: the tap went down and up inside it
        p.frame();
        p.frame();
        p.frame();
        EXPECT_EQ((std::vector<Seen>{{true, true, true}, {false, false, false}}), p.probe->steps);
        EXPECT_EQ((Seen{false, true, true}), p.probe->frames[0]);
    }
}

TEST(StepEdges, two_steps_in_one_frame_see_an_edge_once) {
    for (const Source& s : sources()) {
        SCOPED_TRACE(s.name);
        Probed p(s);
        s.report(p.engine, true);
        p.world.frame(0.04);
        EXPECT_EQ((std::vector<Seen>{{true, true, false}, {true, false, false}}), p.probe->steps);
    }
}

}  // namespace
}  // namespace stin::test
