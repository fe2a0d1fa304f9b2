/*
 * Times attacks by comparing the animator's cycle position with the one from the previous tick.
 * Init clears the remembered position, and Action strikes on the tick that crosses attackPoint.
 */
#include "enemies/MecanimAttackState.h"

#include <cmath>

#include "enemies/AIAnimationState.h"
#include "enemies/AIBehaviors.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void MecanimAttackState::describe(TypeBuilder<MecanimAttackState>& t) {
    STIN_FIELDS(t, animator, prevNormalizedTime, mecanimLayerIndex);
}
STIN_REGISTER_COMPONENT(MecanimAttackState)

void MecanimAttackState::awake() {
    AttackState::awake();
    // The search starts at the parent, so the animator may sit beside this state's object instead
    // of on or below it.
    Transform* parent = transform().parent();
    animator = parent ? parent->gameObject().getComponentInChildren<Animator>() : nullptr;
    if (!animator) Log::warning("An Animator component must be attached when using the " + type().name());
}

void MecanimAttackState::Init(AIBehaviors& fsm) {
    prevNormalizedTime = 0.0f;
    AttackState::Init(fsm);
}

void MecanimAttackState::Action(AIBehaviors& fsm) {
    Animator* a = animator.get();
    const AIAnimationState* first = animationStates.empty() ? nullptr : animationStates.front().get();
    if (!a || !first || a->currentStateName() != first->name) return;
    // Only the fraction of the cycle counts: 2.3 becomes 0.3.
    const float c = std::fmod(a->normalizedTime(), 1.0f);
    // With attackPoint 0.5, a step from 0.45 to 0.55 strikes and one from 0.55 to 0.65 does not.
    if (c > attackPoint && attackPoint > prevNormalizedTime && hasReceiver()) {
        TriggerCooldown();
        Attack(fsm, fsm.GetClosestPlayerWithinSight(objectFinder->GetTransforms()));
    }
    prevNormalizedTime = c;
}

}  // namespace stin
