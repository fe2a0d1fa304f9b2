/*
 * Stops the agent and fixes the removal time on entry; the action then waits for it. Entered at 20
 * with destroyAfterTime 5, the object goes on the first action step after 25.
 */
#include "enemies/DeadState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/core/Time.h"

namespace stin {

void DeadState::describe(TypeBuilder<DeadState>& t) { STIN_FIELDS(t, destroyAfterTime, destroyThis, destroyTime); }
STIN_REGISTER_COMPONENT(DeadState)

void DeadState::Init(AIBehaviors& fsm) {
    fsm.PlayAudio();
    fsm.MoveAgent(&fsm.transform(), 0.0f, 0.0f);
    // Worked out afresh on each entry, so a configured destroyThis has no say.
    destroyThis = destroyAfterTime > 0.0f;
    destroyTime = static_cast<float>(Time::time) + destroyAfterTime;
}

void DeadState::Action(AIBehaviors& fsm) {
    if (destroyThis && static_cast<float>(Time::time) > destroyTime) fsm.gameObject().world().destroy(&fsm.gameObject());
}

}  // namespace stin
