#pragma once
// Plays clips from its object. Volume and pitch apply at once, also to what is playing; spatialBlend 1
// makes it a sound in the world that fades with distance from the AudioListener and is panned to its
// side. Sources play in real time, not game time: a paused game still hears them.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace stin {

class AudioClip;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource final : public Component {
    STIN_COMPONENT(AudioSource)
public:
    static void describe(TypeBuilder<AudioSource>& t);

    float volume = 1.0f;
    float pitch = 1.0f;  // 2 plays twice as fast and an octave up; 0 holds it
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool ignoreListenerVolume = false;  // the master volume does not apply (music with its own setting)
    float spatialBlend = 0.0f;          // 0 everywhere alike, 1 fully in the world
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
    void setClip(std::shared_ptr<const AudioClip> clip);
    // By name, from content/sounds; an unknown name logs an error and leaves no clip.
    void setClipName(const std::string& name);

    void play();
    void stop();
    // Plays a clip over whatever plays, at volume × volumeScale, until it ends; stop() ends it too.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void playOneShotNamed(const std::string& clipName);
    bool isPlaying() const;
    // The position in the clip, seconds.
    float time() const;
    void setTime(float seconds);

    // The last samples.size() samples this source sent out (newest last), after its volume and roll-off.
    // Without a sound device they are kept from the first time they are read.
    void getOutputData(std::vector<float>& samples) const;

    // The volume a listener at that distance hears, before the source's own volume.
    float rolloffAt(float distance) const;

    static const std::vector<AudioSource*>& all();
    void onEnable() override;
    void onDisable() override;

    // The mixer's view (AudioSystem).
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip samples
        float volumeScale = 1.0f;
        bool oneShot = false;
    };
    std::vector<Voice>& voices() { return m_voices; }
    void recordOutput(const float* mono, int frames);
    bool outputRead() const { return m_outputRead; }

private:
    std::shared_ptr<const AudioClip> m_clip;
    std::string m_clipName;
    std::vector<Voice> m_voices;  // the main clip first, when it plays
    std::vector<float> m_history = std::vector<float>(4096, 0.0f);
    std::size_t m_historyAt = 0;
    mutable bool m_outputRead = false;
};

}  // namespace stin
