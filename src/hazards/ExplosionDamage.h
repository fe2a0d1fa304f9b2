#pragma once
// A blast whose damage falls off with distance: as it starts, every collider within explosionRadius is
// sent "ApplyDamage" with (1 - d / explosionRadius) of explosionDamage, d measured to the nearest point
// of its bounds, and every body there is thrown; its effect flashes for half a second and the object
// goes explosionTimeout seconds later.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace stin {

class Rigidbody;

class ExplosionDamage final : public Component {
    STIN_COMPONENT(ExplosionDamage)
public:
    static void describe(TypeBuilder<ExplosionDamage>& t);

    static constexpr float kEffectSeconds = 0.5f;

    float explosionRadius = 5.0f;
    float explosionPower = 10.0f;
    float explosionDamage = 100.0f;
    float explosionTimeout = 2.0f;
    std::vector<Ref<Rigidbody>> hit;
    Ref<GameObject> player1;
    bool isRemote = false;

    void start() override;

    // The damage a collider takes whose bounds come within `distance` of the centre.
    float damageAt(float distance) const;

private:
    Routine explode();
};

}  // namespace stin
