#pragma once
// A respawner: every 15 s, the first time 15 s after the level starts, it puts a fresh copy of its
// template at its own place when the copy it watches is gone (collected, destroyed or never made).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace stin {

class ObnoveniObjektu final : public Component {
    STIN_COMPONENT(ObnoveniObjektu)
    static void describe(TypeBuilder<ObnoveniObjektu>& t);

    static constexpr float kEvery = 15.0f;

    void start() override;
    // The respawn check.
    void Repeating();

    std::string SpawnObject;  // the template, by resource name ("Prefabs/GoldCoin" or "GoldCoin")
    Ref<GameObject> Hlidani;  // the copy watched; may start as an object of the scene
};

}  // namespace stin
