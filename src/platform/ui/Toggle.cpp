/*
 * Flips a state on a tap and holds a group to one lit toggle by searching a shared list of enabled
 * toggles. A release inside leads to tap, then to setIsOn, which switches the others off before
 * running this toggle's calls.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiCalls.h"

namespace stin {

namespace {
std::vector<Toggle*>& registry() {
    static std::vector<Toggle*> r;
    return r;
}
}  // namespace

void Toggle::describe(TypeBuilder<Toggle>& t) {
    STIN_FIELDS(t, group);
    // Writes the state directly: no calls run and the rest of the group is left as it is.
    t.property<bool>("isOn", [](const Toggle& x) { return x.m_on; }, [](Toggle& x, bool on) { x.m_on = on; }, true);
    STIN_FIELDS(t, boxColor, checkColor);
    describeUiCalls(t, "onValueChanged", &Toggle::onValueChangedTargets, &Toggle::onValueChangedOps,
                    &Toggle::onValueChangedArgs);
}
STIN_REGISTER_COMPONENT(Toggle)

const std::vector<Toggle*>& Toggle::all() { return registry(); }
void Toggle::onEnable() { registry().push_back(this); }
void Toggle::onDisable() {
    Selectable::onDisable();
    std::erase(registry(), this);
}

void Toggle::setIsOn(bool on) {
    if (on == m_on) return;
    Ref<Toggle> self(this);
    // Set before any listener runs, so one that switches this toggle on again returns at once.
    m_on = on;
    if (on && group) {
        // The others of the group go off first, so listeners see one toggle on at a time.
        std::vector<Ref<Toggle>> others;
        // Collected before any is switched, because their calls may enable or disable toggles and
        // so change the list during the walk.
        for (Toggle* t : registry())
            if (t != this && t->group.get() == group.get() && t->isOn()) others.emplace_back(t);
        for (const Ref<Toggle>& t : others)
            if (t) t->setIsOn(false);
    }
    // Those calls may also have destroyed this toggle, or changed m_on, which is why the current
    // state is passed.
    if (self) runUiCalls(*this, "onValueChanged", onValueChangedTargets, onValueChangedOps, onValueChangedArgs, m_on ? 1 : 0);
}

void Toggle::tap() {
    if (!interactable) return;
    if (m_on && group && !group->allowSwitchOff) return;
    setIsOn(!m_on);
}

}  // namespace stin
