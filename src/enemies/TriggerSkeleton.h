#pragma once
// Always true: the starting point for a new kind of trigger.
#include "enemies/BaseTrigger.h"

namespace stin {

class TriggerSkeleton final : public BaseTrigger {
    STIN_COMPONENT(TriggerSkeleton)
    bool Evaluate(AIBehaviors&) override { return true; }
};

}  // namespace stin
