#pragma once
// Fires while the enemy hears a sound source on a listed player (or below it): loud enough after the
// source's fall-off over the distance. It may hand the nearest heard source to a seek state.
#include <vector>

#include "enemies/BaseTrigger.h"
#include "enemies/CachePoint.h"

namespace stin {

class AudioSource;
class SeekState;

class AudioTrigger final : public BaseTrigger {
    STIN_COMPONENT(AudioTrigger)
    static void describe(TypeBuilder<AudioTrigger>& t);

    CachePoint audioCachePoint = CachePoint::StateChanged;
    float volumeTriggerLevel = 0.01f;
    bool setAudioTransformAsSeekTarget = false;
    Ref<SeekState> seekState;
    std::vector<Ref<AudioSource>> audioSources;

    void awake() override;
    void Init(AIBehaviors& fsm) override;
    bool Evaluate(AIBehaviors& fsm) override;
    bool CheckAudioSource(AudioSource& source, float sqrDistance);
    virtual bool CheckSample(float sample, float distance, AudioSource& source);

private:
    void CacheAudioSources();
};

}  // namespace stin
