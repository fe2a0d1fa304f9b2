#pragma once
// Always fires, into one of its states drawn by their weights (taken from the top); its own transition
// state when none is drawn.
#include <vector>

#include "enemies/BaseTrigger.h"

namespace stin {

class GoToRandomStateTrigger final : public BaseTrigger {
    STIN_COMPONENT(GoToRandomStateTrigger)
    static void describe(TypeBuilder<GoToRandomStateTrigger>& t);

    std::vector<Ref<BaseState>> states;
    Ref<BaseState> result;
    std::vector<float> weights;

    bool Evaluate(AIBehaviors& fsm) override;
    bool CanInvertResult() override { return false; }
    void ChangeToTransitionState(AIBehaviors& fsm) override;
    // The pick for a random value r in [0, 1].
    BaseState* Pick(float r);
};

}  // namespace stin
