/*
 * Checks at a fixed interval whether the watched object still exists and replaces it if not.
 */
#include "level/ObnoveniObjektu.h"

#include "platform/core/TypeBuilder.h"
#include "platform/scene/Resources.h"

namespace stin {

void ObnoveniObjektu::describe(TypeBuilder<ObnoveniObjektu>& t) {
    STIN_FIELDS(t, SpawnObject, Hlidani);
    // start schedules the check by this name, so the two strings must match.
    t.op("Repeating", &ObnoveniObjektu::Repeating);
}

void ObnoveniObjektu::start() { invokeRepeating("Repeating", kEvery, kEvery); }

void ObnoveniObjektu::Repeating() {
    if (Hlidani) return;
    // If the template does not load, Hlidani stays empty and the next check tries again.
    if (const Prefab* copy = Resources::load(SpawnObject))
        Hlidani = instantiate(*copy, transform().position(), transform().rotation());
}

STIN_REGISTER_COMPONENT(ObnoveniObjektu)

}  // namespace stin
