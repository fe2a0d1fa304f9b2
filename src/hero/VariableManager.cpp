/*
 * Publishes the component's four object references by name and registers it; no logic.
 */
#include "hero/VariableManager.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void VariableManager::describe(TypeBuilder<VariableManager>& t) {
    STIN_FIELDS(t, NejsouSipy, SipyText, GoldText, SipKamera);
}

STIN_REGISTER_COMPONENT(VariableManager)

}  // namespace stin
