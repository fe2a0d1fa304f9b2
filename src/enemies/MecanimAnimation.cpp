/*
 * Turns animation requests into cross-fades on the Animator, keeping the last request in prevAnim
 * to drop repeats and to read its fade-out flag.
 */
#include "enemies/MecanimAnimation.h"

#include "enemies/AIAnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void MecanimAnimation::describe(TypeBuilder<MecanimAnimation>& t) {
    STIN_FIELDS(t, animator, prevAnim);
    t.op("OnAnimationState", &MecanimAnimation::OnAnimationState);
}
STIN_REGISTER_COMPONENT(MecanimAnimation)

void MecanimAnimation::awake() { animator = getComponent<Animator>(); }

void MecanimAnimation::OnAnimationState(AIAnimationState* animData) {
    if (!animData || animData == prevAnim.get()) return;
    AIAnimationState* previous = prevAnim.get();
    if (Animator* a = animator.get(); a && (animData->crossFadeIn || (previous && previous->crossFadeOut)))
        a->crossFade(animData->name, animData->transitionTime);
    // Stored even when no fade was started, so repeating that request does not start one either.
    prevAnim = animData;
}

}  // namespace stin
