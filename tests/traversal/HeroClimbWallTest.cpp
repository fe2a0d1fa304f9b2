#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClimbCourse.h"
#include "level/guiskript.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"

namespace stin::test {
namespace {

using State = HeroClimb::ClimbState;
using Strings = std::vector<std::string>;

std::string rateName(double dt) { return std::to_string(static_cast<int>(std::lround(1.0 / dt))) + "fps"; }

// "1_Hradek": the inner wall's green face, a "climbWall" from 0.4 up to the wall's top at 4, its front at
// z = 29.45. The hero stands at its foot facing it.
struct HradekFace : ClimbCourse {
    explicit HradekFace(double dt) : ClimbCourse(dt, "1_Hradek") {
        until(0.3);
        place({9.0f, 0.0f, 28.9f}, 0.0f);
        until(0.8);
    }
    guiskript& hud() { return *world.findWithTag("gui")->getComponent<guiskript>(); }
};

// ---- Faces already at the hands -------------------------------------------------------------------------

// The upward sweep starts inside a face that reaches down past the hands, and passes over it: the face
// is taken where the hands meet it, from the ground (a hop off it) and from a jump (at once).
class FaceAtTheHands : public testing::TestWithParam<std::tuple<bool, double>> {};

TEST_P(FaceAtTheHands, e_starts_the_wall_climb_the_green_face_promises_and_it_climbs_both_ways) {
    const auto& [jump, dt] = GetParam();
    HradekFace h(dt);
    const long from = Time::frameCount;
    if (jump) {
        h.engine.input().reportButton("Jump", true);
        while (h.motor->Grounded() && Time::time < 2.0) h.frame();
        h.engine.input().reportButton("Jump", false);
        h.frame();
        ASSERT_FALSE(h.motor->Grounded());
    }
    h.press(Key::E);
    ASSERT_TRUE(h.untilState(State::WallClimb, Time::time + 1.0));
    const Strings expected = jump ? Strings{"WallClimb"} : Strings{"WallJump", "WallClimb"};
    EXPECT_EQ(expected, h.since(from));
    EXPECT_EQ("climbWall", h.climb->curT->gameObject().name());
    EXPECT_TRUE(h.climb->isWall);
    h.hold(Key::W, 0.8);
    const float up = h.hero->position().y;
    EXPECT_GT(up, 0.9f);
    EXPECT_NEAR(29.5f - 0.4f, h.hero->position().z, 0.01f) << "offsetToWall from the piece's plane";
    h.hold(Key::S, 0.3);
    EXPECT_EQ(State::WallClimb, h.climb->climbState) << "the face is tall enough to climb down on";
    EXPECT_LT(h.hero->position().y, up - 0.15f);
    h.key(Key::W, true);
    ASSERT_TRUE(h.untilState(State::Edge, Time::time + 3.0));
    h.key(Key::W, false);
    h.until(Time::time + 1.0);
    EXPECT_NEAR(4.0f - 2.12f, h.hero->position().y, 0.01f) << "hanging from the wall's top";
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, FaceAtTheHands, testing::Combine(testing::Bool(), testing::Values(k30, k60, k144)),
                         [](const testing::TestParamInfo<std::tuple<bool, double>>& i) {
                             return std::string(std::get<0>(i.param) ? "FromAJump" : "FromTheGround") + "_" +
                                    rateName(std::get<1>(i.param));
                         });

TEST(HeroClimb, a_face_the_hero_does_not_face_or_already_climbs_is_not_taken_at_the_hands) {
    HradekFace h(k60);
    // Along the wall, the face beside the hands.
    h.place({9.0f, 0.0f, 28.9f}, 90.0f);
    h.until(Time::time + 0.3);
    h.press(Key::E);
    EXPECT_EQ(State::None, h.climb->climbState);
    EXPECT_TRUE(h.raised.empty());
}

// ---- The climb button's hold ----------------------------------------------------------------------------

// A short press of every climbing input grabs the face and only a new press lets go of it; the press that
// lets go does not catch the face again while it is held.
enum class Input { EKey, HudButton, Gamepad };
const char* nameOf(Input in) { return in == Input::EKey ? "EKey" : in == Input::HudButton ? "HudButton" : "Gamepad"; }
void PrintTo(Input in, std::ostream* os) { *os << nameOf(in); }
class ClimbPress : public testing::TestWithParam<std::tuple<Input, double>> {};

void climbButton(HradekFace& h, Input in, bool down) {
    switch (in) {
        case Input::EKey: h.key(Key::E, down); break;
        case Input::HudButton:
            if (down) h.hud().pull();
            else h.hud().pull2();
            break;
        case Input::Gamepad: h.engine.canvas().padButton(PadBinding::East, down); break;
    }
}

TEST_P(ClimbPress, the_press_that_grabs_a_wall_never_lets_go_of_it_and_the_one_that_lets_go_does_not_grab_again) {
    const auto& [in, dt] = GetParam();
    HradekFace h(dt);
    const long from = Time::frameCount;
    climbButton(h, in, true);
    h.until(Time::time + 0.1);
    EXPECT_NE(State::None, h.climb->climbState);
    h.until(Time::time + 1.0);
    climbButton(h, in, false);
    h.until(Time::time + 1.0);
    EXPECT_EQ(State::WallClimb, h.climb->climbState);
    EXPECT_EQ((Strings{"WallJump", "WallClimb"}), h.since(from)) << "held for 1.1 s, never let go";
    h.hold(Key::W, 0.8);
    const float high = h.hero->position().y;
    ASSERT_GT(high, 0.9f);

    const long letGo = Time::frameCount;
    climbButton(h, in, true);
    h.until(Time::time + 1.0);
    EXPECT_EQ((Strings{"None"}), h.since(letGo)) << "held on while the hero falls past the face";
    EXPECT_TRUE(h.motor->Grounded());
    climbButton(h, in, false);
    h.frame();
    const long again = Time::frameCount;
    climbButton(h, in, true);
    h.until(Time::time + 0.1);
    climbButton(h, in, false);
    h.frame();
    EXPECT_EQ((Strings{"WallJump", "WallClimb"}), h.since(again)) << "a new press climbs again";
}

INSTANTIATE_TEST_SUITE_P(HeroClimb, ClimbPress,
                         testing::Combine(testing::Values(Input::EKey, Input::HudButton, Input::Gamepad),
                                          testing::Values(k30, k60, k144)),
                         [](const testing::TestParamInfo<std::tuple<Input, double>>& i) {
                             return std::string(nameOf(std::get<0>(i.param))) + "_" + rateName(std::get<1>(i.param));
                         });

// ---- Climbing pieces in content -------------------------------------------------------------------------

// A wall climb hands over to hanging from the top once the hands are within 1.1 reaches of the piece's top,
// and lets go where the feet leave the piece: a piece must be taller than that to be climbed down on.
TEST(HeroClimb, every_wall_piece_in_content_is_tall_enough_to_climb_down_on) {
    Json build;
    ASSERT_TRUE(SceneLoader::readJson(Content::path("scenes/build.json"), build));
    std::vector<std::string> scenes{"playground", "climb_playground", "nav_playground"};
    for (const Json& name : build["scenes"]) scenes.push_back(name.get<std::string>());
    int pieces = 0;
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        EngineRig rig;
        ASSERT_TRUE(rig.engine.scenes().loadNow(scene));
        rig.frame();
        GameObject* player = rig.world.findWithTag("Player");
        const float reach = player ? player->getComponent<HeroClimb>()->heightOffsetToEdge : 2.12f;
        for (const Collider* c : rig.world.findObjectsOfType<Collider>()) {
            const std::string& kind = c->gameObject().name();
            if (kind != "climbWall" && kind != "climbArea") continue;
            const Vector3 at = c->transform().position();
            EXPECT_GE(c->bounds().size().y, reach * 1.1f + 0.15f) << kind << " at " << at.x << ", " << at.y << ", " << at.z;
            ++pieces;
        }
    }
    EXPECT_GE(pieces, 4) << "the playground's, the course's two and the castle's";
}

}  // namespace
}  // namespace stin::test
