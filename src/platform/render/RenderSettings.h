#pragma once
// A scene's ambient light and fog, set by one RenderSettings component in the scene; without one the
// defaults below apply.
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace stin {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings final : public Component {
    STIN_COMPONENT(RenderSettings)
public:
    static void describe(TypeBuilder<RenderSettings>& t);

    Color ambientLight{0.36f, 0.38f, 0.44f, 1.0f};
    Color skyColor{0.52f, 0.68f, 0.86f, 1.0f};  // what cameras that clear to the sky show
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    // The first enabled one, or a default-valued instance.
    static const RenderSettings& current();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace stin
