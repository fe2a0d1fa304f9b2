/*
 * Finds a group's lit toggle by searching the list of enabled toggles, since the group itself
 * keeps no list of members.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Toggle.h"

namespace stin {

void ToggleGroup::describe(TypeBuilder<ToggleGroup>& t) { STIN_FIELDS(t, allowSwitchOff); }
STIN_REGISTER_COMPONENT(ToggleGroup)

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : Toggle::all())
        if (t->group.get() == this && t->isOn()) return t;
    return nullptr;
}

}  // namespace stin
