#pragma once
// Fires while the machine's current state is (or is not) the one named.
#include "enemies/BaseTrigger.h"

namespace stin {

enum class IsAndIsNot : int { Is = 0, IsNot = 1 };

class CurrentStateTrigger final : public BaseTrigger {
    STIN_COMPONENT(CurrentStateTrigger)
    static void describe(TypeBuilder<CurrentStateTrigger>& t);

    Ref<BaseState> checkState;
    IsAndIsNot isOrNot = IsAndIsNot::Is;

    bool Evaluate(AIBehaviors& fsm) override;
    bool CanInvertResult() override { return false; }
};

}  // namespace stin
