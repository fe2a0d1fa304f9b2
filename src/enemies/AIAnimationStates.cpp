/*
 * Finds an enemy's animation description by exact name, first among names already looked up and
 * then by walking the listed states in order.
 */
#include "enemies/AIAnimationStates.h"

#include "enemies/AIAnimationState.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void AIAnimationStates::describe(TypeBuilder<AIAnimationStates>& t) {
    STIN_FIELDS(t, animationType, states, animationStatesGameObject);
}
STIN_REGISTER_COMPONENT(AIAnimationStates)

AIAnimationState* AIAnimationStates::GetStateWithName(const std::string& stateName) {
    if (auto it = statesDictionary.find(stateName); it != statesDictionary.end()) return it->second.get();
    for (const Ref<AIAnimationState>& s : states) {
        if (s && s->name == stateName) {
            // Later edits to states leave this entry as it is.
            statesDictionary.emplace(stateName, s);
            return s.get();
        }
    }
    return nullptr;
}

}  // namespace stin
