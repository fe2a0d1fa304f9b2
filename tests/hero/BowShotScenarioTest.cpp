#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CombatScenario.h"
#include "platform/math/Quaternion.h"

namespace stin::test {
namespace {

constexpr const char* kCamPosition = HeroScenario::kCamPosition;
constexpr const char* kCamAngles = HeroScenario::kCamAngles;
constexpr const char* kFov = "Main Camera:Camera.fieldOfView";
constexpr const char* kArrow = "Sip:Transform.position";
constexpr const char* kArrowForward = "Sip:Transform.forward";
constexpr const char* kKillCamera = "Sip/KillCam:GameObject.activeSelf";
constexpr const char* kShoulder = "_Ninja/root/spine/spine2/upperarm_L:Transform.position";
constexpr const char* kHand = "_Ninja/root/spine/spine2/upperarm_L/forearm_L/hand_L:Transform.position";
constexpr const char* kBow = "_Ninja/root/spine/spine2/upperarm_L/forearm_L/hand_L/BowsHand:Transform.position";
constexpr const char* kSkull = "_Ninja/root/spine/spine2/head/skull:Transform.position";
constexpr const char* kRoot = "_Ninja/root:Transform.position";
constexpr float kSkullRadius = 0.125f;
constexpr double kPress = 2.0;


// The hero 20 m in front of the playground's backstop, facing it with the bow drawn and three arrows;
// "Attack" is pressed at 2 s and let go `hold` seconds later (past 1.33 s the view zooms in). A look
// of `pitch` degrees (down positive) is taken on the look pad before the press.
HeroScenario shot(double seconds, double dt, double hold, float pitch = 0.0f, std::uint64_t seed = 1) {
    HeroScenario s = combat(seconds, dt);
    s.scenario["seed"] = seed;
    s.watch(kCamPosition).watch(kCamAngles).watch(kFov).watch(kArrow).watch(kArrowForward).watch(kKillCamera);
    s.watch(kShoulder).watch(kHand).watch(kBow).watch(kSkull).watch(kRoot).watch("timeScale");
    s.set(0.0, "#Player:Transform.eulerAngles", Json::array({0, 180, 0}))
        .set(0.0, kCamAngles, Json::array({0, 180, 0}))
        .set(0.0, HeroScenario::kPosition, Json::array({-9.5, 0, 3}));
    click(s, 0.5, kBowButton);
    s.set(1.0, "#Player:HeroAnim.pocetSipu", 3).set(1.0, "#Player:HeroAnim.celkemSipy", 3);
    // 0.2 on the pad turns the view 72 degrees a second: a third of a second of it is 24 degrees.
    if (pitch != 0.0f) {
        s.at(1.2, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.2 * pitch / std::fabs(pitch)}});
        s.at(1.2 + std::fabs(pitch) / 72.0, Json{{"pad", "FreeLookTouchPad"}, {"x", 0.0}, {"y", 0.0}});
    }
    s.touch("Attack", kPress, kPress + hold);
    return s;
}

// A world point as the camera of the sample sees it: right, up and ahead of it.
Vector3 seenFrom(const Json& sample, const Vector3& p) {
    const Quaternion r = Quaternion::euler(vec(sample[kCamAngles]));
    return Quaternion::inverse(r) * (p - vec(sample[kCamPosition]));
}
Vector3 cameraForward(const Json& sample) { return Quaternion::euler(vec(sample[kCamAngles])) * Vector3::forward(); }

// How near the segment from a to b comes to p.
float distanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float t = Mathf::clamp01(Vector3::dot(p - a, ab) / Vector3::dot(ab, ab));
    return Vector3::distance(p, a + ab * t);
}

// The first sample with the arrow in flight, from the camera's spawn point on.
const Json* firstInFlight(const HeroScenario& s) {
    for (const Json& sample : s.samples)
        if (sample[kArrow].is_array()) return &sample;
    ADD_FAILURE() << "no arrow flew";
    return nullptr;
}

class BowShot : public testing::TestWithParam<std::tuple<double, float>> {};

