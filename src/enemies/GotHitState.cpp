#include "enemies/GotHitState.h"

#include "enemies/AIBehaviors.h"
#include "enemies/DeadState.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void GotHitState::describe(TypeBuilder<GotHitState>& t) { STIN_FIELDS(t, hitMovesPosition, movePositionAmount); }
STIN_REGISTER_COMPONENT(GotHitState)

void GotHitState::Init(AIBehaviors& fsm) {
    fsm.PlayAudio();
    TriggerCooldown();
}

// Runs only once the cooldown has finished: the enemy resumes toward where it was going.
void GotHitState::Action(AIBehaviors& fsm) { fsm.MoveAgent(fsm.currentDestination, movementSpeed, rotationSpeed); }

bool GotHitState::CanGetHit(AIBehaviors& fsm) { return dynamic_cast<DeadState*>(fsm.currentState()) == nullptr; }

}  // namespace stin
