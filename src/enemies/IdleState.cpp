/*
 * Holds the machine in place by ordering moves at speed zero, which leaves only its rotation to
 * change. Init creates a helper object that StateEnded destroys, so each entry needs its matching
 * exit.
 */
#include "enemies/IdleState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void IdleState::describe(TypeBuilder<IdleState>& t) { STIN_FIELDS(t, rotatesTowardTarget, targetRotationObject); }
STIN_REGISTER_COMPONENT(IdleState)

void IdleState::Init(AIBehaviors& fsm) {
    Transform& enemy = fsm.transform();
    GameObject* target = fsm.gameObject().world().createObject("RotationTarget");
    target->transform().setPosition(enemy.position() + enemy.forward());
    fsm.RotateAgent(&target->transform(), rotationSpeed);
    target->transform().setParent(&enemy);
    targetRotationObject = target;
    fsm.PlayAudio();
}

void IdleState::Action(AIBehaviors& fsm) {
    // Without rotatesTowardTarget the enemy is its own target, so the order gives it nowhere else
    // to go.
    Transform* target = &fsm.transform();
    if (rotatesTowardTarget) {
        target = fsm.GetClosestPlayer(objectFinder->GetTransforms());
        if (!target) return;
    }
    fsm.MoveAgent(target, 0.0f, rotationSpeed);
}

void IdleState::StateEnded(AIBehaviors& fsm) {
    // The helper is a child of the enemy and may already be gone, hence the check.
    if (GameObject* o = targetRotationObject.get()) fsm.gameObject().world().destroy(o);
}

}  // namespace stin
