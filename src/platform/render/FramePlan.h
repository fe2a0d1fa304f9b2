#pragma once
// What one frame draws, worked out on the CPU before any GL call: the shadow casters, and per camera
// the visible opaque and transparent items in draw order and its particle effects. Built at step 9,
// when it takes the renderers' poses. Runs of items that can be drawn together form batches: one
// instanced draw each, whether the objects stand still or not.
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Frustum.h"

namespace stin {

class Camera;
class Mesh;
class ParticleSystem;
class Renderer;

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;
    float distance;  // from the eye, for sorting transparent items
};

// Consecutive items of one list with the same mesh, face culling and blending: drawn as one, they keep
// their order (instances are drawn one after the other), so the picture is the same as item by item.
struct DrawBatch {
    std::uint32_t first = 0, count = 0;
};

struct CameraPass {
    Camera* camera = nullptr;
    Matrix4x4 view, projection, viewProjection;
    Vector3 eye, right, up;
    int x = 0, y = 0, width = 1, height = 1;  // pixels from the bottom-left corner
    bool clearColor = true, clearDepth = true;
    Color background;
    float desaturation = 0.0f;  // 0: no image effect
    std::vector<DrawItem> opaque, transparent;
    std::vector<DrawBatch> opaqueBatches, transparentBatches;
    std::vector<const ParticleSystem*> particles;
};

struct ShadowPass {
    bool enabled = false;
    int resolution = 0;
    Vector3 lightDirection;
    Matrix4x4 lightViewProjection;
    // Only casters whose shadow can fall where a camera looks.
    std::vector<DrawItem> casters;
    std::vector<DrawBatch> casterBatches;
};

struct FramePlan {
    ShadowPass shadow;
    std::vector<CameraPass> cameras;
    // Off: every item is a batch of its own (to compare the two).
    bool batching = true;

    // Takes the poses and refills the plan for them, keeping its storage.
    void build();

private:
    std::vector<Frustum> m_views;  // of the cameras, in their order
};

}  // namespace stin
