/*
 * Turns JSON recipes and WAV files into mono float clips and caches them by file path. load()
 * picks the source: a recipe goes through synthesize(), which checks it at once but leaves a maker
 * function in the clip, while readWav() converts the whole file immediately. The first samples()
 * call runs the maker, which renders the layers one after another into one buffer and then scales
 * it. The checking helpers report faults by throwing Invalid, which synthesize() turns into a
 * failed Status, so callers see no exception for a bad recipe.
 */
#include "platform/audio/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/render/SdlApi.h"
#include "platform/scene/Content.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneLoader.h"

namespace stin {

namespace {

// Carries the place and the fault, such as "/layers/1/gain: expected a number", from a nested
// check up to synthesize().
struct Invalid {
    std::string message;
};

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One sound of a recipe with its defaults. Times are in seconds, frequencies in hertz, and sustain
// is a level from 0 to 1.
struct Layer {
    Wave wave = Wave::Sine;
    float frequency = 440.0f, frequencyEnd = 440.0f;
    bool exponential = false;
    float noise = 0.0f;
    float attack = 0.005f, decay = 0.0f, sustain = 1.0f, release = 0.05f;
    float start = 0.0f, gain = 1.0f;
};

// The fallback is returned without a range check. The comparison is written so that a NaN fails it
// too.
float number(const Json& j, const char* key, float fallback, float lo, float hi, const std::string& at) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw Invalid{at + "/" + key + ": expected a number"};
    float v = j[key].get<float>();
    if (!(v >= lo && v <= hi))
        throw Invalid{at + "/" + key + ": expected a number from " + std::to_string(lo) + " to " + std::to_string(hi)};
    return v;
}

// Unknown keys are errors, so a misspelt field is reported instead of quietly leaving its default
// in force.
void checkKeys(const Json& j, std::initializer_list<const char*> keys, const std::string& at) {
    if (!j.is_object()) throw Invalid{(at.empty() ? "/" : at) + ": expected an object"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            throw Invalid{at + "/" + it.key() + ": unknown key"};
}

Layer layerOf(const Json& j, const std::string& at) {
    Layer l;
    if (j.contains("waveform")) {
        static const std::map<std::string, Wave> waves = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}, {"noise", Wave::Noise}};
        auto it = j["waveform"].is_string() ? waves.find(j["waveform"].get<std::string>()) : waves.end();
        if (it == waves.end()) throw Invalid{at + "/waveform: expected sine, square, triangle, saw or noise"};
        l.wave = it->second;
    }
    l.frequency = number(j, "frequency", 440.0f, 1.0f, 20000.0f, at);
    // Falls back to the start frequency, so a recipe without an end frequency holds its pitch.
    l.frequencyEnd = number(j, "frequency_end", l.frequency, 1.0f, 20000.0f, at);
    if (j.contains("sweep")) {
        // A value that is not a string is unequal to both words and is refused here as well.
        if (j["sweep"] != "linear" && j["sweep"] != "exponential") throw Invalid{at + "/sweep: expected linear or exponential"};
        l.exponential = j["sweep"] == "exponential";
    }
    l.noise = number(j, "noise", 0.0f, 0.0f, 1.0f, at);
    l.start = number(j, "start", 0.0f, 0.0f, 60.0f, at);
    l.gain = number(j, "gain", 1.0f, 0.0f, 4.0f, at);
    if (j.contains("envelope")) {
        const Json& e = j["envelope"];
        const std::string ea = at + "/envelope";
        checkKeys(e, {"attack", "decay", "sustain", "release"}, ea);
        l.attack = number(e, "attack", l.attack, 0.0f, 60.0f, ea);
        l.decay = number(e, "decay", l.decay, 0.0f, 60.0f, ea);
        l.sustain = number(e, "sustain", l.sustain, 0.0f, 1.0f, ea);
        l.release = number(e, "release", l.release, 0.0f, 60.0f, ea);
    }
    return l;
}

