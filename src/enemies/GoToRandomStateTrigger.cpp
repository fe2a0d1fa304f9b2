/*
 * Evaluate draws a state and keeps it in result, which ChangeToTransitionState then hands to the
 * machine, so Evaluate has to run first.
 */
#include "enemies/GoToRandomStateTrigger.h"

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void GoToRandomStateTrigger::describe(TypeBuilder<GoToRandomStateTrigger>& t) { STIN_FIELDS(t, states, result, weights); }
STIN_REGISTER_COMPONENT(GoToRandomStateTrigger)

BaseState* GoToRandomStateTrigger::Pick(float r) {
    if (states.empty()) {
        Log::warning("The 'Go To Random State Trigger' requires at least 1 possible state!");
        return transitionState.get();
    }
    // Counts down from 1, each weight cutting off a slice. With weights 0.5 and 0.3, r = 0.7 picks
    // the first state (0.5 < 0.7), r = 0.4 the second (0.2 < 0.4), and r = 0.1 falls through to
    // transitionState.
    float remaining = 1.0f;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // A state without a weight of its own weighs nothing.
        remaining -= i < weights.size() ? weights[i] : 0.0f;
        if (remaining < r) return states[i].get();
    }
    return transitionState.get();
}

bool GoToRandomStateTrigger::Evaluate(AIBehaviors&) {
    result = Pick(Random::value());
    return true;
}

void GoToRandomStateTrigger::ChangeToTransitionState(AIBehaviors& fsm) { fsm.ChangeActiveState(result); }

}  // namespace stin
