/*
 * Gives each object present in the list at awake the same delay; empty entries are skipped, and
 * this object stays unless listed.
 */
#include "hazards/DestroyObjects.h"

#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace stin {

void DestroyObjects::describe(TypeBuilder<DestroyObjects>& t) { STIN_FIELDS(t, deadTime, Objects); }

void DestroyObjects::awake() {
    for (const Ref<GameObject>& o : Objects)
        if (o) World::current().destroy(o.get(), deadTime);
}

STIN_REGISTER_COMPONENT(DestroyObjects)

}  // namespace stin
