/*
 * Finds an Animation at creation and, for each animation state it is handed, looks up the clip by
 * name, copies the wrap mode and speed onto it and cross-fades to it. Without an Animation the
 * requests are ignored after one warning at creation.
 */
#include "enemies/CharacterAnimator.h"

#include "enemies/AIAnimationState.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void CharacterAnimator::describe(TypeBuilder<CharacterAnimator>& t) {
    STIN_FIELDS(t, anim, hasAnimationComponent);
    t.op("OnAnimationState", &CharacterAnimator::OnAnimationState);
}
STIN_REGISTER_COMPONENT(CharacterAnimator)

void CharacterAnimator::awake() {
    anim = gameObject().getComponentInChildren<Animation>();
    hasAnimationComponent = anim != nullptr;
    if (!hasAnimationComponent)
        Log::warning("No animation component found for the '" + gameObject().name() + "' object or child objects");
}

void CharacterAnimator::OnAnimationState(AIAnimationState* animState) {
    Animation* player = anim.get();
    if (!animState || !player) return;
    AnimationState* clip = player->state(animState->name);
    if (!clip) {
        // insert reports true only for a name not yet in the set, so each missing clip is logged
        // once.
        if (m_missingSaid.insert(animState->name).second)
            Log::warning("The animation state \"" + animState->name + "\" couldn't be found.");
        return;
    }
    clip->wrapMode = animState->animationWrapMode;
    clip->speed = animState->speed;
    player->crossFade(animState->name, 0.3f);
}

}  // namespace stin
