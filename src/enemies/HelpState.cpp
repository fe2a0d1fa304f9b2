/*
 * Sends the machine to helpPoint, which has to be written before the state is entered, and moves
 * on once it is near enough.
 */
#include "enemies/HelpState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void HelpState::describe(TypeBuilder<HelpState>& t) {
    STIN_FIELDS(t, withinHelpPointDistance, helpPoint, helpPointReachedState);
}
STIN_REGISTER_COMPONENT(HelpState)

void HelpState::Init(AIBehaviors& fsm) { fsm.PlayAudio(); }

bool HelpState::Reason(AIBehaviors& fsm) {
    // Without a reached state the enemy stays here and keeps being sent to the point.
    if (Vector3::distance(fsm.transform().position(), helpPoint) >= withinHelpPointDistance || !helpPointReachedState)
        return true;
    fsm.ChangeActiveState(helpPointReachedState);
    return false;
}

void HelpState::Action(AIBehaviors& fsm) { fsm.MoveAgent(helpPoint, movementSpeed, rotationSpeed); }

}  // namespace stin
