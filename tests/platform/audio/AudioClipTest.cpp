/*
 * Checks the three ways a clip comes into being: synthesized from a JSON recipe, loaded by name
 * from the content's sounds folder, and read from a WAV file. The first and last give a result
 * that tests true or false and hand the clip back through their last argument. Loading by name
 * gives a null pointer on failure and reports through the log, which the tests capture to count
 * and read its lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/scene/Content.h"
#include "support/TempContent.h"

using namespace stin;

TEST(AudioClip, recipes_synthesize_clips_of_their_length_and_volume) {
    std::shared_ptr<const AudioClip> clip;
    Json tone = Json::parse(R"({"duration": 0.5, "volume": 0.6, "waveform": "sine", "frequency": 440, "frequency_end": 880,
                                "sweep": "exponential", "envelope": {"attack": 0.01, "release": 0.1}})");
    ASSERT_TRUE(AudioClip::synthesize("tone", tone, "tone.json", clip));
    // Half a second at 44100 samples a second is 22050.
    EXPECT_EQ(clip->samples().size(), 22050u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    // Samples may fall just beside the crest of a sine, so the peak is allowed a small error.
    EXPECT_NEAR(peak, 0.6f, 0.01f);
    EXPECT_NEAR(clip->samples().front(), 0.0f, 1e-3f) << "the attack starts from silence";
    EXPECT_NEAR(clip->samples().back(), 0.0f, 1e-2f) << "the release ends in silence";

    // Two loud layers are brought back to the volume, not clipped.
    Json layered = Json::parse(R"({"duration": 0.2, "volume": 0.9, "layers": [
        {"waveform": "square", "frequency": 100}, {"waveform": "noise", "start": 0.05, "gain": 2}]})");
    ASSERT_TRUE(AudioClip::synthesize("hit", layered, "hit.json", clip));
    peak = 0;
    // The absolute value makes a downward swing count as much as an upward one.
    for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.9f, 1e-4f);
}

// Each recipe is valid JSON with a fault in its content. The message must hold the file name, the
// path of the key at fault and the complaint; only a fragment is compared, so the rest of the
// wording is free.
TEST(AudioClip, a_broken_recipe_names_the_file_and_the_fault) {
    struct Case {
        const char* recipe;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"waveform": "sine"})", "sound.json: /duration: expected the clip's length in seconds"},
        {R"({"duration": 1, "waveform": "organ"})", "sound.json: /waveform: expected sine, square, triangle, saw or noise"},
        {R"({"duration": 1, "frequency": -5})", "sound.json: /frequency: expected a number from"},
        {R"({"duration": 1, "envelope": {"atack": 0.1}})", "sound.json: /envelope"},
        {R"({"duration": 1, "layers": [{"gain": 1, "volume": 1}]})", "sound.json: /layers/0/volume: unknown key"},
        {R"([1, 2])", "sound.json: /: expected an object"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<const AudioClip> clip;
        Status s = AudioClip::synthesize("x", Json::parse(c.recipe), "sound.json", clip);
        EXPECT_FALSE(s) << c.recipe;
        EXPECT_NE(s.message.find(c.fault), std::string::npos) << s.message;
    }

    // A content folder of this run's own: clips are kept for the whole process.
    test::TempContent content;
    Log::Capture log;
    EXPECT_EQ(AudioClip::load("no_such_sound"), nullptr);
    // The second call shows that a failed load is remembered too, as it must add no second error.
    EXPECT_EQ(AudioClip::load("no_such_sound"), nullptr);
    EXPECT_EQ(log.count(Log::Level::Error), 1) << "reported once";
}

// A sound's name comes from scene data (an AudioSource's clip): it names a recipe inside the sounds
// folder or nothing, with one error line, and never stops the game.
TEST(AudioClip, a_name_that_leaves_the_sounds_folder_or_is_too_long_gives_no_clip_and_one_line) {
    test::TempContent content;
    const std::string recipe = R"({"duration": 0.1})";
    // The same good recipe lies inside the folder and at two places outside it. A name that
    // climbed out would therefore find a real file, and a null clip shows that the name itself was
    // refused.
    content.write("sounds/beep.json", recipe);
    content.write("scenes/beep.json", recipe);
    content.write("beep.json", recipe);
    // The names climb with slashes or backslashes, give a full path, or hold a line break, which
    // the message must show escaped. The 300 letters are a different case: the complaint is the
    // file system's own, about the length.
    struct Case {
        std::string name;
        std::string says;
    } cases[] = {
        {"../scenes/beep", "\"../scenes/beep\" is not a sound name"},
        {"../beep", "\"../beep\" is not a sound name"},
        {content.path("beep"), "is not a sound name"},
        {"sub\\..\\beep", "is not a sound name"},
        {"beep\n", "\"beep\\n\" is not a sound name"},
        {std::string(300, 'a'), "File name too long"},
    };
    ASSERT_TRUE(AudioClip::load("beep")) << "the same recipe inside the folder plays";
    for (const Case& c : cases) {
        // Cut to 40 characters so that the longest name does not fill the test's output.
        SCOPED_TRACE(c.name.substr(0, 40));
        // A new capture for each case, so the line count starts from zero.
        Log::Capture log;
        EXPECT_EQ(AudioClip::load(c.name), nullptr);
        EXPECT_EQ(AudioClip::load(c.name), nullptr);
        ASSERT_EQ(log.lines().size(), 1u) << "once, not at every play";
        EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
    }
}

TEST(AudioClip, every_shipped_recipe_makes_a_clip) {
    namespace fs = std::filesystem;
    Log::Capture log;
    int count = 0;
    for (const auto& e : fs::directory_iterator(Content::path("sounds"))) {
        if (e.path().extension() != ".json") continue;
        ++count;
        auto clip = AudioClip::load(e.path().stem().string());
        ASSERT_TRUE(clip) << e.path();
        EXPECT_GT(clip->length(), 0.0f) << e.path();
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(count, 0);
    EXPECT_EQ(log.count(Log::Level::Error), 0);
}

TEST(AudioClip, a_small_wav_file_is_read_as_mono) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time from writing each
    // other's file.
    const fs::path file = fs::temp_directory_path() / ("stin-beep-" + std::to_string(::getpid()) + ".wav");
    {
        // 16-bit stereo at 8000 Hz: 100 frames of left 0.5, right 0.25.
        std::ofstream f(file, std::ios::binary);
        // The numbers are written as they lie in memory, while WAV fields are little-endian, so
        // this needs a little-endian machine.
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f << "RIFF";
        // The RIFF size counts what follows it: 36 bytes of header and 400 of samples, which are
        // 100 frames of 2 channels at 2 bytes each.
        u32(36 + 400);
        f << "WAVEfmt ";
        // In order: a format block of 16 bytes, plain PCM, two channels, 8000 frames a second,
        // 32000 bytes a second, 4 bytes a frame and 16 bits a sample.
        u32(16), u16(1), u16(2), u32(8000), u32(8000 * 4), u16(4), u16(16);
        f << "data";
        u32(400);
        for (int i = 0; i < 100; ++i) u16(16384), u16(8192);
    }
    std::shared_ptr<const AudioClip> clip;
    // The stream went out of scope with the block above, so the whole file has been written out
    // before it is read.
    ASSERT_TRUE(AudioClip::readWav("beep", file.string(), clip));
    EXPECT_EQ(clip->sampleRate(), 8000);
    ASSERT_EQ(clip->samples().size(), 100u);
    // 16384 / 32768 is 0.5 and 8192 / 32768 is 0.25; their mean is 0.375.
    EXPECT_NEAR(clip->samples()[50], 0.375f, 0.01f) << "left and right mixed down";
    fs::remove(file);
    // The same path fails once the file is gone.
    EXPECT_FALSE(AudioClip::readWav("gone", file.string(), clip));
}
