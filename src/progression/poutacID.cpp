/*
 * Registers a component that only carries data, the ID_hry field.
 */
#include "progression/poutacID.h"

#include "platform/core/TypeBuilder.h"

namespace stin {

void poutacID::describe(TypeBuilder<poutacID>& t) { STIN_FIELDS(t, ID_hry); }

STIN_REGISTER_COMPONENT(poutacID)

}  // namespace stin
