#pragma once
// Fires by the enemy's health against a threshold: above it, or at it and below.
#include "enemies/BaseTrigger.h"

namespace stin {

class HealthTrigger : public BaseTrigger {
    STIN_COMPONENT(HealthTrigger)
    static void describe(TypeBuilder<HealthTrigger>& t);

    float healthThreshold = 50.0f;

    bool Evaluate(AIBehaviors& fsm) override { return IsThresholdCrossed(fsm); }
    virtual bool IsThresholdCrossed(AIBehaviors& fsm) = 0;
};

class HighHealthTrigger final : public HealthTrigger {
    STIN_COMPONENT(HighHealthTrigger)
    bool IsThresholdCrossed(AIBehaviors& fsm) override;
};

class LowHealthTrigger final : public HealthTrigger {
    STIN_COMPONENT(LowHealthTrigger)
    bool IsThresholdCrossed(AIBehaviors& fsm) override;
};

}  // namespace stin