// Attack to 1, decay to the sustain level, hold, release to 0 at the end.
float envelope(const Layer& l, float t, float length) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    // With attack 0.01, decay 0.05, sustain 0.6, release 0.1 and a length of 0.3, the time 0.25 is
    // past the decay, so the level is 0.6. 0.05 s remain, half the release, which gives 0.3. An
    // attack or decay of 0 never reaches its division.
    float level = t < l.decay ? 1.0f + (l.sustain - 1.0f) * (t / l.decay) : l.sustain;
    float untilEnd = length - l.attack - t;
    if (l.release > 0.0f && untilEnd < l.release) level *= std::max(0.0f, untilEnd / l.release);
    return level;
}

// Adds one layer to what is already in out. The seed runs on from layer to layer, so their noise
// differs.
void render(const Layer& l, float duration, std::vector<float>& out, std::uint32_t& seed) {
    const int rate = AudioClip::kSynthRate;
    // A start of 0.5 s skips 22050 samples, and the layer then fills the rest of the clip. One
    // that starts after the clip's end has length 0 and adds nothing.
    const std::size_t first = static_cast<std::size_t>(l.start * rate);
    const float length = std::max(0.0f, duration - l.start);
    const std::size_t count = static_cast<std::size_t>(length * rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate, u = length > 0 ? t / length : 0.0f;
        // Halfway from 440 to 110 Hz the exponential sweep is at 220, equal musical steps in equal
        // times, and the linear one at 275.
        const float f = l.exponential ? l.frequency * std::pow(l.frequencyEnd / l.frequency, u)
                                      : l.frequency + (l.frequencyEnd - l.frequency) * u;
        // The phase is summed up sample by sample, not computed from the time, so the wave stays
        // continuous while the frequency moves. It is kept in 0..1, one period: 441 Hz advances it
        // by 0.01 a sample.
        phase += f / rate;
        phase -= std::floor(phase);
        // A linear congruential generator that relies on unsigned wrap-around. Its upper 24 bits,
        // which a float holds exactly, are mapped to -1 up to just below 1. It steps for each
        // sample even when the layer has no noise.
        seed = seed * 1664525u + 1013904223u;
        const float white = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
        const float p = static_cast<float>(phase);
        float s = 0.0f;
        switch (l.wave) {
            case Wave::Sine: s = std::sin(2.0f * Mathf::PI * p); break;
            case Wave::Square: s = p < 0.5f ? 1.0f : -1.0f; break;
            // Runs from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, and back down.
            case Wave::Triangle: s = 1.0f - 4.0f * std::fabs(p - 0.5f); break;
            case Wave::Saw: s = 2.0f * p - 1.0f; break;
            case Wave::Noise: s = white; break;
        }
        s = s * (1.0f - l.noise) + white * l.noise;
        out[first + i] += s * envelope(l, t, length) * l.gain;
    }
}

}  // namespace

Status AudioClip::synthesize(const std::string& name, const Json& recipe, const std::string& where,
                             std::shared_ptr<const AudioClip>& out) {
    try {
        // The two forms do not mix: with layers, a waveform at the top level is an unknown key,
        // and without them start and gain are.
        if (recipe.is_object() && recipe.contains("layers"))
            checkKeys(recipe, {"duration", "volume", "layers"}, "");
        else
            checkKeys(recipe, {"duration", "volume", "waveform", "frequency", "frequency_end", "sweep", "noise", "envelope"}, "");
        // A missing duration passes here as 0, below the range, and is caught by the next line.
        const float duration = number(recipe, "duration", 0.0f, 0.001f, 120.0f, "");
        if (!recipe.contains("duration")) throw Invalid{"/duration: expected the clip's length in seconds"};
        const float volume = number(recipe, "volume", 1.0f, 0.0f, 1.0f, "");
        std::vector<Layer> layers;
        if (recipe.contains("layers")) {
            if (!recipe["layers"].is_array() || recipe["layers"].empty()) throw Invalid{"/layers: expected an array of layers"};
            for (std::size_t i = 0; i < recipe["layers"].size(); ++i) {
                const std::string at = "/layers/" + std::to_string(i);
                checkKeys(recipe["layers"][i], {"waveform", "frequency", "frequency_end", "sweep", "noise", "envelope", "start", "gain"}, at);
                layers.push_back(layerOf(recipe["layers"][i], at));
            }
        } else {
            layers.push_back(layerOf(recipe, ""));
        }
        const auto count = static_cast<std::size_t>(duration * kSynthRate);
        // The maker runs long after this call returns, so it captures copies. The fixed seed makes
        // a recipe give the same samples each time.
        out = std::make_shared<AudioClip>(name, count, kSynthRate, [layers, duration, volume](std::vector<float>& samples) {
            std::uint32_t seed = 0x5EEDu;
            for (const Layer& l : layers) render(l, duration, samples, seed);
            // With volume 0.8, a peak of 2 gives a factor of 0.4 and a loudest sample of 0.8. A
            // peak of 0.5 is not raised to full scale first and ends at 0.4.
            float peak = 0.0f;
            for (float s : samples) peak = std::max(peak, std::fabs(s));
            // Layers may add up past full scale; the recipe's volume is the loudest sample.
            const float k = peak > 1.0f ? volume / peak : volume;
            for (float& s : samples) s *= k;
        });
        return Status::success();
    } catch (const Invalid& e) {
        return Status::fail(where + ": " + e.message);
    }
}

