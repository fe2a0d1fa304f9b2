/*
 * On awake, passes its group to the patrol state of the machine on the same object, if both exist;
 * an unset group clears that state's route.
 */
#include "enemies/SetPatrolPoints.h"

#include "enemies/AIBehaviors.h"
#include "enemies/PatrolState.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void SetPatrolPoints::describe(TypeBuilder<SetPatrolPoints>& t) { STIN_FIELDS(t, patrolPoints); }
STIN_REGISTER_COMPONENT(SetPatrolPoints)

void SetPatrolPoints::awake() {
    if (AIBehaviors* fsm = getComponent<AIBehaviors>())
        if (PatrolState* patrol = fsm->GetState<PatrolState>()) patrol->SetPatrolPoints(patrolPoints.get());
}

}  // namespace stin
