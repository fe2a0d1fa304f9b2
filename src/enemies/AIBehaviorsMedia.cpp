// How an animation request reaches the animation player, and how a state's sound is played.
#include "enemies/AIAnimationState.h"
#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace stin {

// A set onPlayAnimation takes the request over entirely, null states included; the named method on
// the receiver is used only without it.
void AIBehaviors::PlayAnimation(AIAnimationState* animState) {
    if (onPlayAnimation) {
        onPlayAnimation(animState);
        return;
    }
    Component* receiver = animationCallbackComponent.get();
    if (!receiver || !animState || animationCallbackMethodName.empty()) return;
    if (!receiver->call(animationCallbackMethodName, static_cast<Component*>(animState)))
        Log::error("PlayAnimation: " + receiver->type().name() + " on \"" + receiver->gameObject().name() +
                   "\" has no operation named " + animationCallbackMethodName);
}

void AIBehaviors::PlayAudio() {
    AudioSource* source = getComponent<AudioSource>();
    // The source is added before the clip is checked, so even a silent state leaves the enemy with
    // one.
    if (!source) source = gameObject().addComponent<AudioSource>();
    BaseState* state = currentState();
    if (!state || state->audioClip.empty()) return;
    source->loop = state->loopAudio;
    source->volume = state->audioVolume;
    // The random value from 0 to 1 is stretched to -1 to 1, so a pitch of 1 with a randomness of
    // 0.2 plays between 0.8 and 1.2.
    source->pitch = state->audioPitch + state->audioPitchRandomness * (2.0f * Random::value() - 1.0f);
    source->setClipName(state->audioClip);
    source->play();
}

}  // namespace stin
