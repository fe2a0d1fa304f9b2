#pragma once
// Fires when an object tagged speedObjectsTag near the enemy moved faster than speedThreshold since the
// last evaluation that found no speeder; a marker tagged seekObjectTag then follows that object for a
// while, for a seek state to go to.
#include <string>
#include <utility>
#include <vector>

#include "enemies/BaseTrigger.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace stin {

class SpeedExceededTrigger final : public BaseTrigger {
    STIN_COMPONENT(SpeedExceededTrigger)
    static void describe(TypeBuilder<SpeedExceededTrigger>& t);

    float speedThreshold = 1.0f;
    std::string speedObjectsTag = "Untagged";
    std::string seekObjectTag = "Untagged";
    float maxDistanceFromAI = 10.0f;
    float keepSeekObjectAliveDuration = 10.0f;
    std::vector<std::pair<Ref<GameObject>, Vector3>> gameObjectPreviousPositions;
    float previousCheckTime = 0.0f;
    float timeTotal = 0.0f;

    void Init(AIBehaviors& fsm) override;
    bool Evaluate(AIBehaviors& fsm) override;

private:
    Routine TrackSpeeder(Ref<GameObject> speeder);
    Vector3* previousPosition(const GameObject& o);
};

}  // namespace stin
