#pragma once
// Mixes every playing source at the end of each frame. With a device (SDL2), enough sound is queued to
// cover a few frames ahead; without one (headless), the same mixer runs by the frame's real interval
// and the result is dropped, so sources keep their playing state, time and output samples.
#include <memory>
#include <vector>

#include "platform/core/System.h"

namespace stin {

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
    bool hasDevice() const { return m_device != nullptr; }

    // While frames do not run (the window lost the focus) the queue runs dry: silence, not a loop.
    void endFrame() override;

private:
    struct Device;
    std::unique_ptr<Device> m_device;
    double m_pending = 0.0;  // frames owed to the silent backend
    std::vector<float> m_mono, m_out;
};

}  // namespace stin
