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
    if (!camera.cullingMask.contains(renderer.gameObject().layer())) return false;
    return Frustum::fromViewProjection(camera.viewProjectionMatrix()).intersects(renderer.bounds());
}

void RenderScene::updateVisibility() {
    struct View {
        Frustum frustum;
        LayerMask mask;
    };
    std::vector<View> views;
    for (Camera* c : Camera::allCameras()) views.push_back({Frustum::fromViewProjection(c->viewProjectionMatrix()), c->cullingMask});
    for (Renderer* r : Renderer::all()) {
        const int layer = r->gameObject().layer();
        r->capturePose();
        const Bounds& b = r->capturedBounds();
        bool seen = false;
        for (const View& v : views)
            if (v.mask.contains(layer) && v.frustum.intersects(b)) {
                seen = true;
                break;
            }
        r->setVisible(seen);
    }
}

}  // namespace stin
