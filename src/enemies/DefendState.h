#pragma once
// Standing on guard, still and without turning; the machine's isDefending holds while it runs. Entering
// and leaving call the configured methods on defensiveCallScript with this state; leaving starts the
// cooldown only when there is a method to call then.
#include <string>

#include "enemies/CooldownableState.h"

namespace stin {

class DefendState : public CooldownableState {
    STIN_COMPONENT(DefendState)
    static void describe(TypeBuilder<DefendState>& t);

    float defensiveBonus = 0.0f;  // no effect
    Ref<Component> defensiveCallScript;
    std::string startDefendMethodName;
    std::string endDefendMethodName;

    void Init(AIBehaviors& fsm) override;
    bool Reason(AIBehaviors&) override { return true; }
    void Action(AIBehaviors& fsm) override;
    void StateEnded(AIBehaviors& fsm) override;
};

}  // namespace stin
