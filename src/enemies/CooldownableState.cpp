/*
 * Puts a cooldown in front of both entry and action. InitState goes on to the normal entry only if
 * InitCooldown allows it, and HandleAction reaches the subclass's Action only once the cooldown is
 * over. Nothing here starts a cooldown: a subclass calls TriggerCooldown when its work is done.
 */
#include "enemies/CooldownableState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/Time.h"

namespace stin {

void CooldownableState::describe(TypeBuilder<CooldownableState>& t) {
    STIN_FIELDS(t, cooldownTime, cooledDownTime, initResetsCooldown, switchStateIfStillCoolingDown,
                stillCoolingDownState, hasCooldownLimit, cooldownLimit, cooldownLimitExceededState, cooldowns);
}
STIN_REGISTER_COMPONENT(CooldownableState)

void CooldownableState::TriggerCooldown() { cooledDownTime = static_cast<float>(Time::time) + cooldownTime; }

// Strict: at the very moment cooledDownTime is reached it still counts as cooling.
bool CooldownableState::CoolDownFinished() const { return cooledDownTime < static_cast<float>(Time::time); }

void CooldownableState::InitState(AIBehaviors& fsm) {
    if (InitCooldown(fsm)) BaseState::InitState(fsm);
}

bool CooldownableState::InitCooldown(AIBehaviors& fsm) {
    cooldowns = 0;
    if (initResetsCooldown) {
        cooledDownTime = 0.0f;
        return true;
    }
    if (!switchStateIfStillCoolingDown || CoolDownFinished()) return true;
    if (stillCoolingDownState.get() == this) {
        Log::warning("Switching back to the same state when a cooldown isn't finished would lock up the system, "
                     "choose another state other than '" +
                     name + "' in the state '" + name + "'");
        return true;
    }
    // The machine is sent on from within this entry, so false tells InitState to leave out
    // triggers, Init and animation.
    fsm.ChangeActiveState(stillCoolingDownState);
    return false;
}

void CooldownableState::HandleAction(AIBehaviors& fsm) {
    if (!CoolDownFinished()) {
        if (switchStateIfStillCoolingDown) fsm.ChangeActiveState(stillCoolingDownState);
        return;
    }
    if (hasCooldownLimit) {
        // Tested before counting: with cooldownLimit 3 the counts 0 to 3 pass, and the fifth step
        // goes to the other state.
        if (cooldowns > cooldownLimit) {
            fsm.ChangeActiveState(cooldownLimitExceededState);
            return;
        }
        ++cooldowns;
    }
    BaseState::HandleAction(fsm);
}

}  // namespace stin
