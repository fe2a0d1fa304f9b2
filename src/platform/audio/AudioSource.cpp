/*
 * Holds what a source is playing as a list of voices, each a clip with its own position. play()
 * and playOneShot() add voices and stop() clears them; voices() hands the list to the mixer. The
 * finished output comes back through recordOutput() into a ring buffer that getOutputData() reads.
 * Enabled sources are listed in a shared registry, which a source leaves when it is disabled.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {
std::vector<AudioSource*>& registry() {
    static std::vector<AudioSource*> r;
    return r;
}
}  // namespace

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.property<std::string>("clip", [](const AudioSource& s) { return s.m_clipName; },
                            [](AudioSource& s, const std::string& n) { s.setClipName(n); }, true);
    STIN_FIELDS(t, volume, pitch, loop, playOnAwake, mute, ignoreListenerVolume, spatialBlend, minDistance,
                maxDistance, rolloffMode);
    t.property<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); }, nullptr);
    t.property<float>("time", [](const AudioSource& s) { return s.time(); }, [](AudioSource& s, float v) { s.setTime(v); });
    t.op("Play", &AudioSource::play);
    t.op("Stop", &AudioSource::stop);
    t.op("PlayOneShot", &AudioSource::playOneShotNamed);
    for (const char* f : {"volume", "spatialBlend"}) t.range(f, FieldRange::between(0, 1));
    for (const char* f : {"minDistance", "maxDistance"}) t.range(f, FieldRange::atLeast(0));
    t.range("rolloffMode", FieldRange::of(AudioRolloffMode::Logarithmic, AudioRolloffMode::Linear));
}
STIN_REGISTER_COMPONENT(AudioSource)

const std::vector<AudioSource*>& AudioSource::all() { return registry(); }

void AudioSource::onEnable() {
    registry().push_back(this);
    // This happens each time the component is enabled, not just the first, because disabling it
    // has dropped its voices.
    if (playOnAwake && m_clip) play();
}

void AudioSource::onDisable() {
    std::erase(registry(), this);
    stop();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    m_clip = std::move(clip);
    m_clipName = m_clip ? m_clip->name() : "";
}

void AudioSource::setClipName(const std::string& name) {
    if (name.empty()) {
        setClip(nullptr);
        return;
    }
    setClip(AudioClip::load(name));
    if (!m_clip) m_clipName = name;  // kept, so the scene writes back what it read
}

void AudioSource::play() {
    // Restarts the main clip; one-shots go on.
    std::erase_if(m_voices, [](const Voice& v) { return !v.oneShot; });
    // The old main voice is already gone, so play() without a usable clip silences it. Empty clips
    // never become voices.
    if (!m_clip || m_clip->sampleCount() == 0) return;
    // Put in front of the one-shots; as the earlier one was erased, there is one main voice at
    // most.
    m_voices.insert(m_voices.begin(), Voice{m_clip, 0.0, 1.0f, false});
}

void AudioSource::stop() { m_voices.clear(); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->sampleCount() == 0) return;
    m_voices.push_back(Voice{std::move(clip), 0.0, volumeScale, true});
}

void AudioSource::playOneShotNamed(const std::string& clipName) { playOneShot(AudioClip::load(clipName)); }

bool AudioSource::isPlaying() const { return !m_voices.empty(); }

float AudioSource::time() const {
    for (const Voice& v : m_voices)
        if (!v.oneShot) return static_cast<float>(v.position / v.clip->sampleRate());
    return 0.0f;
}

void AudioSource::setTime(float seconds) {
    // Has no effect unless the main clip is playing, since the position lives in its voice.
    for (Voice& v : m_voices)
        if (!v.oneShot)
            v.position = std::clamp(static_cast<double>(seconds) * v.clip->sampleRate(), 0.0,
                                    static_cast<double>(v.clip->sampleCount()));
}

float AudioSource::rolloffAt(float d) const {
    // The lower limit stays above 0, so the division is defined, and the upper one never falls
    // below it. With limits 1 and 500, distance 4 gives 0.25 on the logarithmic curve; a
    // spatialBlend of 0.5 brings that halfway back to full, 0.625.
    const float lo = std::max(1e-3f, minDistance), hi = std::max(lo, maxDistance);
    float g = 1.0f;
    if (rolloffMode == AudioRolloffMode::Linear)
        g = hi > lo ? 1.0f - Mathf::clamp01((d - lo) / (hi - lo)) : (d <= lo ? 1.0f : 0.0f);
    else  // inverse distance, held at its value at the far limit
        g = lo / Mathf::clamp(d, lo, hi);
    return 1.0f + (g - 1.0f) * Mathf::clamp01(spatialBlend);
}

void AudioSource::recordOutput(const float* mono, int frames) {
    for (int i = 0; i < frames; ++i) {
        m_history[m_historyAt] = mono[i];
        // Afterwards the index points at the oldest sample, the next to be overwritten.
        m_historyAt = (m_historyAt + 1) % m_history.size();
    }
}

void AudioSource::getOutputData(std::vector<float>& samples) const {
    m_outputRead = true;
    const std::size_t n = std::min(samples.size(), m_history.size());
    std::fill(samples.begin(), samples.end(), 0.0f);
    // A request for 5000 samples gets 904 zeros and then the 4096 kept ones, so the newest is last
    // whatever the size.
    const std::size_t offset = samples.size() - n;
    for (std::size_t i = 0; i < n; ++i)
        samples[offset + i] = m_history[(m_historyAt + m_history.size() - n + i) % m_history.size()];
}

}  // namespace stin