// Held past the draw the view zooms in; the drawn bow arm points where the camera looks, and the
// arrow appears at the bow in front of the hero (not at the camera, not in the hero's head) and flies
// the view's way, to the crosshair's point. The zoom ends 1.5 s after the shot, back at 60 exactly.
TEST_P(BowShot, the_aimed_bow_points_along_the_view_and_its_arrow_leaves_the_bow_in_front_of_the_hero) {
    const auto [dt, pitch] = GetParam();
    HeroScenario s = shot(6.2, dt, 2.0, pitch);
    s.run();
    const Json& drawn = s.sample(kPress + 1.9);
    EXPECT_NEAR(40.0f, drawn[kFov].get<float>(), 0.01f) << "zoomed in";
    EXPECT_NEAR(pitch, vec(drawn[kCamAngles]).x > 180 ? vec(drawn[kCamAngles]).x - 360 : vec(drawn[kCamAngles]).x, 0.01f);
    const Vector3 arm = (vec(drawn[kHand]) - vec(drawn[kShoulder])).normalized();
    EXPECT_LT(Vector3::angle(arm, cameraForward(drawn)), 3.0f) << "the bow arm points along the view";

    const Json* first = firstInFlight(s);
    ASSERT_TRUE(first);
    const double shotAt = (*first)["time"].get<double>();
    EXPECT_GE(shotAt, kPress + 2.0) << "shot after the release";
    const Vector3 arrow = seenFrom(*first, vec((*first)[kArrow]));
    const Vector3 bow = seenFrom(*first, vec((*first)[kBow]));
    EXPECT_LT(arrow.x, -0.1f) << "beside the bow, left of the hero's head";
    EXPECT_LT(Vector3::distance(arrow, bow), 0.25f) << "at the bow";
    const Vector3 heading{cameraForward(*first).x, 0.0f, cameraForward(*first).z};
    EXPECT_GT(Vector3::dot(vec((*first)[kArrow]) - vec((*first)[kRoot]), heading.normalized()), 0.6f)
        << "in front of the hero";
    for (const Json& sample : s.samples) {
        const double t = sample["time"].get<double>();
        if (!sample[kArrow].is_array() || t > shotAt + 0.3) continue;
        const Vector3 fwd = vec(sample[kArrowForward]);
        EXPECT_LT(Vector3::angle(fwd, cameraForward(sample)), t < shotAt + 0.05 ? 3.0f : 1.0f) << "along the view at " << t;
        // From its tip 0.25 m ahead of its origin to its tail 0.5 m behind.
        const Vector3 at = vec(sample[kArrow]);
        EXPECT_GT(distanceToSegment(vec(sample[kSkull]), at - fwd * 0.5f, at + fwd * 0.25f), kSkullRadius)
            << "clear of the hero's head at " << t;
    }
    if (pitch == 0.0f) {
        // It meets the backstop about where the crosshair is.
        const Json* last = first;
        for (const Json& sample : s.samples)
            if (sample[kArrow].is_array()) last = &sample;
        const Vector3 hit = seenFrom(*last, vec((*last)[kArrow]));
        EXPECT_GT(hit.z, 20.0f);
        EXPECT_LT(std::hypot(hit.x, hit.y), 0.1f) << "on the crosshair's line";
    }
    EXPECT_LT(s.sample(shotAt + 1.4)[kFov].get<float>(), 60.0f);
    EXPECT_EQ(60.0f, s.sample(shotAt + 1.8)[kFov].get<float>()) << "the zoom has ended";
}

INSTANTIATE_TEST_SUITE_P(HeroAnim, BowShot,
                         testing::Combine(testing::Values(HeroScenario::k60Fps, k30Fps, k144Fps),
                                          testing::Values(0.0f, 24.0f, -24.0f)),
                         [](const testing::TestParamInfo<std::tuple<double, float>>& i) {
                             const double dt = std::get<0>(i.param);
                             const float pitch = std::get<1>(i.param);
                             return std::string(dt == k30Fps ? "At30Fps" : dt == k144Fps ? "At144Fps" : "At60Fps") +
                                    (pitch > 0 ? "LookingDown" : pitch < 0 ? "LookingUp" : "Level");
                         });

// A shot from the zoomed view whose look-ahead meets something starts the arrow's kill camera one
// time in three (slow motion, the kill camera on); a quick shot, with the view at 60 degrees, never.
TEST(HeroAnim, a_zoomed_shot_that_will_hit_starts_the_kill_camera_about_one_time_in_three_and_a_quick_one_never) {
    int started = 0, zoomedShots = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        for (bool zoomed : {true, false}) {
            if (!zoomed && seed > 8) continue;
            SCOPED_TRACE("seed " + std::to_string(seed) + (zoomed ? ", zoomed" : ", quick"));
            HeroScenario s = shot(zoomed ? 4.8 : 4.0, HeroScenario::k60Fps, zoomed ? 2.0 : 0.1, 0.0f, seed);
            s.run();
            bool on = false;
            for (const Json& sample : s.samples) {
                if (sample["timeScale"].get<float>() == 1.0f) continue;
                EXPECT_FLOAT_EQ(0.4f, sample["timeScale"].get<float>());
                EXPECT_TRUE(sample[kKillCamera].get<bool>()) << "the kill camera shows the slow motion";
                on = true;
            }
            if (zoomed) {
                ++zoomedShots;
                started += on;
            } else {
                EXPECT_FALSE(on);
                for (const Json& sample : s.samples) ASSERT_EQ(60.0f, sample[kFov].get<float>()) << sample["time"];
            }
        }
    }
    EXPECT_GE(started, zoomedShots / 6) << started << " of " << zoomedShots;
    EXPECT_LE(started, zoomedShots * 2 / 3) << started << " of " << zoomedShots;
}

}  // namespace
}  // namespace stin::test
