/*
 * Raises isDefending in Init and lowers it in StateEnded, each with an optional call by name to
 * the script. Init is reached only when the inherited cooldown check lets the entry through.
 */
#include "enemies/DefendState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void DefendState::describe(TypeBuilder<DefendState>& t) {
    STIN_FIELDS(t, defensiveBonus, defensiveCallScript, startDefendMethodName, endDefendMethodName);
}
STIN_REGISTER_COMPONENT(DefendState)

void DefendState::Init(AIBehaviors& fsm) {
    fsm.isDefending = true;
    if (Component* script = defensiveCallScript.get(); script && !startDefendMethodName.empty())
        script->call(startDefendMethodName, static_cast<Component*>(this));
    fsm.PlayAudio();
}

// The target is the enemy's own position and both speeds are zero, which holds it in place.
void DefendState::Action(AIBehaviors& fsm) { fsm.MoveAgent(fsm.transform().position(), 0.0f, 0.0f); }

void DefendState::StateEnded(AIBehaviors& fsm) {
    fsm.isDefending = false;
    if (Component* script = defensiveCallScript.get(); script && !endDefendMethodName.empty()) {
        script->call(endDefendMethodName, static_cast<Component*>(this));
        TriggerCooldown();
    }
}

}  // namespace stin
