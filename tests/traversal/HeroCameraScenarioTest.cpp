#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hero/HeroScenario.h"
#include "platform/math/Quaternion.h"

namespace stin::test {
namespace {

constexpr const char* kCamPosition = HeroScenario::kCamPosition;
constexpr const char* kCamAngles = HeroScenario::kCamAngles;
constexpr const char* kCurDist = "#Player:HeroCamera.curDist";
constexpr const char* kFinalDist = "#Player:HeroCamera.finalDist";
constexpr const char* kHeroAngles = "#Player:Transform.eulerAngles";
constexpr float kLift = 2.0f / 1.2f;

// Both sensitivities as the menu stores them when they are missing.
HeroScenario cameraScenario(double seconds, double dt, float verticalSensitivity = 1.5f) {
    HeroScenario s(seconds, dt);
    s.scenario["store"] = Json{{"HorizontalFreeLook", Json{{"float", 1.5}}},
                               {"VerticalFreeLook", Json{{"float", verticalSensitivity}}}};
    s.watch(kCamPosition).watch(kCamAngles).watch(kCurDist).watch(kFinalDist).watch(kHeroAngles);
    return s;
}

float get(const HeroScenario& s, double t, const char* path) { return s.sample(t)[path].get<float>(); }
float get(const HeroScenario& s, double t, const char* path, int axis) { return s.sample(t)[path][axis].get<float>(); }

// Euler angles read back in [0, 360); this gives them in (-180, 180].
float signedDegrees(float a) { return a > 180.0f ? a - 360.0f : a; }

class HeroCameraAtFrameRate : public testing::TestWithParam<double> {};

TEST_P(HeroCameraAtFrameRate, eases_from_5_to_3_by_frame_time_times_5_of_the_gap_each_frame) {
    const double dt = GetParam();
    HeroScenario s = cameraScenario(2.0, dt);
    s.watch("Main Camera:Camera.nearClipPlane").run();
    ASSERT_GT(s.samples.size(), 60u);
    float expected = 5.0f;
    for (std::size_t i = 0; i < 60; ++i) {
        expected += (3.0f - expected) * static_cast<float>(dt) * 5.0f;
        const Json& sample = s.samples[i];
        ASSERT_NEAR(expected, sample[kCurDist].get<float>(), 1e-4f) << "frame " << i + 1;
        // Straight behind the hero, who faces +z, at the lift above its origin.
        const Vector3 hero = vec(sample[HeroScenario::kPosition]);
        const Vector3 cam = vec(sample[kCamPosition]);
        EXPECT_NEAR(hero.x, cam.x, 1e-4f);
        EXPECT_NEAR(hero.y + kLift, cam.y, 1e-4f);
        EXPECT_NEAR(hero.z - expected, cam.z, 1e-4f);
    }
    EXPECT_NEAR(3.0f, get(s, 1.9, kCurDist), 1e-3f);
    EXPECT_FLOAT_EQ(0.01f, get(s, 0.1, "Main Camera:Camera.nearClipPlane"));
}

TEST_P(HeroCameraAtFrameRate, a_wall_behind_the_hero_pulls_the_camera_in_at_once_and_it_eases_back) {
    const double dt = GetParam();
    // The playground's wall stands at x = -6 (its face at x = -5.75) from z = 26 to 34. The hero faces
    // +x 1.25 m in front of it from 1 s, and steps away from it at 2 s.
    HeroScenario s = cameraScenario(3.0, dt);
    s.set(0.0, kHeroAngles, Json::array({0, 90, 0}))
        .set(0.0, kCamAngles, Json::array({0, 90, 0}))
        .set(1.0, HeroScenario::kPosition, Json::array({-4.5, 0, 30}))
        .set(2.0, HeroScenario::kPosition, Json::array({10, 0, 30}))
        .run();
    // The check runs from the hero's head straight back along the camera's line, and meets the face
    // 1.25 m behind it; the camera keeps 0.1 m off it.
    const float wall = 1.25f - 0.1f;
    const float before = get(s, 0.96, kCurDist);
    EXPECT_NEAR(3.0f, before, 0.02f);
    EXPECT_NEAR(wall, get(s, 1.0, kFinalDist), 1e-3f);
    EXPECT_NEAR(wall, get(s, 1.0, kCurDist), 1e-3f) << "in the first frame next to the wall";
    EXPECT_NEAR(-4.5f - wall, get(s, 1.0, kCamPosition, 0), 1e-3f);
    EXPECT_NEAR(kLift, get(s, 1.0, kCamPosition, 1), 1e-3f) << "at the height of the head, not below it";
    EXPECT_NEAR(wall, get(s, 1.98, kCurDist), 1e-3f) << "held in while the wall is there";
    // Away from the wall: 5 x frame time of the gap per frame.
    float expected = wall;
    for (double t = 2.0; t < 2.3; t += dt) {
        expected += (3.0f - expected) * static_cast<float>(dt) * 5.0f;
        ASSERT_NEAR(expected, get(s, t, kCurDist), 1e-3f) << t;
    }
}

TEST_P(HeroCameraAtFrameRate, a_surface_closer_than_the_wall_offset_puts_the_camera_in_front) {
    const double dt = GetParam();
    // The head lifted to 2.1 m and the playground's step moved to float just behind it: its face is
    // 0.05 m behind the head, closer than the 0.1 m kept from walls.
    HeroScenario s = cameraScenario(1.0, dt);
    s.set(0.0, "#Player:HeroCamera.heroHeight", 2.1 * 1.2).set(0.0, "Step:Transform.position", Json::array({0, 2.1, -2.05})).run();
    EXPECT_NEAR(0.05f - 0.1f, get(s, 0.5, kFinalDist), 1e-3f);
    EXPECT_LT(get(s, 0.5, kCurDist), 0.0f);
    EXPECT_NEAR(0.05f - 0.1f, get(s, 0.5, kCurDist), 1e-3f);
    EXPECT_GT(get(s, 0.5, kCamPosition, 2), get(s, 0.5, HeroScenario::kPosition, 2)) << "in front of the hero";
}

TEST_P(HeroCameraAtFrameRate, the_vertical_look_pitches_the_camera_up_to_60_degrees_either_way) {
    const double dt = GetParam();
    for (float pad : {1.0f, -1.0f}) {
        SCOPED_TRACE(pad);
        HeroScenario s = cameraScenario(3.0, dt);
        s.at(0.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", pad}})
            .at(2.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}})
            .run();
        // The pad's axis is a rate: 1 x 200 x 1.5 x 0.02 = 6 degrees in a frame of 1/60 s, in proportion
        // in other frames, felt from the next frame on.
        const double first = s.sample(0.5)["time"].get<double>();
        EXPECT_NEAR(0.0f, signedDegrees(get(s, first, kCamAngles, 0)), 1e-3f);
        EXPECT_NEAR(6.0f * pad * static_cast<float>(dt * 60.0), signedDegrees(get(s, first + dt, kCamAngles, 0)), 1e-2f);
        EXPECT_NEAR(60.0f * pad, signedDegrees(get(s, 2.0, kCamAngles, 0)), 1e-2f);
        EXPECT_NEAR(60.0f * pad, signedDegrees(get(s, 2.9, kCamAngles, 0)), 1e-2f);
        // Looking down lifts the camera over the hero, looking up lowers it.
        EXPECT_EQ(pad > 0, get(s, 2.0, kCamPosition, 1) > get(s, 0.4, kCamPosition, 1));
    }
}

TEST(HeroCamera, invert_y_pitches_the_other_way_at_the_same_rate) {
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        HeroScenario s = cameraScenario(1.5, HeroScenario::k60Fps);
        s.scenario["settings"] = Json{{"controls", {{"invert_y", inverted}}}};
        s.at(0.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.2}})
            .at(1.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}})
            .run();
        EXPECT_NEAR(inverted ? -36.0f : 36.0f, signedDegrees(get(s, 1.4, kCamAngles, 0)), 1e-2f);
    }
}

