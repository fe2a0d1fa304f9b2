/*
 * Checks which clips the hero plays while climbing by stepping a ClimbCourse frame by frame and
 * looking at the live animation states. Some tests hand a climb event straight to
 * HeroAnim::DoClimb, which isolates the choice of clip; the others press keys and let the climbing
 * itself raise the events. In both, a frame has to run after the input before the clips are looked
 * at. Deadlines are counted from the shared clock Time::time, which the course moves on.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "hero/HeroAnim.h"
#include "platform/anim/Animation.h"
#include "traversal/ClimbCourse.h"

namespace stin::test {
namespace {

using Clips = std::vector<std::string>;

// The climbing course with a hand on the hero's clips.
struct ClimbClips : ClimbCourse {
    // Both pointers are borrowed from the hero's object, which the base constructor has to have
    // set up before this body runs.
    explicit ClimbClips(double frameDt) : ClimbCourse(frameDt) {
        anim = hero->gameObject().getComponent<HeroAnim>();
        clips = hero->gameObject().getComponent<Animation>();
    }
    // Throws on an unknown name, so a misspelt clip ends the test with that name instead of
    // passing for one that is not playing. The reference is to the live state: a test can hold it
    // over many frames and watch its time and speed change.
    const AnimationState& clip(const std::string& name) {
        const AnimationState* s = clips->state(name);
        if (!s) throw std::runtime_error("the hero has no clip " + name);
        return *s;
    }
    // Goes by the enabled flag and not by the weight, so a clip at the very start of its fade
    // counts as playing.
    bool playing(const std::string& name) { return clip(name).enabled; }
    // The one clip of these that plays; empty when none or more than one does.
    std::string playingOf(const Clips& names) {
        std::string found;
        for (const std::string& n : names)
            if (playing(n)) {
                // Giving up on the second match makes a non-empty result proof that exactly one of
                // the clips plays.
                if (!found.empty()) return {};
                found = n;
            }
        return found;
    }
    HeroAnim* anim = nullptr;
    Animation* clips = nullptr;
};

// ---- One clip per climb state ----------------------------------------------------------------------

struct StateCase {
    const char* name;
    // Passed to DoClimb as it stands.
    const char* event;
    Clips clips;   // one of these plays
    float fade;    // seconds until it has the whole weight
    bool flag;     // a random pick: HeroAnim holds its flag while it plays
};
// GoogleTest finds this overload by argument type and prints the case's name instead of the bytes
// of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ClimbClip : public testing::TestWithParam<std::tuple<StateCase, double>> {};

TEST_P(ClimbClip, each_climb_state_fades_to_its_clip) {
    const auto& [c, dt] = GetParam();
    ClimbClips course(dt);
    course.until(1.0);
    course.anim->DoClimb(c.event);
    course.frame();
    ASSERT_EQ(HeroAnim::MainState::Climbing, course.anim->mainState);
    // The pick is kept by name, so the weight below is checked on the same clip that began the
    // fade, not on a later pick.
    const std::string shown = course.playingOf(c.clips);
    ASSERT_FALSE(shown.empty()) << "one of the state's clips plays";
    // A fade of 0 puts the clip at full weight at once, so there is no partial weight to see.
    if (c.fade > 0.0f) {
        EXPECT_LT(course.clip(shown).weight, 1.0f) << "fading in";
    }
    // The extra 0.01 s keeps rounding from stopping the clock just short of the fade's end; a 0.4
    // s fade is checked 0.41 s on.
    course.until(Time::time + c.fade + 0.01);
    EXPECT_FLOAT_EQ(1.0f, course.clip(shown).weight);
    // For a state with a single clip all five flags have to be down. For a random pick one raised
    // flag is enough, whichever it is.
    EXPECT_EQ(c.flag, course.anim->climbMotion || course.anim->prepareMotion || course.anim->preShortMotion ||
                          course.anim->shortMotion || course.anim->overhangMotion);
}

// Fifteen states at two frame times make thirty cases.
INSTANTIATE_TEST_SUITE_P(
    HeroAnim, ClimbClip,
    testing::Combine(
        testing::Values(
            StateCase{"WallClimb", "WallClimb", {"climb_wallclimb"}, 0.4f, false},
            StateCase{"WallJump", "WallJump", {"climb_walljump"}, 0.4f, false},
            StateCase{"Overhang", "Overhang", {"climb_overhang", "climb_overhang2", "climb_overhang3"}, 0.1f, true},
            StateCase{"Prepare", "Prepare", {"climb_prepare", "climb_prepare2", "climb_prepare3"}, 0.1f, true},
            StateCase{"PreShort", "PreShort", {"climb_preShort", "climb_preShort2", "climb_preShort3"}, 0.1f, true},
            StateCase{"PreOh", "PreOh", {"climb_preOh"}, 0.3f, false},
            StateCase{"Ledge", "Ledge", {"climb_ledge", "climb_ledge2", "climb_ledge3"}, 0.1f, true},
            StateCase{"Catch", "Catch", {"climb_catch"}, 0.0f, false},
            StateCase{"Climb", "Climb", {"climb_1", "climb_2", "climb_3"}, 0.1f, true},
            StateCase{"Short", "Short", {"climb_short", "climb_short2", "climb_short3"}, 0.1f, true},
            StateCase{"Edge", "Edge", {"climb_hang"}, 0.15f, false},
            StateCase{"Corner", "Corner", {"climb_corner"}, 0.4f, false},
            StateCase{"HangL", "HangL", {"climb_hangL"}, 0.3f, false},
            StateCase{"HangR", "HangR", {"climb_hangR"}, 0.3f, false},
            StateCase{"Top", "Top", {"climb_lift"}, 0.2f, false}),
        testing::Values(kStepDt, k60)),
    [](const testing::TestParamInfo<std::tuple<StateCase, double>>& i) {
        return std::string(std::get<0>(i.param).name) + (std::get<1>(i.param) == kStepDt ? "_Step" : "_60fps");
    });

TEST(HeroAnim, the_vault_clips_play_at_1_1_times_their_speed) {
    ClimbClips course(k60);
    course.until(1.0);
    course.anim->DoClimb("Ledge");
    course.frame();
    // Which of the three was picked is random, so the speed is checked on all of them.
    for (const char* clip : {"climb_ledge", "climb_ledge2", "climb_ledge3"})
        EXPECT_FLOAT_EQ(1.1f, course.clip(clip).speed) << clip;
}

// ---- Random picks play to their end -----------------------------------------------------------------

class RandomPick : public testing::TestWithParam<bool> {};

// Sends a ledge event while a random climb clip is still running. Left alone, that clip holds the
// ledge back until it ends; an edge event in between drops climbMotion and frees the next pick.
TEST_P(RandomPick, a_ledge_during_a_climb_pick_waits_for_its_end_unless_an_edge_came_between) {
    const bool edgeBetween = GetParam();
    ClimbClips course(k60);
    course.until(1.0);
    course.anim->DoClimb("Climb");
    course.frame();
    const std::string pick = course.playingOf({"climb_1", "climb_2", "climb_3"});
    ASSERT_FALSE(pick.empty());
    ASSERT_TRUE(course.anim->climbMotion);
    // The pick began in the frame just run, so its end is its whole length from now.
    const double ends = Time::time + course.clip(pick).length();
    if (edgeBetween) {
        course.anim->DoClimb("Edge");
        // The flag falls inside the DoClimb call itself; no frame is run before this check.
        EXPECT_FALSE(course.anim->climbMotion);
    }
    course.anim->DoClimb("Ledge");
    const Clips ledge{"climb_ledge", "climb_ledge2", "climb_ledge3"};
    if (edgeBetween) {
        course.frame();
        EXPECT_FALSE(course.playingOf(ledge).empty()) << "a new pick at once";
        return;
    }
    // Looks one frame ahead, so the last frame run still finishes before the clip's end. The 1e-6
    // keeps a frame that lands on the end from counting as before it through rounding.
    while (Time::time + course.dt < ends - 1e-6) {
        course.frame();
        ASSERT_TRUE(course.playingOf(ledge).empty()) << "at " << Time::time << ", the climb pick ends at " << ends;
    }
    // Up to two frames past the end are allowed for the waiting ledge to start.
    course.until(ends + 2.0 * course.dt);
    EXPECT_FALSE(course.playingOf(ledge).empty()) << "once the climb pick has ended";
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, RandomPick, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "EdgeBetween" : "NothingBetween");
});

// ---- Clips that follow the climbing input -----------------------------------------------------------

TEST(HeroAnim, the_wall_climb_clip_runs_with_the_vertical_input_and_holds_without_it) {
    // Starts from a hang on edge A and goes on to the wall with E. The clip's speed then has to
    // follow the input: 0 with no key, 1 with W, -1 with S.
    ClimbClips course(k60);
    // A climbing wall from 3.7 to 6.7 above edge A.
    course.move(course.piece("climbWall"), {-0.25f, 6.7f, 1.2f}, 0.0f);
    course.hangOnA();
    course.press(Key::E);
    course.until(Time::time + 0.5);
    ASSERT_EQ(HeroClimb::ClimbState::WallClimb, course.climb->climbState);
    const AnimationState& wall = course.clip("climb_wallclimb");
    ASSERT_TRUE(wall.enabled);
    // The clip stays enabled at speed 0, which is what holds the pose instead of ending it.
    EXPECT_FLOAT_EQ(0.0f, wall.speed);
    const float held = wall.time;
    course.until(Time::time + 0.3);
    EXPECT_FLOAT_EQ(held, wall.time) << "frozen on its frame";

    // The limit of 10 s ends the loop should the hero never reach 3.9.
    course.key(Key::W, true);
    while (course.hero->position().y < 3.9f && Time::time < 10.0) course.frame();
    course.key(Key::W, false);
    // The test steps no frame between letting go of W and this check, so the speed is still the
    // one of the climb.
    EXPECT_FLOAT_EQ(1.0f, wall.speed);
    EXPECT_GT(wall.time, held);
    course.until(Time::time + 0.5);
    // Taken after half a second without input, so the drop measured below comes from S alone.
    const float up = wall.time;
    course.hold(Key::S, 0.2);
    EXPECT_FLOAT_EQ(-1.0f, wall.speed);
    EXPECT_LT(wall.time, up);
}

class ShimmyClips : public testing::TestWithParam<bool> {};

// Runs the same shimmy from a plain hang and after a short climb. The short climb leaves isShort
// set, and with it the Short versions of the edge and hang clips are expected.
TEST_P(ShimmyClips, shimmying_plays_the_edge_clip_by_direction_and_stopping_shows_the_hang) {
    const bool afterShort = GetParam();
    ClimbClips course(k60);
    if (afterShort) course.move(course.piece("climbObjectOh"), {-0.25f, 4.1f, 1.2f}, 0.0f);
    course.hangOnA();
    if (afterShort) {
        // A short climb on to the edge just above.
        course.hold(Key::E, 1.0);
        ASSERT_TRUE(course.untilState(HeroClimb::ClimbState::Edge, Time::time + 2.0));
        course.until(Time::time + 0.5);
        ASSERT_TRUE(course.anim->isShort);
    }
    const std::string edge = afterShort ? "climb_edgeShort" : "climb_edge";
    const std::string hang = afterShort ? "climb_hangShort" : "climb_hang";
    for (Key k : {Key::A, Key::D}) {
        const float dir = k == Key::A ? -1.0f : 1.0f;
        course.key(k, true);
        course.until(Time::time + 0.5);
        EXPECT_TRUE(course.playing(edge));
        EXPECT_FLOAT_EQ(1.0f, course.clip(edge).weight);
        // The direction goes to all three clips, including those not playing now.
        for (const char* c : {"climb_corner", "climb_edgeShort", "climb_edge"})
            EXPECT_FLOAT_EQ(dir, course.clip(c).speed) << c;
        const float t = course.clip(edge).time;
        course.frame();
        // One frame moves the clip by its speed times the frame time: at 60 fps about -0.0167 s
        // for A and +0.0167 s for D.
        EXPECT_NEAR(dir * course.dt, course.clip(edge).time - t, 1e-4) << "backward when moving left";
        course.key(k, false);
        // Long enough for the hang to take the whole weight and the edge clip to switch off, so D
        // starts from the same pose as A did.
        course.until(Time::time + 0.8);
        EXPECT_TRUE(course.playing(hang));
        EXPECT_FLOAT_EQ(1.0f, course.clip(hang).weight);
        EXPECT_FALSE(course.playing(edge));
    }
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, ShimmyClips, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return std::string(i.param ? "AfterShort" : "Hanging");
});

}  // namespace
}  // namespace stin::test
