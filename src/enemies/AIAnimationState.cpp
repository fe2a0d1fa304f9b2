/*
 * Hands the animation description's fields to the type builder and registers the component.
 */
#include "enemies/AIAnimationState.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void AIAnimationState::describe(TypeBuilder<AIAnimationState>& t) {
    // All fields of the class are listed, configuration-only ones included; a new one must be
    // added by hand.
    STIN_FIELDS(t, name, startFrame, endFrame, speed, animationWrapMode, crossFadeIn, crossFadeOut, transitionTime,
                foldoutOpen);
}
STIN_REGISTER_COMPONENT(AIAnimationState)

}  // namespace stin