TEST(HeroCamera, the_same_look_pitches_as_far_at_30_60_and_144_fps) {
    for (double fps : {30.0, 60.0, 144.0}) {
        SCOPED_TRACE(fps);
        HeroScenario s = cameraScenario(1.5, 1.0 / fps);
        s.at(0.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.2}})
            .at(1.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}})
            .run();
        // 0.2 x 200 x 1.5 x 0.02 per 1/60 s, for half a second.
        EXPECT_NEAR(36.0f, signedDegrees(get(s, 1.4, kCamAngles, 0)), 1e-2f);
    }
}

TEST_P(HeroCameraAtFrameRate, w_s_or_left_shift_held_freezes_the_pitch) {
    const double dt = GetParam();
    for (const char* key : {"W", "S", "LeftShift"}) {
        SCOPED_TRACE(key);
        HeroScenario s = cameraScenario(4.0, dt);
        // 0.6 degrees in 1/60 s while free.
        s.at(0.5, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.1}}).hold(key, 1.0, 2.0).run();
        const float pitch = signedDegrees(get(s, 1.0, kCamAngles, 0));
        EXPECT_GT(pitch, 10.0f);
        EXPECT_NEAR(pitch, signedDegrees(get(s, 1.99, kCamAngles, 0)), 1e-2f) << "frozen while held";
        EXPECT_GT(signedDegrees(get(s, 2.5, kCamAngles, 0)), pitch + 10.0f) << "free again";
        EXPECT_NEAR(60.0f, signedDegrees(get(s, 3.9, kCamAngles, 0)), 1e-2f);
    }
}

