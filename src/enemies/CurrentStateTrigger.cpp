/*
 * Compares the current state with checkState by identity, and the outer inequality flips the
 * answer for IsNot; inversion through invertResult is refused, as isOrNot already offers it.
 */
#include "enemies/CurrentStateTrigger.h"

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void CurrentStateTrigger::describe(TypeBuilder<CurrentStateTrigger>& t) { STIN_FIELDS(t, checkState, isOrNot); }
STIN_REGISTER_COMPONENT(CurrentStateTrigger)

bool CurrentStateTrigger::Evaluate(AIBehaviors& fsm) {
    return (fsm.currentState() == checkState.get()) != (isOrNot == IsAndIsNot::IsNot);
}

}  // namespace stin
