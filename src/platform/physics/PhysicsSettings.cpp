/*
 * Applies a component's layer pairs to the collision table behind Physics while the component is
 * enabled. The check set up in describe reports the first pair that does not hold two whole layer
 * numbers. onEnable notes in m_switched just the pairs it changed itself, and onDisable turns
 * those back on.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>

#include "platform/core/TypeBuilder.h"
#include "platform/physics/Physics.h"

namespace stin {

namespace {
bool isLayer(float v) { return v >= 0.0f && v <= 31.0f && std::floor(v) == v; }
}  // namespace

void PhysicsSettings::describe(TypeBuilder<PhysicsSettings>& t) {
    STIN_FIELDS(t, ignoreLayerCollisions);
    t.check([](const FieldValue& v, std::string& where, std::string& error) {
        const auto& pairs = std::get<FieldValue::List>(v.v);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            // The path names the failing entry by its index, so a bad third pair gives "/2".
            const Vector2 p = std::get<Vector2>(pairs[i].v);
            if (isLayer(p.x) && isLayer(p.y)) continue;
            // Appended, not "/" + ...: GCC 12's optimiser misreads that concatenation as an overlap.
            where = std::to_string(i);
            where.insert(0, 1, '/');
            error = "expected two layer numbers from 0 to 31";
            return false;
        }
        return true;
    });
}
STIN_REGISTER_COMPONENT(PhysicsSettings)

void PhysicsSettings::onEnable() {
    for (const Vector2& p : ignoreLayerCollisions) {
        const int a = static_cast<int>(p.x), b = static_cast<int>(p.y);
        // A pair that is already ignored, or listed twice, is not noted, so onDisable leaves alone
        // what was off before.
        if (!isLayer(p.x) || !isLayer(p.y) || Physics::getIgnoreLayerCollision(a, b)) continue;
        Physics::ignoreLayerCollision(a, b);
        m_switched.emplace_back(a, b);
    }
}

void PhysicsSettings::onDisable() {
    for (auto [a, b] : m_switched) Physics::ignoreLayerCollision(a, b, false);
    m_switched.clear();
}

}  // namespace stin
