#pragma once
// The attack timed by a state-machine animator: the blow lands when the animator's current state (the
// state's first animation) passes attackPoint of its cycle. It neither moves nor plays animations.
#include "enemies/AttackState.h"

namespace stin {

class Animator;

class MecanimAttackState : public AttackState {
    STIN_COMPONENT(MecanimAttackState)
    static void describe(TypeBuilder<MecanimAttackState>& t);

    Ref<Animator> animator;
    float prevNormalizedTime = 0.0f;
    int mecanimLayerIndex = 0;  // our animators have the one layer

    void awake() override;
    void Init(AIBehaviors& fsm) override;
    void Action(AIBehaviors& fsm) override;
};

}  // namespace stin
