/*
 * Schedules the removal already in awake, so the countdown does not wait for start.
 */
#include "hazards/Destroy.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void Destroy::describe(TypeBuilder<Destroy>& t) { STIN_FIELDS(t, deadTime); }

void Destroy::awake() { World::current().destroy(&gameObject(), deadTime); }

STIN_REGISTER_COMPONENT(Destroy)

}  // namespace stin
