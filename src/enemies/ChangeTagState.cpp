/*
 * Sets the tag of the machine's object once, in Init; leaving the state does not bring the old tag
 * back.
 */
#include "enemies/ChangeTagState.h"

#include "enemies/AIBehaviors.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

namespace stin {

void ChangeTagState::describe(TypeBuilder<ChangeTagState>& t) { STIN_FIELDS(t, newTag); }
STIN_REGISTER_COMPONENT(ChangeTagState)

void ChangeTagState::Init(AIBehaviors& fsm) { fsm.gameObject().setTag(newTag); }

}  // namespace stin
