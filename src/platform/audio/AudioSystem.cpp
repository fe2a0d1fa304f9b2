/*
 * Moves the voices of playing sources on once a frame, from endFrame. With a device, endFrame tops
 * up the SDL queue: mixInto clears the buffer and render adds each source to it, so playback keeps
 * pace with what the device has used up. With none, advance moves positions by elapsed time and
 * calls render without an output buffer for sources whose samples are read. Voices stand still in
 * both cases while the listener is paused.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/SdlApi.h"

namespace stin {

namespace {

constexpr double kQueueAhead = 0.07;  // seconds queued on the device: a few frames, little delay

// Adds a voice's samples, resampled by `step` clip samples per output frame, into mono; false once it
// has ended.
bool renderVoice(AudioSource::Voice& v, double step, bool loop, float gain, float* mono, int frames) {
    const std::vector<float>& s = v.clip->samples();
    const double n = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
        if (v.position >= n) {
            if (!loop) return false;
            v.position = std::fmod(v.position, n);
        }
        const std::size_t a = static_cast<std::size_t>(v.position);
        // Linear interpolation: position 2.25 takes sample 2 plus a quarter of the way to sample
        // 3. After the last sample a loop blends into sample 0, while a voice that ends holds the
        // last one, so the index stays in range.
        const std::size_t b = a + 1 < s.size() ? a + 1 : (loop ? 0 : a);
        const float f = static_cast<float>(v.position - static_cast<double>(a));
        mono[i] += (s[a] + (s[b] - s[a]) * f) * gain;
        v.position += step;
        if (loop && v.position >= n) v.position = std::fmod(v.position, n);
    }
    // A voice that reaches its end with the last frame is reported now, so it is dropped in this
    // call rather than the next.
    return loop || v.position < n;
}

// The same without the samples.
bool skipVoice(AudioSource::Voice& v, double step, bool loop, int frames) {
    const double n = static_cast<double>(v.clip->sampleCount());
    // One jump for the whole block may pass a looping clip's length several times; fmod brings it
    // back, so 250 in a clip of 100 becomes 50.
    v.position += step * frames;
    if (v.position < n) return true;
    if (!loop || n <= 0.0) return false;
    v.position = std::fmod(v.position, n);
    return true;
}

// Clip samples per output frame: a 22050 Hz clip at pitch 1 gives 0.5. Pitch 0 gives 0, which
// holds the voice in place without ending it.
double stepOf(const AudioSource& src, const AudioSource::Voice& v) {
    return Mathf::clamp(src.pitch, 0.0f, 3.0f) * static_cast<double>(v.clip->sampleRate()) / AudioSystem::kOutputRate;
}

}  // namespace

struct AudioSystem::Device {
    SDL_AudioDeviceID id = 0;
    // The device is closed before the subsystem it runs on. A Device exists only once opening has
    // succeeded; the constructor gives the subsystem back itself when it fails.
    ~Device() {
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

AudioSystem::AudioSystem(bool device) {
    if (!device) return;
    if (std::string error; !loadSdl(error)) {
        Log::warning("Audio: " + error + "; playing silently");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("Audio: no sound system (") + SDL_GetError() + "); playing silently");
        return;
    }
    // Zeroed, so the callback is null, as SDL_QueueAudio requires. The final 0 at opening allows
    // no change of format, so SDL converts where the hardware differs and the mixer can count on
    // stereo floats at kOutputRate.
    SDL_AudioSpec want{}, have{};
    want.freq = kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    // No callback: the game thread queues what it mixed, so nothing is shared with another thread.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::warning(std::string("Audio: no output device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_device = std::make_unique<Device>();
    m_device->id = id;
    SDL_PauseAudioDevice(id, 0);
}

// Defaulted here because unique_ptr needs the complete Device to delete it.
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::get() {
    AudioSystem* a = World::current().system<AudioSystem>();
    assert(a && "The world has no AudioSystem; the engine adds one at start-up");
    return *a;
}

void AudioSystem::mixInto(float* out, int frames) {
    // Cleared before the pause check, so a paused listener yields silence.
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    if (frames <= 0 || AudioListener::paused()) return;
    for (AudioSource* src : AudioSource::all()) render(*src, frames, out);
}

void AudioSystem::advance(int frames) {
    if (frames <= 0 || AudioListener::paused()) return;
    for (AudioSource* src : AudioSource::all()) {
        if (src->outputRead()) {
            render(*src, frames, nullptr);
            continue;
        }
        auto& voices = src->voices();
        for (AudioSource::Voice& v : voices)
            if (!skipVoice(v, stepOf(*src, v), !v.oneShot && src->loop, frames)) v.clip.reset();
        std::erase_if(voices, [](const AudioSource::Voice& v) { return !v.clip; });
    }
}

void AudioSystem::render(AudioSource& src, int frames, float* out) {
    auto& voices = src.voices();
    if (voices.empty()) return;
    m_mono.assign(static_cast<std::size_t>(frames), 0.0f);
    for (AudioSource::Voice& v : voices) {
        const bool loop = !v.oneShot && src.loop;
        if (!renderVoice(v, stepOf(src, v), loop, src.volume * v.volumeScale, m_mono.data(), frames)) v.clip.reset();
    }
    std::erase_if(voices, [](const AudioSource::Voice& v) { return !v.clip; });

    const AudioListener* listener = AudioListener::current();
    // Muting only zeroes the gain: the voices have already moved on above, so unmuting picks up
    // further along.
    float gain = src.mute ? 0.0f : (src.ignoreListenerVolume ? 1.0f : AudioListener::volume());
    float pan = 0.0f;
    if (listener && src.spatialBlend > 0.0f) {
        const Vector3 d = src.transform().position() - listener->transform().position();
        gain *= src.rolloffAt(d.magnitude());
        // At the same spot there is no direction to normalize, so pan stays 0.
        if (d.sqrMagnitude() > 1e-8f)
            pan = Vector3::dot(d.normalized(), listener->transform().right()) * Mathf::clamp01(src.spatialBlend);
    }
    // With pan 0.5 the left side gets half the gain and the right side all of it.
    if (out) {
        // Balance: the far side fades, the near side stays at full.
        const float left = gain * std::min(1.0f, 1.0f - pan), right = gain * std::min(1.0f, 1.0f + pan);
        for (int i = 0; i < frames; ++i) {
            out[2 * i] += m_mono[static_cast<std::size_t>(i)] * left;
            out[2 * i + 1] += m_mono[static_cast<std::size_t>(i)] * right;
        }
    }
    // Done after the stereo mix, whose left and right already include the gain. The recorded
    // samples thus carry the gain but not the pan.
    for (float& s : m_mono) s *= gain;
    src.recordOutput(m_mono.data(), frames);
}

void AudioSystem::endFrame() {
    if (!m_device) {
        // The fraction of a frame is carried over: 1/144 s is 306.25 frames, so 306 are played and
        // 0.25 waits. Dropping it would make sources fall behind.
        m_pending += static_cast<double>(Time::unscaledDeltaTime) * kOutputRate;
        const int frames = static_cast<int>(m_pending);
        m_pending -= frames;
        advance(frames);
        return;
    }
    const Uint32 queued = SDL_GetQueuedAudioSize(m_device->id) / static_cast<Uint32>(2 * sizeof(float));
    const int target = static_cast<int>(kQueueAhead * kOutputRate);
    // Only the gap is filled: with a target of 3087 frames and 2000 still queued, 1087 are mixed.
    const int frames = std::max(0, target - static_cast<int>(queued));
    if (frames <= 0) return;
    m_out.resize(static_cast<std::size_t>(frames) * 2);
    mixInto(m_out.data(), frames);
    // Clamped after summing, as several sources together can pass full scale.
    for (float& s : m_out) s = Mathf::clamp(s, -1.0f, 1.0f);
    SDL_QueueAudio(m_device->id, m_out.data(), static_cast<Uint32>(m_out.size() * sizeof(float)));
}

}  // namespace stin
