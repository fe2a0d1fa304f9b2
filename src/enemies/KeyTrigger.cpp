/*
 * Shares one keycode field between two triggers: the base class describes it, and the derived ones
 * differ only in whether they ask for the press or the release.
 */
#include "enemies/KeyTrigger.h"

#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace stin {

void KeyTrigger::describe(TypeBuilder<KeyTrigger>& t) { STIN_FIELDS(t, keycode); }
STIN_REGISTER_COMPONENT(KeyTrigger)
STIN_REGISTER_COMPONENT(KeyDownTrigger)
STIN_REGISTER_COMPONENT(KeyUpTrigger)

bool KeyDownTrigger::Evaluate(AIBehaviors&) { return Input::get().getKeyDown(keycode); }
bool KeyUpTrigger::Evaluate(AIBehaviors&) { return Input::get().getKeyUp(keycode); }

}  // namespace stin
