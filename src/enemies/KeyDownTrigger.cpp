/*
 * Asks the shared input object about the key at evaluation time, so a press counts only if this
 * trigger is evaluated in that frame.
 */
#include "enemies/KeyDownTrigger.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace stin {

void KeyDownTrigger::describe(TypeBuilder<KeyDownTrigger>& t) { STIN_FIELDS(t, keycode); }
STIN_REGISTER_COMPONENT(KeyDownTrigger)

bool KeyDownTrigger::Evaluate(AIBehaviors&) { return Input::get().getKeyDown(keycode); }

}  // namespace stin
