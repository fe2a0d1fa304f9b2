/*
 * Enabled lights add themselves to a shared list and leave it when disabled. sun() searches that
 * list afresh on each call, so a changed intensity counts at once.
 */
#include "platform/render/Light.h"

#include <algorithm>

#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {
std::vector<Light*>& registry() {
    static std::vector<Light*> r;
    return r;
}
}  // namespace

void Light::describe(TypeBuilder<Light>& t) {
    STIN_FIELDS(t, color, intensity, shadows, shadowStrength);
    t.range("intensity", FieldRange::atLeast(0));
    t.range("shadowStrength", FieldRange::between(0, 1));
}
STIN_REGISTER_COMPONENT(Light)

void Light::onEnable() { registry().push_back(this); }
void Light::onDisable() { std::erase(registry(), this); }

Vector3 Light::direction() const { return transform().forward(); }

Light* Light::sun() {
    Light* best = nullptr;
    // The comparison is strict, so of two equally intense lights the one enabled first wins.
    for (Light* l : registry())
        if (!best || l->intensity > best->intensity) best = l;
    return best;
}

}  // namespace stin
