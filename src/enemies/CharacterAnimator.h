#pragma once
// The animation receiver for a clip player: the machine hands it AIAnimationStates by the operation name
// "OnAnimationState", and it cross-fades to the clip of that name.
#include <set>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace stin {

class AIAnimationState;
class Animation;

class CharacterAnimator final : public Component {
    STIN_COMPONENT(CharacterAnimator)
    static void describe(TypeBuilder<CharacterAnimator>& t);

    Ref<Animation> anim;  // found at creation, on this object or below it
    bool hasAnimationComponent = false;

    void awake() override;
    void OnAnimationState(AIAnimationState* animState);

private:
    // A state asks for its clip every tick: a missing one is said once.
    std::set<std::string, std::less<>> m_missingSaid;
};

}  // namespace stin
