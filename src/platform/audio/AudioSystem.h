#pragma once
// Mixes every playing source at the end of each frame. With a device (SDL2), enough sound is queued to
// cover a few frames ahead. Without one (headless) sources move on by the frame's real interval, so
// they keep their playing state and time, but nothing is mixed: only sources whose output samples
// the game reads are rendered, for those samples.
#include <memory>
#include <vector>

#include "platform/core/System.h"

namespace stin {

class AudioSource;

class AudioSystem final : public System {
public:
    static constexpr int kOutputRate = 44100;

    // device false: the silent backend. A device that cannot be opened falls back to it with a warning.
    explicit AudioSystem(bool device);
    ~AudioSystem() override;
    static AudioSystem& get();

    // The mixer: `frames` stereo frames (left, right interleaved) of every playing source, written over
    // `out`; sources advance by that much.
    void mixInto(float* out, int frames);

    // Without a device: sources move on by `frames` as if mixed.
    void advance(int frames);
    bool hasDevice() const { return m_device != nullptr; }

    // While frames do not run (the window lost the focus) the queue runs dry: silence, not a loop.
    void endFrame() override;

private:
    // One source's voices into m_mono (after its volume, gain and roll-off) and its output samples,
    // and added into `out` when there is one.
    void render(AudioSource& src, int frames, float* out);

    struct Device;
    std::unique_ptr<Device> m_device;
    double m_pending = 0.0;  // frames owed to the silent backend
    std::vector<float> m_mono, m_out;
};

}  // namespace stin
