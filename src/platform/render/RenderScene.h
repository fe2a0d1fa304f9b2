#pragma once
// The CPU side of drawing, present with and without a window: particle effects advance at step 7 and,
// at step 9, the renderers something asked about learn whether an enabled camera sees them.
#include "platform/core/System.h"

namespace stin {

class Camera;
class Renderer;

class RenderScene final : public System {
public:
    void animate(float dt) override;
    void draw() override;

    // Whether `camera` would draw `renderer`: its layer is in the culling mask and its bounds touch the
    // view volume.
    static bool sees(const Camera& camera, const Renderer& renderer);
    // Whether any enabled camera sees the renderer as it stands now.
    static bool seen(const Renderer& renderer);
    static void updateVisibility();
};

}  // namespace stin
