/*
 * Wakes enemies that come into view. On a timer, update walks a cached enemy list, asks each live
 * entry whether the camera sees it, and calls Enable on those that are seen; it never calls
 * Disable. The list is rebuilt from the world on a separate timer, so a newly created enemy may
 * wait for the next rebuild.
 */
#include "enemies/OptimalizationScriptCamera.h"

#include <algorithm>

#include "enemies/OptimalizationScriptEnemy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace stin {

namespace {

// Lower limits in seconds: an interval set to 0 or less would otherwise scan on every frame.
constexpr float kShortestCheck = 0.05f;
constexpr float kShortestRefresh = 0.5f;

}  // namespace

void OptimalizationScriptCamera::describe(TypeBuilder<OptimalizationScriptCamera>& t) {
    STIN_FIELDS(t, layerMask, obstructionMask, maxDistance, checkInterval, enemyListRefreshInterval, viewportMargin,
                cachedCamera, enemies, checkTimer, nextEnemyListRefresh);
    t.op("RefreshEnemyList", &OptimalizationScriptCamera::RefreshEnemyList);
}
STIN_REGISTER_COMPONENT(OptimalizationScriptCamera)

Camera* OptimalizationScriptCamera::findCamera() const {
    // A camera on this object wins over the main one.
    if (Camera* own = getComponent<Camera>()) return own;
    return Camera::main();
}

void OptimalizationScriptCamera::start() {
    cachedCamera = findCamera();
    RefreshEnemyList();
}

void OptimalizationScriptCamera::RefreshEnemyList() {
    enemies.clear();
    for (OptimalizationScriptEnemy* e : gameObject().world().findObjectsOfType<OptimalizationScriptEnemy>())
        enemies.emplace_back(e);
    nextEnemyListRefresh = static_cast<float>(Time::time) + std::max(kShortestRefresh, enemyListRefreshInterval);
}

void OptimalizationScriptCamera::update() {
    if (!cachedCamera) cachedCamera = findCamera();
    const Camera* cam = cachedCamera.get();
    if (!cam) return;
    checkTimer -= Time::deltaTime;
    if (checkTimer > 0.0f) return;
    checkTimer = std::max(kShortestCheck, checkInterval);
    // An empty list is searched again on each check, without waiting for the refresh time.
    if (static_cast<float>(Time::time) >= nextEnemyListRefresh || enemies.empty()) RefreshEnemyList();
    for (const Ref<OptimalizationScriptEnemy>& e : enemies)
        if (OptimalizationScriptEnemy* enemy = e.get();
            enemy && enemy->IsVisibleFrom(cam, obstructionMask, maxDistance, viewportMargin))
            enemy->Enable();
}

}  // namespace stin
