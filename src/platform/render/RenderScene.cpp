/*
 * Steps the particle systems and works out which renderers a camera sees: the camera's culling
 * mask must contain the renderer's layer and its frustum must meet the renderer's bounds. draw()
 * only refreshes that answer on the watched renderers, testing them against camera views gathered
 * once per call.
 */
#include "platform/render/RenderScene.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace stin {

void RenderScene::animate(float dt) {
    // A copy: an effect's end may not change the list, but a hook run elsewhere in the step could.
    std::vector<ParticleSystem*> systems = ParticleSystem::all();
    for (ParticleSystem* p : systems) p->simulate(dt);
}

void RenderScene::draw() { updateVisibility(); }

bool RenderScene::sees(const Camera& camera, const Renderer& renderer) {
    // The layer test comes first, so a masked-out renderer costs no frustum.
    if (!camera.cullingMask.contains(renderer.gameObject().layer())) return false;
    return Frustum::fromViewProjection(camera.viewProjectionMatrix()).intersects(renderer.bounds());
}

namespace {

struct View {
    Frustum frustum;
    LayerMask mask;
};

std::vector<View> views() {
    std::vector<View> out;
    for (Camera* c : Camera::allCameras())
        out.push_back({Frustum::fromViewProjection(c->viewProjectionMatrix()), c->cullingMask});
    return out;
}

bool seenBy(const std::vector<View>& views, const Renderer& r) {
    const int layer = r.gameObject().layer();
    const Bounds b = r.bounds();
    for (const View& v : views)
        if (v.mask.contains(layer) && v.frustum.intersects(b)) return true;
    // Without cameras the list is empty and nothing counts as seen.
    return false;
}

}  // namespace

bool RenderScene::seen(const Renderer& renderer) { return seenBy(views(), renderer); }

void RenderScene::updateVisibility() {
    const std::vector<Renderer*>& watched = Renderer::watched();
    // With nothing watched, no camera matrix needs working out.
    if (watched.empty()) return;
    const std::vector<View> v = views();
    for (Renderer* r : watched) r->setVisible(seenBy(v, *r));
}

}  // namespace stin
