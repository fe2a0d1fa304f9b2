#pragma once
// Fires while a listed player is on the enemy's own layer.
#include "enemies/BaseTrigger.h"

namespace stin {

class InSameLayerTrigger final : public BaseTrigger {
    STIN_COMPONENT(InSameLayerTrigger)
    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
