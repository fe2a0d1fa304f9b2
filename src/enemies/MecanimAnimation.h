#pragma once
// The animation receiver for a state-machine animator: each new AIAnimationState cross-fades the animator
// to the state of that name, when the new one fades in or the previous one fades out. The same one asked
// for again changes nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace stin {

class AIAnimationState;
class Animator;

class MecanimAnimation final : public Component {
    STIN_COMPONENT(MecanimAnimation)
    static void describe(TypeBuilder<MecanimAnimation>& t);

    Ref<Animator> animator;  // of this object, taken at creation
    Ref<AIAnimationState> prevAnim;

    void awake() override;
    void OnAnimationState(AIAnimationState* animData);
};

}  // namespace stin
