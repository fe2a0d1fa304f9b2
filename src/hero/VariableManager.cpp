#include "hero/VariableManager.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void VariableManager::describe(TypeBuilder<VariableManager>& t) {
    t.field("NejsouSipy", &VariableManager::NejsouSipy)
        .field("SipyText", &VariableManager::SipyText)
        .field("GoldText", &VariableManager::GoldText)
        .field("SipKamera", &VariableManager::SipKamera);
}

STIN_REGISTER_COMPONENT(VariableManager)

}  // namespace stin
