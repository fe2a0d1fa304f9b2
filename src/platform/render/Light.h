#pragma once
// The sun: a directional light along its object's forward axis, optionally casting shadows.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace stin {

class Light final : public Component {
    STIN_COMPONENT(Light)
public:
    static void describe(TypeBuilder<Light>& t);

    Color color = Color::white();
    float intensity = 1.0f;
    bool shadows = true;
    float shadowStrength = 0.8f;  // 0 no darkening .. 1 full

    Vector3 direction() const;  // the way the light travels

    // The light that lights the scene: the most intense enabled one; null if none.
    static Light* sun();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace stin
