/*
 * Tests whether the enemy hears a sound source belonging to a listed player. The sources are
 * gathered at the moment audioCachePoint selects: in awake, in Init or at each Evaluate. Evaluate
 * then keeps the nearest source that CheckAudioSource accepts, which in turn asks CheckSample
 * whether a sample is still loud enough after fall-off.
 */
#include "enemies/AudioTrigger.h"

#include <cmath>

#include "enemies/AIBehaviors.h"
#include "enemies/SeekState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void AudioTrigger::describe(TypeBuilder<AudioTrigger>& t) {
    STIN_FIELDS(t, audioCachePoint, volumeTriggerLevel, setAudioTransformAsSeekTarget, seekState, audioSources);
}
STIN_REGISTER_COMPONENT(AudioTrigger)

void AudioTrigger::CacheAudioSources() {
    audioSources.clear();
    for (const Ref<Transform>& p : objectFinder->GetTransforms())
        if (p)
            for (AudioSource* s : p->gameObject().getComponentsInChildren<AudioSource>(true)) audioSources.emplace_back(s);
}

void AudioTrigger::awake() {
    BaseTrigger::awake();
    if (audioCachePoint == CachePoint::Awake) CacheAudioSources();
}

void AudioTrigger::Init(AIBehaviors&) {
    if (audioCachePoint == CachePoint::StateChanged) CacheAudioSources();
}

bool AudioTrigger::Evaluate(AIBehaviors& fsm) {
    if (audioCachePoint == CachePoint::EveryFrame) CacheAudioSources();
    const Vector3 enemy = fsm.transform().position();
    AudioSource* best = nullptr;
    float bestD2 = Mathf::Infinity;
    for (const Ref<AudioSource>& s : audioSources) {
        AudioSource* source = s.get();
        if (!source) continue;
        const float d2 = (source->transform().position() - enemy).sqrMagnitude();
        // Distance is compared first, so output is read only from sources nearer than the best so
        // far.
        if (d2 >= bestD2 || !CheckAudioSource(*source, d2)) continue;
        best = source;
        bestD2 = d2;
        if (setAudioTransformAsSeekTarget)
            if (SeekState* seek = seekState.get()) {
                // Each nearer source that is heard overwrites the last, leaving the nearest at the
                // end. When nothing is heard, the seek state keeps the target it had.
                seek->specifySeekTarget = true;
                seek->seekTarget = &source->transform();
            }
    }
    return best != nullptr;
}

bool AudioTrigger::CheckAudioSource(AudioSource& source, float sqrDistance) {
    std::vector<float> samples(2);
    source.getOutputData(samples);
    // The -1 marks a distance not yet worked out, so the root is taken at most once, and not at
    // all for quiet samples.
    float distance = -1.0f;
    for (float s : samples) {
        const float loud = std::fabs(s);
        // Fall-off never raises a sample, so one at or below the level could not pass CheckSample
        // either.
        if (loud <= volumeTriggerLevel) continue;
        if (distance < 0.0f) distance = std::sqrt(sqrDistance);
        if (CheckSample(loud, distance, source)) return true;
    }
    return false;
}

// Linear sources fade from full at minDistance to nothing at maxDistance: with 1 and 11, a
// distance of 6 gives 0.5. Others stay at full strength up to a distance of 2 and then fade as 1 /
// (distance - 1): at 5 that is 0.25, so a sample of 0.05 counts as 0.0125 and still beats the
// default level of 0.01.
bool AudioTrigger::CheckSample(float sample, float distance, AudioSource& source) {
    float a = 1.0f;
    if (source.rolloffMode == AudioRolloffMode::Linear)
        a = 1.0f - Mathf::inverseLerp(source.minDistance, source.maxDistance, distance);
    else if (distance - 1.0f > 1.0f)
        a = 1.0f / (distance - 1.0f);
    return volumeTriggerLevel < a * sample;
}

}  // namespace stin
