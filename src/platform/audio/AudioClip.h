#pragma once
// Sound as mono samples. Clips by name are synthesized once from content/sounds/NAME.json recipes:
//   {"duration": 0.3, "volume": 0.8,
//    "waveform": "sine" | "square" | "triangle" | "saw" | "noise",
//    "frequency": 440, "frequency_end": 220, "sweep": "linear" | "exponential",
//    "noise": 0.2,   (white noise mixed in, 0..1)
//    "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}}
// or {"duration": ..., "volume": ..., "layers": [ {waveform, frequency, ..., "start": 0.05, "gain": 0.5}, ... ]}
// where each layer has the fields above and its own start time and gain. Without a recipe, a small
// content/sounds/NAME.wav file is read instead.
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
        : m_name(std::move(name)), m_samples(std::move(samples)), m_rate(sampleRate) {}

    const std::string& name() const { return m_name; }
    const std::vector<float>& samples() const { return m_samples; }
    int sampleRate() const { return m_rate; }
    float length() const { return m_rate > 0 ? static_cast<float>(m_samples.size()) / static_cast<float>(m_rate) : 0.0f; }

    static constexpr int kSynthRate = 44100;

    // The clip of that name, synthesized (or read) at its first use; null, with one error line naming the
    // file and the fault, when it is missing or broken.
    static std::shared_ptr<const AudioClip> load(std::string_view name);
    // Synthesizes a recipe already read; `where` names it in the error.
    static Status synthesize(const std::string& name, const Json& recipe, const std::string& where,
                             std::shared_ptr<const AudioClip>& out);
    // A WAV file, mixed down to mono.
    static Status readWav(const std::string& name, const std::string& file, std::shared_ptr<const AudioClip>& out);

private:
    std::string m_name;
    std::vector<float> m_samples;
    int m_rate;
};

}  // namespace stin
