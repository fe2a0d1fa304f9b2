#pragma once
// Fires by the distances of the listed players from the enemy: within or beyond a threshold, for any
// of them or for all.
#include "enemies/BaseTrigger.h"

namespace stin {

enum class DistanceNegotiation : int { Default = 0, Any = 1, All = 2 };

class DistanceTrigger : public BaseTrigger {
    STIN_COMPONENT(DistanceTrigger)
    static void describe(TypeBuilder<DistanceTrigger>& t);

    float distanceThreshold = 1.0f;
    DistanceNegotiation negotiationMode = DistanceNegotiation::Default;

    bool Evaluate(AIBehaviors& fsm) override;
    virtual bool ResultForNoTaggedObjectsFound() = 0;
    virtual DistanceNegotiation GetDefaultNegotiationMode() = 0;
    virtual bool Compare(float sqrMagnitude, float sqrThreshold) = 0;
    DistanceNegotiation GetNegotiationMode();
};

// Every listed player farther than the threshold (by default); true with nobody listed.
class BeyondDistanceTrigger final : public DistanceTrigger {
    STIN_COMPONENT(BeyondDistanceTrigger)
    bool ResultForNoTaggedObjectsFound() override { return true; }
    DistanceNegotiation GetDefaultNegotiationMode() override { return DistanceNegotiation::All; }
    bool Compare(float sqrMagnitude, float sqrThreshold) override { return sqrMagnitude > sqrThreshold; }
};

// Any listed player nearer than the threshold (by default); false with nobody listed.
class WithinDistanceTrigger final : public DistanceTrigger {
    STIN_COMPONENT(WithinDistanceTrigger)
    bool ResultForNoTaggedObjectsFound() override { return false; }
    DistanceNegotiation GetDefaultNegotiationMode() override { return DistanceNegotiation::Any; }
    bool Compare(float sqrMagnitude, float sqrThreshold) override { return sqrMagnitude < sqrThreshold; }
};

}  // namespace stin
