/*
 * Hands out an id on the first request and keeps it in saveId.
 */
#include "enemies/SavableComponent.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void SavableComponent::describe(TypeBuilder<SavableComponent>& t) { STIN_FIELDS(t, saveId); }
STIN_REGISTER_COMPONENT(SavableComponent)

int SavableComponent::GetSaveID() {
    saveId = SaveIdDistributor::GetId(saveId);
    return saveId;
}

void SavableComponent::SetSaveID(int id) {
    saveId = id;
    // Keeps new numbers above a set one: after 7, the next is at least 8.
    if (id > SaveIdDistributor::currentId) SaveIdDistributor::currentId = id;
}

int SaveIdDistributor::GetId(int id) { return id == -1 ? ++currentId : id; }

}  // namespace stin
