#pragma once
// Draws the frame with OpenGL at step 9: the sun's shadow map, then each enabled camera from low to high
// depth (opaque, transparent, particles, its desaturation effect). Made only when there is a window.
#include <memory>

#include "platform/core/Status.h"
#include "platform/core/System.h"
#include "platform/render/FramePlan.h"

namespace stin {

class ForwardRenderer final : public System {
public:
    ForwardRenderer();
    ~ForwardRenderer() override;

    // Needs the window's GL context current.
    Status init();
    void draw() override;

    const FramePlan& plan() const { return m_plan; }
    // Off: one draw per object, as a reference to compare the batched picture with.
    void setBatching(bool on) { m_plan.batching = on; }
    // The last frame's draw calls: into the shadow map, and for the cameras (particles and image
    // effects included).
    struct DrawCalls {
        int shadow = 0, cameras = 0;
    };
    const DrawCalls& drawCalls() const { return m_calls; }

private:
    struct Gl;
    void drawShadows();
    void drawCamera(CameraPass& pass);
    void drawItems(const std::vector<DrawItem>& items, const std::vector<DrawBatch>& batches, bool transparent);
    void drawParticles(const CameraPass& pass);

    std::unique_ptr<Gl> m_gl;
    FramePlan m_plan;
    DrawCalls m_calls;
};

}  // namespace stin
