#pragma once
// An enemy's projectile: pushed forward when made, gone after 10 s. A trigger contact with an object
// tagged hitTag sends it "Damage"; any solid collision just ends the flight. Both leave an explosion.
#include <string>

#include "platform/core/Component.h"

namespace stin {

class ExampleProjectile final : public Component {
    STIN_COMPONENT(ExampleProjectile)
    static void describe(TypeBuilder<ExampleProjectile>& t);

    float damage = 0.0f;
    std::string explosionPrefab;  // a template of content/prefabs; empty: none
    std::string hitTag = "Player";

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& c) override;

private:
    void explode();
    bool m_exploded = false;
};

}  // namespace stin
