/*
 * Checks the player that runs clips by name on a figure: how time passes a clip's end, how weights
 * blend poses, how layers share bones, and where posing falls within a frame. Tests set a clip's
 * state (time, speed, weight, layer, wrap mode), start it with play or crossFade, step the world
 * and compare the state with the bones. A state's time runs on unwrapped, while the bones show the
 * wrapped time, so the two are checked apart. Most tests run at two frame rates; the last two use
 * a probe component and a scene file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scene/SceneLoader.h"
#include "AnimFixture.h"

namespace stin::test {
namespace {

// The clip "line" (length 1, its root at x = the time shown) played from 0 at speed 1, looked at after
// `at` seconds.
struct WrapCase {
    // Put on the state in place of the clip's own mode.
    WrapMode mode;
    double at;
    // The state's own time, which is not wrapped. The clip is 1 s long, so it is also the
    // normalised time.
    float time;
    bool playing;
    float weight;
    // The root's x, which is the clip time after wrapping.
    float shown;
};

// Past the end of the 1 s clip, a loop at 1.25 shows 0.25, and ping-pong runs back to 2 - 1.25 =
// 0.75. At 2.25 ping-pong is in its second round and shows 0.25 again. Each time is a whole number
// of frames at both rates, so rounding in run() adds no error.
const WrapCase kWrapCases[] = {
    {WrapMode::Once, 0.5, 0.5f, true, 1.0f, 0.5f},
    // Stopped at its end, after showing its last frame; nothing moves the bones after that.
    {WrapMode::Once, 1.25, 0.0f, false, 0.0f, 1.0f},
    {WrapMode::Default, 1.25, 0.0f, false, 0.0f, 1.0f},  // the clip's own mode: once
    {WrapMode::Loop, 1.25, 1.25f, true, 1.0f, 0.25f},
    {WrapMode::Loop, 2.75, 2.75f, true, 1.0f, 0.75f},
    {WrapMode::PingPong, 1.25, 1.25f, true, 1.0f, 0.75f},
    {WrapMode::PingPong, 2.25, 2.25f, true, 1.0f, 0.25f},
    {WrapMode::ClampForever, 1.25, 1.25f, true, 1.0f, 1.0f},
    {WrapMode::ClampForever, 3.0, 3.0f, true, 1.0f, 1.0f},
};

// Pairs a row of the table with a frame rate.
class WrapModes : public AnimTest, public ::testing::WithParamInterface<std::tuple<WrapCase, double>> {};

TEST_P(WrapModes, time_playing_weight_and_pose_across_the_clips_end) {
    const auto& [c, fps] = GetParam();
    Animation* a = figure();
    AnimationState* s = a->state("line");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->wrapMode, WrapMode::Once) << "a state starts with its clip's wrap mode";
    s->wrapMode = c.mode;
    ASSERT_TRUE(a->play("line"));
    run(c.at, 1.0 / fps);
    EXPECT_NEAR(s->time, c.time, 1e-3);
    EXPECT_NEAR(s->normalizedTime(), c.time, 1e-3);
    EXPECT_EQ(a->isPlaying("line"), c.playing);
    EXPECT_EQ(a->isPlaying(), c.playing);
    EXPECT_FLOAT_EQ(s->weight, c.weight);
    EXPECT_NEAR(bone(a, "root").localPosition().x, c.shown, 1e-3);
}

// Nine rows at two rates make 18 tests.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, WrapModes,
                         ::testing::Combine(::testing::ValuesIn(kWrapCases), ::testing::ValuesIn(kFrameRates)));

class ClipPlayer : public AnimTest, public ::testing::WithParamInterface<double> {
protected:
    double dt() const { return 1.0 / GetParam(); }
};

// The yaw that a weighted blend of yaw 0 and yaw 90 shows (normalised sum of the rotations).
float blendedYaw(float w0, float w90) {
    // Half of 90 degrees in radians, as a quaternion stores the half angle. Yaw 0 is (y 0, w 1)
    // and yaw 90 is (sin h, cos h); the ratio in atan2 makes normalising unnecessary. Weights 0.5
    // and 0.5 give 45 degrees, but 0.75 and 0.25 give about 21.6, not 22.5.
    const float h = 0.25f * 3.14159265f;
    return 2.0f * std::atan2(w90 * std::sin(h), w0 + w90 * std::cos(h)) * 180.0f / 3.14159265f;
}

TEST_P(ClipPlayer, cross_fade_moves_weights_linearly_over_the_fade_and_stops_the_other_clip) {
    Animation* a = figure();
    a->play("a");
    run(0.5, dt());
    AnimationState* from = a->state("a");
    AnimationState* to = a->state("b");
    double faded = 0.0;
    // The small margin keeps rounding in the sum from adding a frame. The fade takes 18 frames at
    // 60 per second; at 144 it takes 44, which is 0.3056 s, so the weight is capped at 1.
    while (faded < 0.3 - 1e-9) {
        // Asked again every frame, as game code does: the fade keeps its pace.
        a->crossFade("b", 0.3f);
        faded += run(dt(), dt());
        const float w = static_cast<float>(std::min(1.0, faded / 0.3));
        ASSERT_NEAR(to->weight, w, 1e-4) << "after " << faded << " s";
        ASSERT_NEAR(from->weight, 1.0f - w, 1e-4);
        EXPECT_TRUE(a->isPlaying("a") || w == 1.0f) << "a clip fading out still plays";
        ASSERT_NEAR(bone(a, "root").localPosition().x, 2.0f * (1.0f - w) + 4.0f * w, 1e-3);
        // The spine turns from 0 to 90 degrees, and its yaw does not follow the weight in a
        // straight line as the position does.
        ASSERT_NEAR(yaw(bone(a, "root/spine")), blendedYaw(1.0f - w, w), 0.05f);
    }
    EXPECT_FALSE(a->isPlaying("a"));
    // Fading out completely counts as a stop: the time goes back to 0, not just the weight.
    EXPECT_EQ(from->time, 0.0f);
    EXPECT_EQ(to->weight, 1.0f);
    EXPECT_NEAR(to->time, faded, 1e-3) << "the clip faded in plays from where it was (0) meanwhile";
}

TEST_P(ClipPlayer, cross_fade_back_halfway_starts_from_the_weights_it_has) {
    Animation* a = figure();
    a->play("a");
    a->crossFade("b", 0.4f);
    // The share of the first fade that was really run: 0.5 at 60 frames per second, and 29 frames
    // or about 0.503 at 144.
    const float half = static_cast<float>(run(0.2, dt()) / 0.4);
    ASSERT_NEAR(a->state("b")->weight, half, 1e-4);
    a->crossFade("a", 0.5f);
    // From 1 - half to 1 and from half to 0, in 0.5 s.
    const float part = static_cast<float>(run(0.25, dt()) / 0.5);
    // With half and part both 0.5, "a" has climbed from 0.5 to 0.75 and "b" has dropped from 0.5
    // to 0.25. A fade that started from 0 or 1 would miss these values.
    EXPECT_NEAR(a->state("a")->weight, 1.0f - half + half * part, 1e-4);
    EXPECT_NEAR(a->state("b")->weight, half - half * part, 1e-4);
    run(0.5 - 0.5 * part, dt());
    EXPECT_EQ(a->state("a")->weight, 1.0f);
    EXPECT_FALSE(a->isPlaying("b"));
}

TEST_P(ClipPlayer, a_fade_from_nothing_blends_with_the_rest_pose) {
    Animation* a = figure();
    // Nothing else is playing, so the weight that "a" does not have yet falls to the rest pose and
    // not to another clip.
    a->crossFade("a", 0.5f);
    run(0.25, dt());
    // Half of the clip's (2, 0, 0), half of the rest pose (0, 10, 0).
    Vector3 p = bone(a, "root").localPosition();
    EXPECT_NEAR(p.x, 1.0f, 1e-3);
    EXPECT_NEAR(p.y, 5.0f, 1e-3);
}

TEST_P(ClipPlayer, fade_of_zero_and_play_cut_at_once) {
    Animation* a = figure();
    a->play("a");
    a->crossFade("b", 0.0f);
    // Checked before any frame has run: a fade of 0 takes effect within the call.
    EXPECT_FALSE(a->isPlaying("a"));
    EXPECT_EQ(a->state("b")->weight, 1.0f);
    a->state("b")->time = 0.7f;
    a->play("b");
    EXPECT_EQ(a->state("b")->time, 0.7f) << "play does not rewind a clip that plays";
    run(dt(), dt());
    EXPECT_NEAR(bone(a, "root").localPosition().x, 4.0f, 1e-5);
}

TEST_P(ClipPlayer, speed_zero_holds_the_frame) {
    Animation* a = figure();
    a->play("line");
    run(0.5, dt());
    a->state("line")->speed = 0.0f;
    run(0.5, dt());
    EXPECT_NEAR(a->state("line")->time, 0.5f, 1e-3);
    EXPECT_NEAR(bone(a, "root").localPosition().x, 0.5f, 1e-3);
    // A speed of 0 is a pause, not a stop: the clip keeps its weight and goes on posing its frame.
    EXPECT_TRUE(a->isPlaying("line"));
}

TEST_P(ClipPlayer, negative_speed_plays_backward_in_every_wrap_mode) {
    Animation* a = figure();
    AnimationState* s = a->state("line");
    s->speed = -1.0f;
    s->wrapMode = WrapMode::Loop;
    a->play("line");
    run(0.25, dt());
    // Time goes below 0 and stays there; only the pose wraps, so -0.25 shows the frame at 0.75.
    EXPECT_NEAR(s->time, -0.25f, 1e-3);
    EXPECT_NEAR(s->normalizedTime(), -0.25f, 1e-3);
    EXPECT_NEAR(bone(a, "root").localPosition().x, 0.75f, 1e-3) << "a loop wraps round to its end";

    // Mode and time are changed while the clip plays, and the next frames go on from the new
    // values.
    s->wrapMode = WrapMode::Once;
    s->time = 0.5f;
    run(0.25, dt());
    EXPECT_NEAR(bone(a, "root").localPosition().x, 0.25f, 1e-3);
    run(0.5, dt());
    EXPECT_FALSE(a->isPlaying("line")) << "once stops at its start when played backward";
    EXPECT_EQ(s->time, 0.0f);
    EXPECT_NEAR(bone(a, "root").localPosition().x, 0.0f, 1e-3);

    s->wrapMode = WrapMode::ClampForever;
    // The clip was stopped above, so it needs a new play, which starts from the time set here. A
    // second later the time is -0.5, before the first key.
    s->time = 0.5f;
    a->play("line");
    run(1.0, dt());
    EXPECT_TRUE(a->isPlaying("line"));
    EXPECT_NEAR(s->time, -0.5f, 1e-3);
    EXPECT_NEAR(bone(a, "root").localPosition().x, 0.0f, 1e-3) << "held at its first frame";
}

TEST_P(ClipPlayer, a_higher_layer_takes_its_bones_first_and_fades_stay_in_their_layer) {
    Animation* a = figure();
    AnimationState* wave = a->state("wave");
    // Set before playing, since play stops the other clips of the layer the state is in at that
    // moment.
    wave->layer = 1;
    a->play("a");
    a->play("wave");
    EXPECT_TRUE(a->isPlaying("a")) << "play stops only the clips of its own layer";
    run(dt(), dt());
    EXPECT_NEAR(bone(a, "root/spine/arm").localEulerAngles().z, 80.0f, 0.05f) << "the arm is the upper layer's";
    EXPECT_NEAR(yaw(bone(a, "root/spine")), 0.0f, 0.05f) << "the spine, which it does not key, is the base layer's";

    wave->weight = 0.5f;  // leaves half of the arm to the base layer
    run(dt(), dt());
    // Half of the wave's 80 degrees and half of the 0 that "a" keys for the arm.
    EXPECT_NEAR(bone(a, "root/spine/arm").localEulerAngles().z, 40.0f, 0.05f);

    a->crossFade("b", 0.2f);
    // Longer than the 0.2 s fade, so "a" has stopped by now. The wave keeps its weight because the
    // fade concerns layer 0 only.
    run(0.3, dt());
    EXPECT_TRUE(a->isPlaying("wave"));
    EXPECT_FALSE(a->isPlaying("a"));
    EXPECT_EQ(wave->weight, 0.5f);
    EXPECT_NEAR(yaw(bone(a, "root/spine")), 90.0f, 0.05f);
}

TEST_P(ClipPlayer, stop_rewind_and_the_playing_list) {
    Animation* a = figure();
    a->state("wave")->layer = 1;
    a->play("a");
    a->play("wave");
    run(0.5, dt());
    const FieldInfo* playing = Animation::staticType().field("playing");
    ASSERT_NE(playing, nullptr);
    // Reads the list through the type's field table; both layers are in it.
    EXPECT_EQ(std::get<FieldValue::List>(playing->get(*a).v).size(), 2u);
    a->rewind("a");
    EXPECT_EQ(a->state("a")->time, 0.0f);
    EXPECT_TRUE(a->isPlaying("a")) << "rewind keeps it playing";
    a->stop("wave");
    EXPECT_FALSE(a->isPlaying("wave"));
    EXPECT_EQ(a->state("wave")->weight, 0.0f);
    // Without a name it stops whatever still plays, here "a", and rewinds it too.
    a->stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->state("a")->time, 0.0f);
}

TEST_P(ClipPlayer, a_disabled_player_or_a_stopped_clock_neither_advances_nor_poses) {
    Animation* a = figure();
    a->play("line");
    run(0.25, dt());
    a->setEnabled(false);
    run(0.25, dt());
    EXPECT_NEAR(a->state("line")->time, 0.25f, 1e-3);
    a->setEnabled(true);
    Time::timeScale = 0.0f;
    run(0.25, dt());
    // The scale is shared by all that reads the clock, so it is put back before anything else
    // happens.
    Time::timeScale = 1.0f;
    EXPECT_NEAR(a->state("line")->time, 0.25f, 1e-3);
    Time::timeScale = 0.5f;
    run(0.5, dt());
    Time::timeScale = 1.0f;
    // Half a second at scale 0.5 adds 0.25 to the 0.25 already played.
    EXPECT_NEAR(a->state("line")->time, 0.5f, 1e-3) << "clips run in scaled time";
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, ClipPlayer, ::testing::ValuesIn(kFrameRates));

// Reads the root bone in the per-frame and the after-update hooks, and leans it in the latter as game
// code does after the pose.
class PoseProbe final : public Component {
    STIN_COMPONENT(PoseProbe)
public:
    // Set by the test after the component is added and before the first frame, as both hooks read
    // it unchecked.
    Transform* bone = nullptr;
    float seenInUpdate = 0.0f, seenInLateUpdate = 0.0f;
    void update() override { seenInUpdate = bone->localPosition().x; }
    void lateUpdate() override {
        seenInLateUpdate = bone->localPosition().x;
        // The offset does not pile up, because the next pose overwrites the position. The update
        // hook of the following frame still sees it.
        bone->setLocalPosition(bone->localPosition() + Vector3{100, 0, 0});
    }
};
STIN_REGISTER_COMPONENT(PoseProbe)

TEST_F(AnimTest, bones_are_posed_after_the_frames_updates_and_before_its_after_update_hooks) {
    Animation* a = figure();
    auto* probe = a->gameObject().addComponent<PoseProbe>();
    probe->bone = &bone(a, "root");
    a->play("line");
    const double dt = 1.0 / 60.0;
    // Thirty frames reach 0.5 s, within the 1 s clip, so x keeps growing with time. In frame 2 the
    // update hook sees 1/60 + 100 and the after-update hook sees 2/60.
    for (int frame = 1; frame <= 30; ++frame) {
        world.frame(dt);
        ASSERT_NEAR(probe->seenInLateUpdate, frame * dt, 1e-4) << "this frame's pose, frame " << frame;
        // In the first frame no pose or lean has happened yet, so the update hook sees the rest
        // position.
        if (frame > 1) {
            ASSERT_NEAR(probe->seenInUpdate, (frame - 1) * dt + 100, 1e-4) << "last frame's, leaned";
        }
    }
}

// The scene gives no setting for automatic play, so this also shows that it is on by default;
// figure() has to turn it off.
TEST_F(AnimTest, a_player_from_a_scene_file_holds_its_clips_and_plays_its_default_clip) {
    Log::Capture log;
    Json doc = Json::parse(R"({"objects": [{"name": "Figure",
        "components": [{"type": "Animation", "library": "test", "clip": "line", "clips": ["line", "wave", "nope"]}],
        "children": [{"name": "root"}]}]})");
    LoadResult r = SceneLoader::loadObjects(world, doc, "figure.json");
    ASSERT_TRUE(r.status) << r.status.message;
    auto* a = r.roots[0]->getComponent<Animation>();
    EXPECT_TRUE(a->has("line"));
    EXPECT_TRUE(a->has("wave"));
    EXPECT_FALSE(a->has("a")) << "only the clips it lists";
    EXPECT_TRUE(a->isPlaying("line")) << "played automatically";
    EXPECT_TRUE(log.contains("Animation on \"Figure\": " + content.path("clips/test.json") + " has no clip \"nope\""));
    run(0.5, 1.0 / 60.0);
    // The bones are found by name, and the figure here has only a root. That is enough for "line",
    // which keys nothing else.
    EXPECT_NEAR(a->transform().find("root")->localPosition().x, 0.5f, 1e-3);

    // The request fails without stopping the clip that plays, as the last check shows.
    EXPECT_FALSE(a->play("jump"));
    a->crossFade("jump");
    EXPECT_EQ(log.count(Log::Level::Warning), 1) << "an unknown clip is reported once";
    EXPECT_TRUE(a->isPlaying("line"));
}

}  // namespace
}  // namespace stin::test
