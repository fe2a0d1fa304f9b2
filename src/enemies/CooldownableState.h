#pragma once
// A state that acts only once its cooldown has run out; entering it may be turned away to another state
// while it still cools down, and a limit on its actions may send the machine elsewhere.
#include "enemies/BaseState.h"

namespace stin {

class CooldownableState : public BaseState {
    STIN_COMPONENT(CooldownableState)
    static void describe(TypeBuilder<CooldownableState>& t);

    float cooldownTime = 0.0f;
    float cooledDownTime = 0.0f;  // game time at which the cooldown ends
    bool initResetsCooldown = true;
    bool switchStateIfStillCoolingDown = false;
    Ref<BaseState> stillCoolingDownState;
    bool hasCooldownLimit = false;
    int cooldownLimit = 3;
    Ref<BaseState> cooldownLimitExceededState;
    int cooldowns = 0;  // action steps taken while cooled down since entry

    void InitState(AIBehaviors& fsm) override;
    void HandleAction(AIBehaviors& fsm) override;
    void TriggerCooldown();
    bool CoolDownFinished() const;
    bool InitCooldown(AIBehaviors& fsm);
};

}  // namespace stin
