#pragma once
// Always true: the carrier of sub-triggers, so that it fires when any of them does.
#include "enemies/BaseTrigger.h"

namespace stin {

class GroupTrigger final : public BaseTrigger {
    STIN_COMPONENT(GroupTrigger)
    bool Evaluate(AIBehaviors&) override { return true; }
};

}  // namespace stin
