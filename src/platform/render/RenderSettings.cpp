/*
 * Keeps the enabled settings components in a list in the order they were enabled, from which
 * current() picks the front one; disabling that one hands over to the next.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "platform/core/TypeBuilder.h"

namespace stin {

namespace {
std::vector<RenderSettings*>& registry() {
    static std::vector<RenderSettings*> r;
    return r;
}
}  // namespace

void RenderSettings::describe(TypeBuilder<RenderSettings>& t) {
    STIN_FIELDS(t, ambientLight, skyColor, fog, fogMode, fogColor, fogDensity, fogStartDistance,
                fogEndDistance);
    t.range("fogMode", FieldRange::of(FogMode::Linear, FogMode::ExponentialSquared));
    t.range("fogDensity", FieldRange::atLeast(0));
}
STIN_REGISTER_COMPONENT(RenderSettings)

void RenderSettings::onEnable() { registry().push_back(this); }
void RenderSettings::onDisable() { std::erase(registry(), this); }

// The reference can point into a live component, so ask again each time rather than keep it past
// that component's life.
const RenderSettings& RenderSettings::current() {
    static const RenderSettings defaults;
    return registry().empty() ? defaults : *registry().front();
}

}  // namespace stin
