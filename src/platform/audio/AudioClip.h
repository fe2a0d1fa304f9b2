#pragma once
// Sound as mono samples. Clips by name are synthesized from content/sounds/NAME.json recipes:
//   {"duration": 0.3, "volume": 0.8,
//    "waveform": "sine" | "square" | "triangle" | "saw" | "noise",
//    "frequency": 440, "frequency_end": 220, "sweep": "linear" | "exponential",
//    "noise": 0.2,   (white noise mixed in, 0..1)
//    "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}
// or {"duration": ..., "volume": ..., "layers": [ {waveform, frequency, ..., "start": 0.05, "gain": 0.5}, ... ]}
// where each layer has the fields above and its own start time and gain. Without a recipe, a small
// content/sounds/NAME.wav file is read instead. A recipe is checked when its clip is loaded, but its
// samples are made when they are first needed (the mixer, output samples), once per run: a headless
// run, which mixes nothing, makes none.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Status.h"
#include "platform/scene/FieldJson.h"

namespace stin {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate)
        : m_name(std::move(name)), m_samples(std::move(samples)), m_count(m_samples.size()), m_rate(sampleRate) {}
    // Samples that `make` writes into a buffer of `count` zeros when they are first asked for.
    using Maker = std::function<void(std::vector<float>&)>;
    AudioClip(std::string name, std::size_t count, int sampleRate, Maker make)
        : m_name(std::move(name)), m_count(count), m_rate(sampleRate), m_make(std::move(make)) {}

    const std::string& name() const { return m_name; }
    // Made at the first call; the game thread's alone, as everything that plays sound is.
    const std::vector<float>& samples() const;
    bool samplesMade() const { return !m_make; }
    std::size_t sampleCount() const { return m_count; }
    int sampleRate() const { return m_rate; }
    float length() const { return m_rate > 0 ? static_cast<float>(m_count) / static_cast<float>(m_rate) : 0.0f; }

    static constexpr int kSynthRate = 44100;

    // The clip of that name, its recipe checked (or its file read) at its first use; null, with one
    // error line naming the file and the fault, when it is missing or broken.
    static std::shared_ptr<const AudioClip> load(std::string_view name);
    // The next load of each clip reads its recipe or file again.
    static void clearCache();
    // Synthesizes a recipe already read; `where` names it in the error.
    static Status synthesize(const std::string& name, const Json& recipe, const std::string& where,
                             std::shared_ptr<const AudioClip>& out);
    // A WAV file, mixed down to mono.
    static Status readWav(const std::string& name, const std::string& file, std::shared_ptr<const AudioClip>& out);

private:
    std::string m_name;
    mutable std::vector<float> m_samples;
    std::size_t m_count;
    int m_rate;
    mutable Maker m_make;
};

}  // namespace stin
