/*
 * Times a blow within the attack animation and delivers it. Init settles the clip length; each
 * Action then moves the enemy, requests the animation and works out the position in the cycle,
 * from the clip's own time if it can or from elapsed time if not. passAttackPoint compares that
 * position with the preceding one, and a crossing makes Action start the cooldown and call Attack,
 * which informs the receiver and counts toward the reload.
 */
#include "enemies/AttackState.h"

#include <cmath>

#include "enemies/AIAnimationState.h"
#include "enemies/AIAnimationStates.h"
#include "enemies/AIBehaviors.h"
#include "enemies/EnemyConfig.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"

namespace stin {

void AttackState::describe(TypeBuilder<AttackState>& t) {
    STIN_FIELDS(t, attackDamage, attackAnimName, attackPoint, animAttackTime, scriptWithAttackMethod, methodName,
                attackAnimation, animationLength, curAnimPosition, previousSamplePosition, attacksBeforeReload,
                attackCount, reloadState, skinnedMeshRenderer);
}
STIN_REGISTER_COMPONENT(AttackState)

AttackState::AttackState() {
    initResetsCooldown = true;
    cooldownLimit = 3;
}

void AttackState::awake() {
    BaseState::awake();
    // The enemy is the object its machine is on (the scene may group enemies under one parent).
    const AIBehaviors* enemy = gameObject().getComponentInParent<AIBehaviors>();
    const GameObject& root = enemy ? enemy->gameObject() : gameObject();
    skinnedMeshRenderer = root.getComponentInChildren<Renderer>(true);
}

void AttackState::Init(AIBehaviors& fsm) {
    // Heading for its own position at speed 0 replaces the destination the previous state left
    // behind.
    fsm.MoveAgent(&fsm.transform(), 0.0f, rotationSpeed);
    attackAnimation = fsm.gameObject().getComponentInChildren<Animation>();
    const AnimationState* clip = attackAnimation ? attackAnimation->state(attackAnimName) : nullptr;
    // Action divides by this length, so a missing clip gets a cycle of 1 second.
    animationLength = clip ? clip->length() : 1.0f;
    checkConfiguration(fsm);
}

void AttackState::checkConfiguration(AIBehaviors& fsm) {
    if (m_checked) return;
    m_checked = true;
    if (!attackAnimName.empty() && attackAnimation && !attackAnimation->has(attackAnimName))
        enemyFault(fsm, *this, "attackAnimName", "\"" + attackAnimName + "\" is no clip of its player; the cycle is timed by 1 s");
    if (BaseState* reload = reloadState.get(); reload && !onMachine(fsm, *reload))
        enemyFault(fsm, *this, "reloadState", "\"" + reload->name + "\" is not one of its machine's states; it attacks on without reloading");
}

bool AttackState::passAttackPoint(float pos) {
    const float prev = previousSamplePosition;
    curAnimPosition = previousSamplePosition = pos;
    return prev <= attackPoint && attackPoint <= pos;
}

void AttackState::Action(AIBehaviors& fsm) {
    Transform* target = fsm.GetClosestPlayer(objectFinder->GetTransforms());
    // The clip that is played and sampled is named by the first animation state; attackAnimName
    // only supplies the fallback length.
    AIAnimationState* first = animationStates.empty() ? nullptr : animationStates.front().get();
    const std::string clipName = first ? first->name : std::string();
    Animation* player = attackAnimation.get();
    Renderer* body = skinnedMeshRenderer.get();
    // Our clip players animate off screen too, so the clip's own time can always be trusted.
    const bool sampled = !body || body->isVisible() || player != nullptr;
    if (target) fsm.MoveAgent(target, movementSpeed, rotationSpeed);
    fsm.PlayAnimation(fsm.animationStates ? fsm.animationStates->GetStateWithName(clipName) : nullptr);
    // Without a receiver the enemy still closes in and animates, but no blow is timed and no
    // cooldown starts.
    if (!hasReceiver()) return;
    float pos = 0.0f;
    const AnimationState* clip = player ? player->state(clipName) : nullptr;
    if (sampled && clip) {
        // Whole cycles are dropped: a normalized time of 2.3 becomes 0.3.
        pos = std::fmod(clip->normalizedTime(), 1.0f);
    } else {
        // The wrap comes before the step is added, so a position may pass 1 once: 0.98 plus 0.05
        // gives 1.03, and the next step starts from 0.03. A point close to the end of the cycle
        // can thus still be crossed.
        curAnimPosition = std::fmod(curAnimPosition, 1.0f);
        pos = curAnimPosition + Time::deltaTime / animationLength;
    }
    if (passAttackPoint(pos)) {
        // The cooldown starts first because Attack may already take the machine to another state.
        TriggerCooldown();
        Attack(fsm, target);
    }
}

void AttackState::Attack(AIBehaviors& fsm, Transform* target) {
    // Filled before the call, since the receiver is handed only this state and reads the attack
    // from it. The target may be null.
    attackData = {target, attackDamage, this};
    if (!scriptWithAttackMethod->call(methodName, static_cast<Component*>(this))) {
        enemyFault(fsm, *this, "methodName", "\"" + methodName + "\" is no operation of its " +
                   scriptWithAttackMethod->type().name() + "; it attacks no more");
        // An empty name makes hasReceiver false, so later Actions stop before the blow and the
        // fault is not reported every cycle.
        methodName.clear();
    }
    fsm.PlayAudio();
    // With attacksBeforeReload at 10, blows 1 to 10 return here; the eleventh resets the count and
    // goes on to the reload.
    if (++attackCount <= attacksBeforeReload) return;
    attackCount = 0;
    BaseState* reload = reloadState.get();
    if (reload && !onMachine(fsm, *reload)) return;
    fsm.ChangeActiveState(reload);
}

}  // namespace stin