TEST_P(HeroCameraAtFrameRate, its_yaw_follows_the_hero_by_the_vertical_sensitivity) {
    const double dt = GetParam();
    struct Case {
        float sensitivity;
        bool follows;
    };
    for (const Case c : {Case{1.5f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.sensitivity);
        HeroScenario s = cameraScenario(4.0, dt, c.sensitivity);
        // The hero turns 30 degrees a second for 2 s.
        s.at(0.0, Json{{"set", "#Player:HeroMotor.mouseRotSpeed"}, {"value", 1.0}})
            .at(1.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 20.0}, {"y", 0.0}})
            .at(3.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}})
            .run();
        EXPECT_NEAR(60.0f, get(s, 3.9, kHeroAngles, 1), 0.5f);
        const float camYaw = signedDegrees(get(s, 3.9, kCamAngles, 1));
        if (c.follows) {
            // Each frame closes 3 x 1.5 x frame time of the yaw gap: 0.9 s after the turn it is 1.7 % left.
            EXPECT_NEAR(60.0f, camYaw, 2.0f);
            EXPECT_LT(camYaw, 60.0f);
        } else {
            EXPECT_FLOAT_EQ(0.0f, camYaw);
        }
    }
}

// Characters are not walls: an enemy right behind the hero leaves the camera at its distance (it looks
// past the enemy, not at the back of the hero's head), where a block of stone there pulls it in.
TEST(HeroCamera, an_enemy_right_behind_the_hero_does_not_pull_the_camera_in_but_a_block_does) {
    struct Case {
        const char* prefab;
        Json position, scale;
        float settled;
    };
    const Case cases[] = {{"Enemy", Json::array({0, 0, -0.9}), Json::array({1, 1, 1}), 3.0f},
                          {"StoneBlock", Json::array({0, 1, -1.4}), Json::array({2, 2, 0.6}), 1.1f - 0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        TempDir dir;
        const std::string scene = playgroundCopy(dir, "behind", Json::object(), [&](Json& sc) {
            sc["objects"].push_back(
                Json{{"prefab", c.prefab}, {"name", "Behind"}, {"position", c.position}, {"scale", c.scale}});
        });
        HeroScenario s = cameraScenario(2.0, HeroScenario::k60Fps);
        s.scenario["scene"] = scene;
        s.watch("Behind:Transform.position").run();
        EXPECT_NEAR(c.settled, get(s, 1.9, kCurDist), 0.02f);
        EXPECT_LT(get(s, 1.9, "Behind:Transform.position", 2), -0.5f) << "still right behind the hero";
    }
}

INSTANTIATE_TEST_SUITE_P(HeroCamera, HeroCameraAtFrameRate, HeroScenario::frameTimes(),
                         [](const testing::TestParamInfo<double>& i) { return HeroScenario::frameTimeName(i.param); });

}  // namespace
}  // namespace stin::test
