#pragma once
// One animation description a state can ask for: the clip (or animator state) by name and how to play it.
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace stin {

class AIAnimationState final : public Component {
    STIN_COMPONENT(AIAnimationState)
    static void describe(TypeBuilder<AIAnimationState>& t);

    std::string name = "Untitled";
    int startFrame = 0;  // configuration only
    int endFrame = 0;    // configuration only
    float speed = 1.0f;
    WrapMode animationWrapMode = WrapMode::Loop;
    bool crossFadeIn = false;
    bool crossFadeOut = false;
    float transitionTime = 0.2f;  // seconds
    bool foldoutOpen = false;     // configuration only
};

}  // namespace stin
