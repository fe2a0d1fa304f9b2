#pragma once
// What one frame draws, worked out on the CPU before any GL call: the shadow casters, and per camera
// the visible opaque and transparent items in draw order and its particle effects. Built at step 9,
// when it takes the renderers' poses.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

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

struct CameraPass {
    Camera* camera = nullptr;
    Matrix4x4 view, projection, viewProjection;
    Vector3 eye, right, up;
    int x = 0, y = 0, width = 1, height = 1;  // pixels from the bottom-left corner
    bool clearColor = true, clearDepth = true;
    Color background;
    float desaturation = 0.0f;  // 0: no image effect
    std::vector<DrawItem> opaque, transparent;
    std::vector<const ParticleSystem*> particles;
};

struct ShadowPass {
    bool enabled = false;
    int resolution = 0;
    Vector3 lightDirection;
    Matrix4x4 lightViewProjection;
    std::vector<DrawItem> casters;
};

struct FramePlan {
    ShadowPass shadow;
    std::vector<CameraPass> cameras;

    // Takes the poses and refills the plan for them, keeping its storage.
    void build();
};

}  // namespace stin
