#pragma once
// An enemy's table of animation descriptions, looked up by name (and cached once found).
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace stin {

class AIAnimationState;

enum class AnimationType : int { Auto = 0, Mecanim = 1, Legacy = 2, TwoD = 3 };

class AIAnimationStates final : public Component {
    STIN_COMPONENT(AIAnimationStates)
    static void describe(TypeBuilder<AIAnimationStates>& t);

    AnimationType animationType = AnimationType::Auto;  // configuration only
    std::vector<Ref<AIAnimationState>> states{Ref<AIAnimationState>()};
    Ref<GameObject> animationStatesGameObject;  // configuration only
    std::unordered_map<std::string, Ref<AIAnimationState>> statesDictionary;

    // The first state of that exact name; nothing (and nothing cached) when none has it.
    AIAnimationState* GetStateWithName(const std::string& stateName);
};

}  // namespace stin
