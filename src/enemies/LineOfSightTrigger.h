#pragma once
// Fires while a listed player is in sight, with the falloff at the edge of view.
#include "enemies/BaseTrigger.h"

namespace stin {

class LineOfSightTrigger final : public BaseTrigger {
    STIN_COMPONENT(LineOfSightTrigger)
    static void describe(TypeBuilder<LineOfSightTrigger>& t);

    Ref<Transform> sightTransformOverride;

    bool Evaluate(AIBehaviors& fsm) override;
};

}  // namespace stin
