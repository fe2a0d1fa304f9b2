// Runs under a display: the game's sound reaches a real device. SDL's disk driver is the device here; it
// writes what it plays (32-bit float stereo) to a file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "platform/store/TempDir.h"
#include "support/RunProgram.h"

namespace stin::test {
namespace {

TEST(SoundOutput, the_playgrounds_music_comes_out_of_the_device) {
    TempDir dir;
    const std::string file = dir.file("device.raw");
    const ProgramRun r = runProgram("env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "' XDG_DATA_HOME='" +
                                    dir.path().string() + "' timeout 6 '" + STIN_BINARY + "' --scene playground");
    ASSERT_EQ(124, r.exitCode) << "still playing when stopped: " << r.err;
    std::ifstream in(file, std::ios::binary);
    std::vector<float> samples;
    for (float s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    ASSERT_GT(samples.size(), 44100u) << "half a second or more reached the device";
    std::size_t sounding = 0;
    for (float s : samples) sounding += std::fabs(s) > 1e-3f;
    // The device plays silence while the game is still starting (slow under the sanitizers), so the test
    // asks for a second of sound, not for a share of the file.
    EXPECT_GT(sounding, 88200u) << sounding << " of " << samples.size() << " samples are not silent";
}

}  // namespace
}  // namespace stin::test
