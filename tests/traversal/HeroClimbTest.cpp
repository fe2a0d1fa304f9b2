/*
 * Drives the hero's climbing through a scripted course, frame by frame at several frame times, and
 * compares the climb state, the raised events and the hero's position with exact expectations. A
 * test moves pieces of the course to known heights, puts the hero in front of them, presses or
 * holds keys, then runs frames until a time or a state. Pieces have to be moved before the press
 * that should find them. The course records events with their frame and time, so a test notes the
 * frame number before acting and reads the events from there on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ClimbCourse.h"
#include "level/guiskript.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"

namespace stin::test {
namespace {

using State = HeroClimb::ClimbState;
using Strings = std::vector<std::string>;
// A hanging hero's feet are 2.12 below the edge's origin and 0.4 in front of it. With edge A at
// 3.2 that puts the feet at 3.2 - 2.12 = 1.08, the height the wall climb test starts from.
constexpr float kHands = 2.12f, kWall = 0.4f;
constexpr float kSweepTop = kHands + 0.4f;  // the top of the upward sweep's capsule above the feet
// Edge A's centre and length along x: it runs from -0.25 - 2.25 = -2.5 to -0.25 + 2.25 = 2.0.
// Local x is a fraction of the length, so the ends are at -0.5 and 0.5.
constexpr float kEdgeAx = -0.25f, kEdgeALength = 4.5f;
// An edge piece's collider hangs from 0.02 to 0.22 below its origin: the ground ray of a hero who
// stands on the top meets the top, not the piece (layer 9 would read as a balance beam).
constexpr float kEdgeUnderside = 0.22f;

// The exact comparison works because the parameter is the very constant passed in, never a
// computed value. Other frame times are named by their rounded rate, 1/60 s giving "60fps";
// rounding matters, as the quotient may fall just under the whole number.
std::string rateName(double dt) {
    return dt == kStepDt ? "Step" : std::to_string(static_cast<int>(std::lround(1.0 / dt))) + "fps";
}
// Works for a case struct that has a name member and is paired with a frame time. The results must
// differ within a suite and hold just letters, digits and underscores, or GoogleTest rejects them.
template <class Case>
std::string caseName(const testing::TestParamInfo<std::tuple<Case, double>>& i) {
    return std::string(std::get<0>(i.param).name) + "_" + rateName(std::get<1>(i.param));
}
// Names cases of a flag and a frame time.
auto flagName(const char* on, const char* off) {
    // The lambda outlives this call, so it copies the two pointers; they must point at strings
    // that live as long as the program, as literals do.
    return [on, off](const testing::TestParamInfo<std::tuple<bool, double>>& i) {
        return std::string(std::get<0>(i.param) ? on : off) + "_" + rateName(std::get<1>(i.param));
    };
}

// ---- The climb check: reach of the upward sweep and the facing rule ---------------------------------

struct CheckCase {
    const char* name;
    float heroY;     // 0 on the ground; above it the hero is falling when E is pressed
    float heroZ;     // 0.85: touching the wall, edge A straight above the sweep's capsule
    // Degrees away from facing edge A. The cases at 59.5 and 60.5 close in on a limit of 60.
    float yaw;
    float gap;       // from the top of the sweep's capsule up to the underside of edge A
    State expected;  // right after E
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure in place of the struct's raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ClimbCheck : public testing::TestWithParam<std::tuple<CheckCase, double>> {};

TEST_P(ClimbCheck, takes_edges_within_the_sweeps_reach_that_the_hero_faces) {
    const auto& [c, dt] = GetParam();
    ClimbCourse course(dt);
    course.until(0.9);
    // Placed 0.1 s before the press, so a hero put at 1.5 is already falling when E comes down,
    // while one put at 0 stands on the ground.
    course.place({0.0f, c.heroY, c.heroZ}, c.yaw);
    course.until(1.0);
    // The edge is set from the hero's height at this moment, not from heroY, so the gap holds
    // however far the hero has fallen. On the ground with a gap of 2.95 the origin goes to 0 +
    // 2.52 + 2.95 + 0.22 = 5.69, its underside to 5.47.
    course.move(course.edgeA(), {kEdgeAx, course.hero->position().y + kSweepTop + c.gap + kEdgeUnderside, 1.2f}, 0.0f);
    course.press(Key::E);
    EXPECT_EQ(c.expected, course.climb->climbState);
    // These three change together: while climbing, the body is kinematic and the motor may not
    // move the hero. A refused climb must leave all of them as they were.
    EXPECT_EQ(c.expected != State::None, course.climb->isClimbing);
    EXPECT_EQ(c.expected != State::None, course.body->isKinematic());
    EXPECT_EQ(c.expected == State::None, course.motor->canMove);
    // The reach is set by the check itself, even when it finds nothing, so it is compared in the
    // refused cases too.
    EXPECT_FLOAT_EQ(c.heroY > 0.0f ? 0.4f : 3.0f, course.climb->checkDistance);
    if (c.expected == State::Climb) {
        EXPECT_EQ(Strings{"Catch"}, course.since(0));
    }
    if (c.expected == State::WallJump) {
        EXPECT_EQ(Strings{"WallJump"}, course.since(0));
        EXPECT_NEAR(0.0f, Quaternion::angle(course.hero->rotation(), course.edgeA().rotation()), 0.01f)
            << "the hero takes the edge's rotation";
    }
}

INSTANTIATE_TEST_SUITE_P(
    HeroClimb, ClimbCheck,
    testing::Combine(
        testing::Values(CheckCase{"GroundWithinReach", 0.0f, 0.85f, 0.0f, 2.95f, State::WallJump},
                        CheckCase{"GroundBeyondReach", 0.0f, 0.85f, 0.0f, 3.05f, State::None},
                        CheckCase{"AirWithinReach", 1.5f, 0.85f, 0.0f, 0.3f, State::Climb},
                        CheckCase{"AirBeyondReach", 1.5f, 0.85f, 0.0f, 0.5f, State::None},
                        CheckCase{"TurnedBelowTheLimit", 0.0f, 0.85f, 59.5f, 0.5f, State::WallJump},
                        CheckCase{"TurnedPastTheLimit", 0.0f, 0.85f, 60.5f, 0.5f, State::None},
                        CheckCase{"EdgeBehind", 0.0f, 0.85f, 180.0f, 0.5f, State::None}),
        testing::Values(kStepDt, k60)),
    caseName<CheckCase>);

// Two taps of S 0.2 s apart start the evade. The two asserts make sure it is still going on when E
// is pressed; without them the test could pass for a hero who is not evading at all.
TEST(HeroClimb, the_climb_key_does_nothing_during_a_double_tap_evade) {
    ClimbCourse course(k60);
    course.until(1.2);
    course.press(Key::S);
    course.until(1.4);
    course.press(Key::S);
    ASSERT_EQ(HeroMotor::MoveState::Evade, course.motor->moveState);
    ASSERT_FALSE(course.motor->isAfterTap);
    course.press(Key::E);
    EXPECT_EQ(State::None, course.climb->climbState);
    EXPECT_FALSE(course.climb->isClimbing);
    EXPECT_FALSE(course.body->isKinematic());
    EXPECT_TRUE(course.raised.empty());
}

TEST(HeroClimb, the_huds_climb_button_held_climbs_like_the_e_key) {
    ClimbCourse course(k60);
    course.until(1.0);
    // The gamepad's east button holds the HUD's climb button as a finger would.
    course.engine.canvas().padButton(PadBinding::East, true);
    // One frame carries the held button through the HUD script's climbE flag to the climb, so both
    // are checked after it.
    course.frame();
    EXPECT_TRUE(course.world.findWithTag("gui")->getComponent<guiskript>()->climbE);
    EXPECT_EQ(State::WallJump, course.climb->climbState);
    course.engine.canvas().padButton(PadBinding::East, false);
    // The button is already up here: a wall jump, once begun, reaches the edge without being held.
    EXPECT_TRUE(course.untilState(State::Edge, 3.0));
    EXPECT_FALSE(course.world.findWithTag("gui")->getComponent<guiskript>()->climbE);
}

// ---- Ledge vault ------------------------------------------------------------------------------------

class LedgeVault : public testing::TestWithParam<std::tuple<bool, double>> {};

// The ledge is found first and raises "Ledge" in both variants. When the same press also finds an
// edge overhead, the wall jump replaces the vault at once, and the ledge is left behind as lastT.
TEST_P(LedgeVault, vaults_over_the_ledge_unless_the_same_check_finds_an_edge_above) {
    const auto& [edgeAbove, dt] = GetParam();
    ClimbCourse course(dt);
    // On the upper roof, facing the ledge (its near face at x = 7, origin 0.3 above the roof).
    constexpr float roof = 17.82f, ledgeOrigin = 18.12f;
    // The origin goes to 17.82 + 2.52 + 0.5 + 0.22 = 21.06, which leaves a gap of 0.5 above the
    // sweep's capsule, well within the ground reach of 3.0.
    if (edgeAbove)
        course.move(course.piece("climbObjectTopOh"), {6.9f, roof + kSweepTop + 0.5f + kEdgeUnderside, -0.5f}, 90.0f);
    course.until(0.5);
    course.place({6.6f, roof, -0.5f}, 90.0f);
    course.until(1.0);
    course.press(Key::E);
    if (edgeAbove) {
        EXPECT_EQ((Strings{"Ledge", "WallJump"}), course.since(0));
        EXPECT_EQ(State::WallJump, course.climb->climbState);
        EXPECT_EQ("climbLedge", course.climb->lastT->gameObject().name());
        return;
    }
    float highest = 0.0f;
    // Runs to a fixed time, not to the end of the vault, so that the landing is over before the
    // position is checked. The height is sampled before each frame, starting with the stand on the
    // roof.
    while (Time::time < 4.0) {
        highest = std::max(highest, course.hero->position().y);
        course.frame();
    }
    EXPECT_EQ((Strings{"Ledge", "None"}), course.since(0));
    EXPECT_GT(highest, ledgeOrigin) << "over the ledge, not through it";
    // The ledge is 0.3 deep, from x = 7 to 7.3; the hero has to end at least another 0.3 beyond
    // it.
    EXPECT_GT(course.hero->position().x, 7.3f + 0.3f) << "down on the far side";
    EXPECT_NEAR(roof, course.hero->position().y, 0.01f);
    EXPECT_TRUE(course.motor->Grounded());
    EXPECT_FALSE(course.body->isKinematic());
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, LedgeVault, testing::Combine(testing::Bool(), testing::Values(kStepDt, k30, k60, k144)),
                         flagName("EdgeAbove", "Clear"));

// ---- The timed preparations -------------------------------------------------------------------------

struct HoldCase {
    const char* name;
    bool onTop;          // edge A is swapped for a top piece
    // Edge A and the top piece that replaces it are at 3.2, so 5.3 is 2.1 above, a long climb, and
    // 4.1 is 0.9 above, a short one.
    float upperEdge;     // height of the overhang edge placed above edge A
    double hold;         // seconds E is held from the press
    Strings events;      // raised from the press on
    double decision;     // seconds from the press to the second event
    // True where the hold outlasts the preparation's wait: 1.2 s against 0.9 s commits, 0.5 s does
    // not.
    bool commits;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class Preparation : public testing::TestWithParam<std::tuple<HoldCase, double>> {};

// Letting go early does not cut the wait short: E is looked at when it ends. Released after 0.5 s,
// a Prepare still runs its 0.9 s and adds 0.2 s of settling back, hence a decision at 1.1 s; a
// PreShort takes 0.75 + 0.3 = 1.05 s.
TEST_P(Preparation, goes_on_only_while_e_is_held_and_otherwise_leaves_the_hero_hanging) {
    const auto& [c, dt] = GetParam();
    ClimbCourse course(dt);
    Transform& upper = course.piece("climbObjectOh");
    course.move(upper, {kEdgeAx, c.upperEdge, 1.2f}, 0.0f);
    Transform* hung = &course.edgeA();
    if (c.onTop) {
        hung = &course.piece("climbObjectTop");
        // Edge A is sunk far below the ground, because the top piece takes its exact place and the
        // hero must find that one.
        course.move(course.edgeA(), {kEdgeAx, -50.0f, 1.2f}, 0.0f);
        course.move(*hung, {kEdgeAx, 3.2f, 1.2f}, 0.0f);
    }
    course.hangOnA();
    // Guards the rest of the test: the hero has to hang on the intended piece, or the events would
    // belong to another climb.
    ASSERT_EQ(hung, course.climb->curT.get());
    const Vector3 hangs = course.hero->position();
    // The key goes down in the next frame, so both its number and its time are worked out ahead.
    // Events of the approach, raised in earlier frames, stay out of the comparison.
    const long pressed = Time::frameCount + 1;
    const double pressedAt = Time::time + dt;
    course.hold(Key::E, c.hold);
    course.until(pressedAt + 4.0);

    EXPECT_EQ(c.events, course.since(pressed));
    std::vector<double> times;
    for (const ClimbCourse::Raised& r : course.raised)
        if (r.frame >= pressed) times.push_back(r.time);
    // Stops the test here if an event is missing, as times[0] and times[1] are read below.
    ASSERT_GE(times.size(), 2u);
    EXPECT_NEAR(pressedAt, times[0], 1e-6);
    // Each wait ends in the first frame after its time; a settling back shows one frame later.
    EXPECT_GE(times[1], pressedAt + c.decision - 1e-6);
    // Three frames of slack, 0.05 s at 60 fps: the wait ends on a frame boundary, and the return
    // to the edge is seen a frame later still.
    EXPECT_LT(times[1], pressedAt + c.decision + 3.0 * dt);
    if (!c.commits) {
        EXPECT_EQ(State::Edge, course.climb->climbState);
        EXPECT_EQ(hung, course.climb->curT.get());
        // Settling back has to restore the position as well as the state, so that a released
        // preparation can be repeated without the hero creeping along the wall.
        EXPECT_NEAR(0.0f, Vector3::distance(hangs, course.hero->position()), 0.01f) << "where it was";
    } else if (!c.onTop) {
        EXPECT_EQ(State::Edge, course.climb->climbState);
        EXPECT_EQ(&upper, course.climb->curT.get());
        // The same hang spot as on edge A, now measured from the upper edge: for an edge at 5.3
        // the feet are at 5.3 - 2.12 = 3.18.
        EXPECT_NEAR(-kHands, course.local().y, 0.005f);
        EXPECT_NEAR(-kWall, course.local().z, 0.005f);
    } else {
        EXPECT_EQ(State::None, course.climb->climbState);
        EXPECT_NEAR(3.2f, course.hero->position().y, 0.01f) << "standing on the wall, not on the edge above";
        EXPECT_TRUE(course.motor->Grounded());
    }
    EXPECT_FALSE(course.climb->isPreparing);
    EXPECT_FALSE(course.climb->isPreShort);
}

INSTANTIATE_TEST_SUITE_P(
    HeroClimb, Preparation,
    testing::Combine(
        testing::Values(
            // An edge more than 1 above: Prepare for 0.9 s; let go, the hero settles back 0.2 s later.
            HoldCase{"PrepareReleased", false, 5.3f, 0.5, {"Prepare", "Edge"}, 1.1, false},
            HoldCase{"PrepareHeld", false, 5.3f, 1.2, {"Prepare", "Climb", "Overhang", "Edge"}, 0.9, true},
            // Within 1: PreShort for 0.75 s, then 0.3 s back.
            HoldCase{"PreShortReleased", false, 4.1f, 0.5, {"PreShort", "Edge"}, 1.05, false},
            HoldCase{"PreShortHeld", false, 4.1f, 1.0, {"PreShort", "Short", "Edge"}, 0.75, true},
            // On a top E pulls up even with an edge above: PreTop for 0.8 s, then 0.2 s back.
            HoldCase{"PreTopReleased", true, 5.3f, 0.5, {"Prepare", "Edge"}, 1.0, false},
            HoldCase{"PreTopHeld", true, 5.3f, 1.0, {"Prepare", "Top", "None"}, 0.8, true}),
        testing::Values(kStepDt, k60)),
    caseName<HoldCase>);

// The exit comes 0.3 s into a wait of 0.9 s, with E still held. The 2 s that follow run past the
// end of that wait, where a preparation left running would find the key down and commit.
TEST(HeroClimb, an_exit_during_a_preparation_ends_the_climb_for_good) {
    ClimbCourse course(k60);
    course.move(course.piece("climbObjectOh"), {kEdgeAx, 5.3f, 1.2f}, 0.0f);
    course.hangOnA();
    course.key(Key::E, true);
    course.until(Time::time + 0.3);
    ASSERT_EQ(State::Prepare, course.climb->climbState);
    // No + 1 here: ExitClimb is called between frames, so its "None" is recorded under the current
    // frame number.
    const long exited = Time::frameCount;
    course.climb->ExitClimb();
    course.until(Time::time + 2.0);
    course.key(Key::E, false);
    EXPECT_EQ(Strings{"None"}, course.since(exited)) << "the preparation does not take the hero back";
    EXPECT_EQ(State::None, course.climb->climbState);
    EXPECT_FALSE(course.climb->isClimbing);
    EXPECT_FALSE(course.climb->isPreparing);
    EXPECT_FALSE(course.body->isKinematic());
    EXPECT_TRUE(course.motor->Grounded());
    course.press(Key::E);
    EXPECT_EQ(State::WallJump, course.climb->climbState) << "and the hero can climb again";
}

// ---- Wall climbing ----------------------------------------------------------------------------------

TEST(HeroClimb, e_starts_a_wall_climb_from_an_edge_and_only_the_next_press_lets_go) {
    ClimbCourse course(k60);
    // A wall from 3.7 to 6.7 above edge A.
    course.move(course.piece("climbWall"), {kEdgeAx, 6.7f, 1.2f}, 0.0f);
    course.hangOnA();
    const long pressed = Time::frameCount + 1;
    // E is down just briefly, and the 0.2 s without it show that a wall climb, unlike the
    // preparations, goes on when the key is released.
    course.press(Key::E);
    course.until(Time::time + 0.2);
    EXPECT_EQ(State::WallClimb, course.climb->climbState);
    EXPECT_TRUE(course.climb->isWall);
    course.hold(Key::W, 0.6);
    const float climbed = course.hero->position().y;
    // 1.08 is the hang height on edge A; W has to have carried the hero at least 0.3 above it.
    EXPECT_GT(climbed, 1.08f + 0.3f);
    EXPECT_EQ(State::WallClimb, course.climb->climbState);
    course.press(Key::E);
    course.frame();
    // The exact pair shows that neither the release of the first press nor the climb with W raised
    // another event.
    EXPECT_EQ((Strings{"WallClimb", "None"}), course.since(pressed));
    EXPECT_FALSE(course.climb->isClimbing);
}

class WallClimbDown : public testing::TestWithParam<std::tuple<bool, double>> {};

TEST_P(WallClimbDown, lets_go_where_the_wall_ends_below_or_the_feet_reach_ground) {
    const auto& [onStep, dt] = GetParam();
    ClimbCourse course(dt);
    // Edge A out of the way; a wall from 4 to 7 on its face.
    course.move(course.edgeA(), {kEdgeAx, -50.0f, 1.2f}, 0.0f);
    // The piece's origin is its upper end, so 7.0 places a wall of height 3 from 4 to 7.
    course.move(course.piece("climbWall"), {kEdgeAx, 7.0f, 1.2f}, 0.0f);
    // A step whose top is 3.8 high under the hero's path, 0.2 above the wall's lower end less the
    // ground ray's reach.
    if (onStep) course.move(course.piece("OverhangSlab"), {0.0f, 3.7f, 0.6f}, 90.0f);
    course.until(1.0);
    course.press(Key::E);
    ASSERT_TRUE(course.untilState(State::WallClimb, 2.0));
    // Climbs until the feet are 0.35 above the wall's lower end, to leave some way down. The time
    // limit in the loop keeps a stuck climb from hanging the test.
    course.key(Key::W, true);
    while (course.hero->position().y < 4.35f && Time::time < 10.0) course.frame();
    course.key(Key::W, false);
    // Half a second with no key held: the hero must stay on the wall, so what ends the climb later
    // is the way down and not the pause.
    course.until(Time::time + 0.5);
    ASSERT_EQ(State::WallClimb, course.climb->climbState);
    course.key(Key::S, true);
    while (course.climb->climbState == State::WallClimb && Time::time < 14.0) course.frame();
    course.key(Key::S, false);
    ASSERT_EQ(State::None, course.climb->climbState);
    // The wall's end is seen by a ray at the feet; the ground by the motor's ray, 0.4 below them.
    const float letGo = course.hero->position().y;
    // On the step the ray meets its top at 3.8 + 0.4 = 4.2, before the feet reach the wall's end
    // at 4.0. Both expected values lie slightly lower, since the hero moves down in frames and may
    // pass the mark before the check sees it.
    if (onStep)
        EXPECT_NEAR(4.2f - 0.03f, letGo, 0.04f);
    else
        EXPECT_NEAR(4.0f - 0.02f, letGo, 0.03f);
    course.until(Time::time + 2.0);
    EXPECT_FALSE(course.climb->isClimbing);
    EXPECT_NEAR(onStep ? 3.8f : 0.0f, course.hero->position().y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, WallClimbDown, testing::Combine(testing::Bool(), testing::Values(kStepDt, k60, k144)),
                         flagName("OntoAStep", "PastTheWallsEnd"));

// ---- Hanging and shimmying --------------------------------------------------------------------------

struct EndCase {
    const char* name;
    float start;        // local x along edge A
    Key key;            // held afterwards
    const char* hang;   // the event of that end
    bool letsGo;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EdgeEnds : public testing::TestWithParam<std::tuple<EndCase, double>> {};

// At an end the hang event comes in each frame in place of "Edge". Moving back inside raises
// "Edge" once and silences it; moving on past the end drops the hero.
TEST_P(EdgeEnds, hangs_at_an_end_every_frame_and_lets_go_past_it) {
    const auto& [c, dt] = GetParam();
    ClimbCourse course(dt);
    course.hangOnA();
    Vector3 p = course.hero->position();
    // Just x changes, so the hero stays at its hang spot. A start of 0.46 gives -0.25 + 0.46 * 4.5
    // = 1.82, which is 0.18 short of the right end.
    p.x = kEdgeAx + c.start * kEdgeALength;
    course.hero->setPosition(p);
    const long at = Time::frameCount + 1;
    for (int i = 0; i < 10; ++i) course.frame();
    EXPECT_EQ(10, course.count(c.hang, at)) << "once in every frame";
    EXPECT_EQ(0, course.count("Edge", at));
    EXPECT_EQ(State::Edge, course.climb->climbState);

    const long moving = Time::frameCount + 1;
    course.key(c.key, true);
    // Holds the first frame in which the hero is clearly inside, and stays -1 until then.
    long inside = -1;
    double stop = 6.0;
    while (Time::time < stop && course.climb->isClimbing) {
        course.frame();
        // curT is tested first because the frame just run may have ended the climb. Once inside,
        // the loop goes on for 0.3 s more, to catch hang events that come too late.
        if (inside < 0 && course.climb->curT && std::fabs(course.local().x) < 0.44f) {
            inside = Time::frameCount;
            if (!c.letsGo) stop = Time::time + 0.3;
        }
    }
    course.key(c.key, false);
    if (c.letsGo) {
        EXPECT_EQ(State::None, course.climb->climbState);
        EXPECT_EQ(0, course.count("Edge", moving));
        EXPECT_EQ("None", course.raised.back().name);
        // The end is at x = -2.5; a hero dropped before reaching it would have lost its grip while
        // still on the edge.
        EXPECT_LE(course.hero->position().x, kEdgeAx - 0.5f * kEdgeALength) << "let go past the end";
        return;
    }
    ASSERT_GT(inside, 0);
    EXPECT_EQ(1, course.count("Edge", moving)) << "once, back inside";
    // Counted from the frame after the crossing, as the crossing frame may still belong to the
    // end.
    EXPECT_EQ(0, course.count(c.hang, inside + 1));
    EXPECT_FALSE(course.climb->atHangR || course.climb->atHangL);
}

INSTANTIATE_TEST_SUITE_P(
    HeroClimb, EdgeEnds,
    testing::Combine(testing::Values(EndCase{"RightBackInside", 0.46f, Key::A, "HangR", false},
                                     EndCase{"LeftBackInside", -0.46f, Key::D, "HangL", false},
                                     EndCase{"LeftOnPastTheEnd", -0.46f, Key::A, "HangL", true}),
                     testing::Values(kStepDt, k60)),
    caseName<EndCase>);

class Corner : public testing::TestWithParam<double> {};

// Shimmying right along edge A brings the hands to edge B, which stands across it. The hero then
// turns onto B about its own axis, quickly over the last 15 degrees, and settles at the usual hang
// spot there.
TEST_P(Corner, a_piece_beside_the_hands_turns_the_hero_onto_it) {
    const double dt = GetParam();
    ClimbCourse course(dt);
    course.hangOnA();
    course.key(Key::D, true);
    ASSERT_TRUE(course.untilState(State::Corner, 8.0));
    // Edge B's face is at x = 2: the sphere of 0.2 swept 0.3 from the hands meets it.
    EXPECT_NEAR(2.0f - 0.5f, course.hero->position().x, 0.7f * static_cast<float>(dt) + 0.01f);
    EXPECT_EQ(&course.edgeB(), course.climb->curT.get());
    EXPECT_EQ(&course.edgeA(), course.climb->lastT.get());
    // In double: a float arc cosine cannot tell angles below about 0.02 degrees from 0.
    auto angle = [&] {
        // The length of the cross product goes with the sine and the dot product with the cosine,
        // so atan2 stays exact near 0, where this test needs 0.01 degrees.
        const Vector3 a = course.hero->right(), b = course.edgeB().right(), c = Vector3::cross(a, b);
        const double cross = std::sqrt(double(c.x) * c.x + double(c.y) * c.y + double(c.z) * c.z);
        const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
        return static_cast<float>(std::atan2(cross, dot) * 180.0 / 3.14159265358979);
    };
    float before = angle();
    int fastFrames = 0;
    while (course.climb->climbState == State::Corner && Time::time < 10.0) {
        course.frame();
        const float now = angle();
        // Within 15 degrees the turn runs at the fast rate: the remaining angle shrinks by 0.7 * 15 * dt.
        if (before <= 15.0f && before > 0.5f) {
            // At 60 fps a frame leaves 1 - 10.5 / 60 = 0.825 of the angle: 10 degrees become 8.25.
            // The last half degree is left out of the comparison.
            EXPECT_NEAR(1.0f - 10.5f * static_cast<float>(dt), now / before, 0.01f) << before;
            ++fastFrames;
        }
        before = now;
    }
    // Makes sure that the rate was really compared in at least six frames; a turn that jumped to
    // its end would skip the check above.
    EXPECT_GT(fastFrames, 5);
    ASSERT_EQ(State::Edge, course.climb->climbState);
    EXPECT_LE(before, 0.01f);
    course.key(Key::D, false);
    // The corner ends by angle alone, so the distance corrections get a second to bring the hero
    // to its place before it is measured.
    course.until(Time::time + 1.0);
    EXPECT_NEAR(-kWall, course.local().z, 0.005f) << "in front of edge B";
    EXPECT_NEAR(-kHands, course.local().y, 0.005f);
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, Corner, testing::Values(kStepDt, k30, k60, k144),
                         [](const testing::TestParamInfo<double>& i) { return rateName(i.param); });

class PullUp : public testing::TestWithParam<double> {};

// The pull-up has two legs, straight up and then forward. The point 2.3 above the start is also
// 2.3 away from it at first, so a distance of 0.7 can end the climb just on the second leg.
TEST_P(PullUp, rises_2_1_then_moves_on_until_0_7_from_the_point_2_3_above_the_start) {
    const double dt = GetParam();
    ClimbCourse course(dt);
    course.move(course.edgeA(), {kEdgeAx, -50.0f, 1.2f}, 0.0f);
    course.move(course.piece("climbObjectTop"), {kEdgeAx, 3.2f, 1.2f}, 0.0f);
    course.hangOnA();
    course.key(Key::E, true);
    ASSERT_TRUE(course.untilState(State::Top, Time::time + 1.0));
    const Vector3 start = course.climb->lastHeroPos;
    const Vector3 top = start + Vector3::up() * 2.3f;
    Vector3 before = course.hero->position();
    EXPECT_LT(Vector3::distance(before, start), 0.01f);
    bool forward = false;
    while (course.climb->climbState == State::Top && Time::time < 10.0) {
        // Judged before the frame runs, because the frame picks its leg from where the hero stands
        // at its beginning.
        const bool rising = Vector3::distance(before, start) < 2.1f;
        course.frame();
        const Vector3 now = course.hero->position();
        if (rising) {
            EXPECT_NEAR(start.z, now.z, 1e-4f) << "straight up";
            EXPECT_GT(now.y, before.y);
        } else {
            forward = true;
            EXPECT_GT(now.z, before.z) << "onto the top";
        }
        // Looks at the last frame from both sides: the hero was nearer than 0.7 before it and is
        // not after it, so the climb ended neither a frame early nor a frame late.
        if (course.climb->climbState == State::None) {
            EXPECT_GE(Vector3::distance(now, top), 0.7f);
            EXPECT_LT(Vector3::distance(before, top), 0.7f);
        }
        before = now;
    }
    course.key(Key::E, false);
    EXPECT_TRUE(forward);
    ASSERT_EQ(State::None, course.climb->climbState);
    course.until(Time::time + 1.0);
    EXPECT_NEAR(3.2f, course.hero->position().y, 0.01f) << "standing on the wall";
    // The wall's edge is at z = 1.2; the hero must stand behind that line, not balance on it or
    // slide back down the face.
    EXPECT_GT(course.hero->position().z, 1.2f);
    EXPECT_NEAR(0.0f, Quaternion::angle(course.hero->rotation(), Quaternion::identity()), 0.01f) << "upright";
    EXPECT_EQ(HeroMotor::MoveState::Normal, course.motor->moveState) << "the top is no balance beam";
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, PullUp, testing::Values(kStepDt, k30, k60, k144),
                         [](const testing::TestParamInfo<double>& i) { return rateName(i.param); });

// Chains both climbs in one run of the playground scene, so the second also shows that the vault
// left the hero able to climb.
TEST(HeroClimb, the_playground_has_a_ledge_to_vault_and_a_wall_to_climb_and_pull_up_on) {
    ClimbCourse course(k60, "playground");
    course.until(0.5);
    // The ledge's near face is at z = 24.85.
    course.place({-20.0f, 0.0f, 24.3f}, 0.0f);
    course.until(1.0);
    course.press(Key::E);
    EXPECT_EQ(State::LedgeJump, course.climb->climbState);
    course.until(3.0);
    EXPECT_EQ(State::None, course.climb->climbState);
    EXPECT_GT(course.hero->position().z, 25.15f + 0.3f);

    // The wall's climbable face is at z = 34, from 2.7 up to the block's top at 4.
    course.place({-20.0f, 0.0f, 33.4f}, 0.0f);
    course.until(3.5);
    course.press(Key::E);
    ASSERT_TRUE(course.untilState(State::WallClimb, 4.5));
    course.key(Key::W, true);
    ASSERT_TRUE(course.untilState(State::Edge, 8.0));
    course.key(Key::W, false);
    course.until(Time::time + 0.5);
    // Held for 1.0 s, longer than the 0.8 s a pull-up prepares for; a shorter press would leave
    // the hero hanging.
    course.hold(Key::E, 1.0);
    ASSERT_TRUE(course.untilState(State::None, Time::time + 3.0));
    course.until(Time::time + 1.0);
    EXPECT_NEAR(4.0f, course.hero->position().y, 0.01f) << "on the block";
    // Compared from the start of the run: one unexpected event in either climb, or between them,
    // fails the test.
    EXPECT_EQ((Strings{"Ledge", "None", "WallJump", "WallClimb", "Edge", "Prepare", "Top", "None"}), course.since(0));
}

// ---- The distance corrections -----------------------------------------------------------------------

struct RestCase {
    const char* name;
    // Positive z points at the wall, so 0.03 puts the hero too near and -0.15 well off it.
    Vector3 offset;  // in the hero's frame, from where it rests on edge A
};
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class Resting : public testing::TestWithParam<std::tuple<RestCase, double>> {};

// Pushes a hanging hero off its spot and lets the corrections bring it back, from either side and
// from near and far.
TEST_P(Resting, the_hero_comes_to_rest_within_0_005_of_its_hang_spot) {
    const auto& [c, dt] = GetParam();
    ClimbCourse course(dt);
    course.hangOnA();
    course.hero->translate(c.offset, Space::Self);
    course.until(Time::time + 1.5);
    const Vector3 rest = course.hero->position();
    EXPECT_NEAR(-kWall, course.local().z, 0.005f);
    EXPECT_NEAR(-kHands, course.local().y, 0.005f);
    // Ten more frames may not move it: the corrections have to stop inside the 0.005, not swing to
    // and fro across the spot, which is likeliest at long frame times.
    for (int i = 0; i < 10; ++i) {
        course.frame();
        EXPECT_EQ(rest, course.hero->position()) << "still";
    }
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, Resting,
                         testing::Combine(testing::Values(RestCase{"NearTheWall", {0, 0, 0.03f}},
                                                          RestCase{"OffTheWall", {0, 0, -0.03f}},
                                                          RestCase{"FarOffTheWall", {0, 0, -0.15f}},
                                                          RestCase{"AboveTheSpot", {0, 0.03f, 0}},
                                                          RestCase{"BelowTheSpot", {0, -0.03f, 0}},
                                                          RestCase{"FarBelowTheSpot", {0, -0.15f, 0}}),
                                          testing::Values(kStepDt, k30, k60, k144)),
                         caseName<RestCase>);

}  // namespace
}  // namespace stin::test
