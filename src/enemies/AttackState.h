#pragma once
// Attacking the closest player: the enemy closes in and plays its attack clip, and the blow lands once
// per cycle of the clip, when the cycle passes attackPoint. The blow is a message to the receiver
// (methodName on scriptWithAttackMethod) with this state, whose attackData then holds the attack.
// After attacksBeforeReload + 1 blows the machine goes to reloadState.
#include <string>

#include "enemies/AttackData.h"
#include "enemies/CooldownableState.h"

namespace stin {

class Animation;
class Renderer;

class AttackState : public CooldownableState {
    STIN_COMPONENT(AttackState)
    static void describe(TypeBuilder<AttackState>& t);
    AttackState();

    float attackDamage = 10.0f;
    std::string attackAnimName;  // its length times the cycle when the clip cannot be sampled
    float attackPoint = 0.5f;    // of the cycle, 0..1
    float animAttackTime = 0.0f; // configuration only
    Ref<Component> scriptWithAttackMethod;
    std::string methodName;
    Ref<Animation> attackAnimation;
    float animationLength = 1.0f;
    float curAnimPosition = 0.0f;
    float previousSamplePosition = 0.0f;
    int attacksBeforeReload = 10;
    int attackCount = 0;
    Ref<BaseState> reloadState;
    Ref<Renderer> skinnedMeshRenderer;  // the first renderer under the enemy: is the clip sampled?
    AttackData attackData;              // the attack being delivered

    void awake() override;
    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors&) override {}
    bool RotatesTowardTarget() override { return true; }
    virtual void Attack(AIBehaviors& fsm, Transform* target);

    // Moves the cycle on to pos; true when the blow lands in this step (prev <= attackPoint <= pos: a
    // wrap to the next cycle never lands).
    bool passAttackPoint(float pos);

protected:
    bool hasReceiver() const { return scriptWithAttackMethod && !methodName.empty(); }
    // The configuration faults of this state, each said once: a reload state the machine does not hold,
    // an attack clip its player lacks.
    void checkConfiguration(AIBehaviors& fsm);

private:
    bool m_checked = false;
};

}  // namespace stin
