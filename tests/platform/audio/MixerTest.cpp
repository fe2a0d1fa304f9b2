/*
 * Checks what audio sources sound like and how their play position moves. A test gives a source a
 * clip, plays it, and then drives the audio system in one of three ways: by mixing blocks into a
 * stereo buffer, by advancing it a number of frames without a buffer, or by running whole engine
 * frames. It then looks at samples, the source's time and whether it still plays. The listener's
 * volume and pause are global and act on the sources from outside.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/EngineRig.h"

using namespace stin;

namespace {

// The audio reference binds to the engine of the base fixture, which is built before this struct's
// own members.
struct MixerFixture : test::EngineFixture {
    AudioSystem& audio = engine.audio();
    std::vector<float> out;

    // The listener's settings are static and outlive the fixture. Resetting them here also covers
    // a test that stopped early at a failed ASSERT.
    void TearDown() override {
        AudioListener::setVolume(1.0f);
        AudioListener::setPaused(false);
    }

    // A steady level, so amplitudes read directly.
    static std::shared_ptr<const AudioClip> level(float seconds, float value = 0.8f) {
        // One sample per frame at 44100 a second, so 0.1 s makes 4410 samples.
        return std::make_shared<AudioClip>("level", std::vector<float>(static_cast<std::size_t>(seconds * 44100), value), 44100);
    }
    AudioSource* source(std::shared_ptr<const AudioClip> clip) {
        AudioSource* s = world.createObject("Speaker")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        return s;
    }
    // Left and right of the first frame of the next `frames`.
    std::pair<float, float> mix(int frames = 64) {
        // Two floats a frame, left then right, so 64 frames take 128. Zeroing the buffer on every
        // call keeps an earlier block from showing in the result.
        out.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        audio.mixInto(out.data(), frames);
        return {out[0], out[1]};
    }
    // Frames mixed until the source stops, in steps of 10.
    int framesUntilSilent(AudioSource* s, int limit) {
        // The limit makes a source that never ends fail its test instead of hanging it. The count
        // goes up in tens, so it can overshoot the true end by up to 10 frames, which is the
        // tolerance the callers allow.
        int n = 0;
        while (s->isPlaying() && n < limit) {
            mix(10);
            n += 10;
        }
        return n;
    }
};

}  // namespace

TEST_F(MixerFixture, volume_scales_the_amplitude) {
    AudioSource* s = source(level(1.0f));
    s->play();
    EXPECT_FLOAT_EQ(mix().first, 0.8f);
    // A new volume holds from the first frame of the next block, with no ramp: 0.8 * 0.5 = 0.4.
    s->volume = 0.5f;
    auto [l, r] = mix();
    EXPECT_FLOAT_EQ(l, 0.4f);
    EXPECT_FLOAT_EQ(r, 0.4f);
    std::vector<float> recent(16);
    s->getOutputData(recent);
    EXPECT_FLOAT_EQ(recent.back(), 0.4f) << "the output samples are after the volume";
    s->mute = true;
    EXPECT_FLOAT_EQ(mix().first, 0.0f);
}

TEST_F(MixerFixture, pitch_changes_how_long_a_clip_lasts) {
    AudioSource* s = source(level(1.0f));
    s->play();
    EXPECT_NEAR(framesUntilSilent(s, 100000), 44100, 10);
    s->pitch = 2.0f;
    // The source has run to its end, so play starts it from the beginning again.
    s->play();
    EXPECT_NEAR(framesUntilSilent(s, 100000), 22050, 10) << "twice the pitch, half the time";
    s->pitch = 0.5f;
    s->play();
    EXPECT_NEAR(framesUntilSilent(s, 200000), 88200, 10);
}

TEST_F(MixerFixture, a_looping_source_never_runs_dry) {
    AudioSource* s = source(level(0.1f));
    s->loop = true;
    s->play();
    // One block is as long as the clip, 4410 frames, so the loop wraps once for each block mixed.
    for (int i = 0; i < 100; ++i) mix(4410);  // ten seconds
    EXPECT_TRUE(s->isPlaying());
    for (float v : out) ASSERT_FLOAT_EQ(v, 0.8f) << "no gap where the loop wraps";
    EXPECT_LT(s->time(), 0.1f);
    s->loop = false;
    mix(4410);
    EXPECT_FALSE(s->isPlaying()) << "ends at the end of the pass it is in";
}

TEST_F(MixerFixture, the_master_volume_applies_unless_a_source_ignores_it) {
    AudioSource* effect = source(level(1.0f));
    AudioSource* music = source(level(1.0f, 0.5f));
    music->ignoreListenerVolume = true;
    effect->play();
    music->play();
    // The sum is 1.3: the mix may go above full scale and is not clipped here.
    EXPECT_FLOAT_EQ(mix().first, 0.8f + 0.5f);
    AudioListener::setVolume(0.5f);
    // Only the effect is halved: 0.8 * 0.5 + 0.5 = 0.9.
    EXPECT_FLOAT_EQ(mix().first, 0.4f + 0.5f);
    AudioListener::setVolume(0.0f);
    EXPECT_FLOAT_EQ(mix().first, 0.5f);
    // Ignoring the listener's volume does not exempt a source from its pause, so the music falls
    // silent as well.
    AudioListener::setPaused(true);
    EXPECT_FLOAT_EQ(mix().first, 0.0f);
    const float t = music->time();
    mix();
    EXPECT_FLOAT_EQ(music->time(), t) << "a paused listener holds every source";
}

TEST_F(MixerFixture, sources_in_the_world_fade_with_distance_and_pan_to_their_side) {
    world.createObject("Ears")->addComponent<AudioListener>();
    AudioSource* s = source(level(5.0f, 1.0f));
    s->spatialBlend = 1.0f;
    // Straight ahead, so both sides get the same level: 1 / 10 = 0.1.
    s->transform().setPosition({0, 0, 10});
    s->play();
    auto [l, r] = mix();
    EXPECT_NEAR(l, 0.1f, 1e-5f) << "1 / distance beyond the minimum distance of 1";
    EXPECT_NEAR(r, 0.1f, 1e-5f);

    s->rolloffMode = AudioRolloffMode::Linear;
    // Linear fading runs from full at the minimum distance of 1 to nothing at 11. At 6 that gives
    // (11 - 6) / (11 - 1) = 0.5, and at 20 it stays at zero.
    s->maxDistance = 11.0f;
    s->transform().setPosition({0, 0, 6});
    EXPECT_NEAR(mix().first, 0.5f, 1e-5f);
    s->transform().setPosition({0, 0, 20});
    EXPECT_NEAR(mix().first, 0.0f, 1e-6f);

    s->rolloffMode = AudioRolloffMode::Logarithmic;
    s->transform().setPosition({0.5f, 0, 0});  // inside the minimum distance, to the right
    std::tie(l, r) = mix();
    EXPECT_NEAR(r, 1.0f, 1e-5f);
    EXPECT_NEAR(l, 0.0f, 1e-5f);

    s->spatialBlend = 0.0f;
    s->transform().setPosition({0, 0, 100});
    EXPECT_FLOAT_EQ(mix().first, 1.0f) << "a 2D source is heard alike everywhere";
}

TEST_F(MixerFixture, one_shots_play_over_the_clip_and_stop_ends_everything) {
    AudioSource* s = source(level(1.0f, 0.25f));
    s->play();
    // The second argument scales this one-shot alone: 0.5 * 0.5 = 0.25 on top of the clip's 0.25.
    s->playOneShot(level(0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(mix().first, 0.25f + 0.25f);
    s->play();  // restarts the clip, the one-shot goes on
    EXPECT_FLOAT_EQ(mix().first, 0.5f);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(mix().first, 0.0f);
}

TEST_F(MixerFixture, headless_frames_advance_sources_in_real_time) {
    AudioSource* s = source(level(1.0f));
    s->play();
    // Thirty frames of 1/60 s are half a second.
    frame(30);
    EXPECT_NEAR(s->time(), 0.5f, 0.001f);
    Time::timeScale = 0.0f;  // a paused game still hears its sounds
    // With the 30 before, 61 frames pass, one more than the clip's second lasts.
    frame(31);
    EXPECT_FALSE(s->isPlaying());
    Time::timeScale = 1.0f;
}

TEST_F(MixerFixture, without_mixing_sources_still_end_loop_and_give_their_output_samples_once_read) {
    AudioSource* once = source(level(1.0f));
    AudioSource* looped = source(level(0.1f));
    looped->loop = true;
    AudioSource* heard = source(level(5.0f, 0.5f));
    heard->volume = 0.5f;
    for (AudioSource* s : {once, looped, heard}) s->play();
    // 22050 frames are half a second: the long clip is halfway, and the 4410-frame loop has gone
    // round exactly five times and is back at its start.
    audio.advance(22050);
    EXPECT_NEAR(once->time(), 0.5f, 1e-4f);
    EXPECT_NEAR(looped->time(), 0.0f, 1e-4f) << "five times round";
    std::vector<float> recent(8);
    // What this first read returns is not checked. It asks for the output, so that the next
    // advance leaves samples for the second read. The 735 frames in between are 1/60 s.
    heard->getOutputData(recent);
    audio.advance(735);
    heard->getOutputData(recent);
    EXPECT_FLOAT_EQ(recent.back(), 0.25f) << "after its volume";
    EXPECT_FLOAT_EQ(recent.front(), 0.25f);
    // This brings the total to 44835 frames, past the 44100 of the one-second clip.
    audio.advance(22050);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_TRUE(heard->isPlaying());
    AudioListener::setPaused(true);
    const float t = heard->time();
    audio.advance(735);
    EXPECT_FLOAT_EQ(heard->time(), t) << "a paused listener holds every source";
}

// Synthesis is most of a level's sound cost, and a headless run hears nothing: a recipe's samples wait
// for the first mix or output read, then are kept for every later play.
TEST_F(MixerFixture, a_recipe_is_synthesized_at_its_first_hearing_and_kept) {
    std::shared_ptr<const AudioClip> clip;
    const Json recipe = Json::parse(R"({"duration": 0.25, "waveform": "square", "frequency": 100, "volume": 0.5})");
    ASSERT_TRUE(AudioClip::synthesize("buzz", recipe, "buzz.json", clip));
    AudioSource* quiet = source(clip);
    // The length is known from the recipe alone, before any sample exists.
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    quiet->play();
    frame(6);
    EXPECT_TRUE(quiet->isPlaying());
    EXPECT_NEAR(quiet->time(), 0.1f, 0.001f);
    EXPECT_FALSE(clip->samplesMade()) << "played headless, nothing heard";

    AudioSource* heard = source(clip);
    heard->play();
    std::vector<float> recent(64);
    // As above, a read comes first and a frame follows, and now the samples have to be made.
    heard->getOutputData(recent);
    frame();
    heard->getOutputData(recent);
    ASSERT_TRUE(clip->samplesMade());
    EXPECT_EQ(clip->samples().size(), clip->sampleCount());
    // A square wave swings to both sides of zero, so only its size is compared.
    EXPECT_NEAR(std::fabs(recent.back()), 0.5f, 1e-4f) << "a square wave at the recipe's volume";
    // The address is kept because a second synthesis could give equal values; the same buffer
    // later shows that the samples were not made anew.
    const float* made = clip->samples().data();
    frame(20);
    EXPECT_EQ(clip->samples().data(), made) << "made once";
}
