#pragma once
// Fires while the enemy has health above 0.
#include "enemies/BaseTrigger.h"

namespace stin {

class IsAliveTrigger final : public BaseTrigger {
    STIN_COMPONENT(IsAliveTrigger)
    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