const std::vector<float>& AudioClip::samples() const {
    // An empty maker means that the samples are there, either given at construction or made
    // earlier. Clearing it also frees the captured layers.
    if (m_make) {
        m_samples.assign(m_count, 0.0f);
        m_make(m_samples);
        m_make = nullptr;
    }
    return m_samples;
}

namespace {
// By file, not by name: another content folder has clips of its own under the same names.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& loaded() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

// Clips still held elsewhere live on; the cache only drops its own references.
void AudioClip::clearCache() { loaded().clear(); }

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view name) {
    auto& cache = loaded();
    const std::string file = Content::path("sounds/" + std::string(name) + ".json");
    // The entry may be null, left by an earlier failure, and is returned as such without a second
    // error line.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    const std::string wav = Content::path("sounds/" + std::string(name) + ".wav");
    std::shared_ptr<const AudioClip> clip;
    Json recipe;
    // A name too long for the system reads as a file that is not there: the recipe's read reports it.
    std::error_code noRecipe, noWav;
    // Checked before either path is looked up on disk, so a name that leads out of the folder
    // opens no file.
    if (!Resources::isName(name)) {
        Log::error("AudioClip: " + quote(name) + " is not a sound name: names stay inside " + Content::path("sounds"));
    } else if (!std::filesystem::exists(file, noRecipe) && std::filesystem::exists(wav, noWav)) {
        if (Status s = readWav(std::string(name), wav, clip); !s) Log::error("AudioClip: " + s.message);
    } else if (Status s = SceneLoader::readJson(file, recipe); !s) {
        Log::error("AudioClip: " + s.message);
    } else if (Status t = synthesize(std::string(name), recipe, file, clip); !t) {
        Log::error("AudioClip: " + t.message);
    }
    // A broken recipe is reported once, not at every play.
    cache.emplace(file, clip);
    return clip;
}

Status AudioClip::readWav(const std::string& name, const std::string& file, std::shared_ptr<const AudioClip>& out) {
    if (std::string error; !loadSdl(error)) return Status::fail(file + ": " + error);
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) return Status::fail(file + ": " + SDL_GetError());
    SDL_AudioCVT cvt{};
    // Asks for mono floats at the file's own rate; the clip carries that rate along instead of
    // being resampled here.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, wav.freq) < 0) {
        SDL_FreeWAV(data);
        return Status::fail(file + ": " + SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 1000
    // bytes of 16-bit mono hold 500 samples and become 2000 bytes of floats.
    std::vector<Uint8> buf(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(data, length, buf.data());
    SDL_FreeWAV(data);
    cvt.buf = buf.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return Status::fail(file + ": " + SDL_GetError());
    // len_cvt is the size after a conversion; without one the data keeps its original length.
    const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), buf.data(), samples.size() * sizeof(float));
    out = std::make_shared<AudioClip>(name, std::move(samples), wav.freq);
    return Status::success();
}

}  // namespace stin
