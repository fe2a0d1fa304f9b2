/*
 * Reports the release of the key, not the time it is held, by asking the shared input object at
 * evaluation.
 */
#include "enemies/KeyUpTrigger.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace stin {

void KeyUpTrigger::describe(TypeBuilder<KeyUpTrigger>& t) { STIN_FIELDS(t, keycode); }
STIN_REGISTER_COMPONENT(KeyUpTrigger)

bool KeyUpTrigger::Evaluate(AIBehaviors&) { return Input::get().getKeyUp(keycode); }

}  // namespace stin
