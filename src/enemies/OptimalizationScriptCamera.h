#pragma once
// On the camera: a few times a second, switches on every culled enemy the camera can see, unless
// scenery hides it (other enemies and the hero never do).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"

namespace stin {

class Camera;
class OptimalizationScriptEnemy;

class OptimalizationScriptCamera final : public Component {
    STIN_COMPONENT(OptimalizationScriptCamera)
    static void describe(TypeBuilder<OptimalizationScriptCamera>& t);

    LayerMask layerMask = LayerMask::all();           // no effect
    LayerMask obstructionMask{~(1 << 2)};             // every layer but the one ray casts ignore
    float maxDistance = 200.0f;
    float checkInterval = 0.25f;
    float enemyListRefreshInterval = 2.0f;
    float viewportMargin = 0.05f;
    Ref<Camera> cachedCamera;
    std::vector<Ref<OptimalizationScriptEnemy>> enemies;
    float checkTimer = 0.0f;
    float nextEnemyListRefresh = 0.0f;

    void start() override;
    void update() override;
    void RefreshEnemyList();

private:
    Camera* findCamera() const;
};

}  // namespace stin
