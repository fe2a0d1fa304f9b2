/*
 * Builds the warning for a faulty field and looks up a state in the machine's list; a part that is
 * a state with a name has that name added in quotes after its type.
 */
#include "enemies/EnemyConfig.h"

#include "enemies/AIBehaviors.h"
#include "enemies/BaseState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace stin {

void enemyFault(const AIBehaviors& fsm, const Component& part, std::string_view field, const std::string& fault) {
    std::string which = part.type().name();
    if (const auto* state = dynamic_cast<const BaseState*>(&part); state && !state->name.empty())
        which += " \"" + state->name + "\"";
    Log::warning("Enemy \"" + fsm.gameObject().name() + "\": " + which + " " + std::string(field) + ": " + fault);
}

// Matches the object itself, so another state of the same name does not count.
bool onMachine(const AIBehaviors& fsm, const BaseState& state) {
    for (const Ref<BaseState>& s : fsm.states)
        if (s.get() == &state) return true;
    return false;
}

}  // namespace stin
