#pragma once
// A view into the world. Screen points are in pixels from the bottom-left corner of the screen,
// viewport points run 0..1 across the camera's rectangle; z of both is the distance in front of the
// camera along its forward axis (negative behind it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayerMask.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"

namespace stin {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
    STIN_COMPONENT(Camera)
public:
    static void describe(TypeBuilder<Camera>& t);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vector2 viewportPosition{0, 0};  // the rectangle on screen, in 0..1 of the screen
    Vector2 viewportSize{1, 1};
    float depth = 0.0f;  // cameras draw from low to high depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    LayerMask cullingMask{-1};

    // The first enabled camera on an active object tagged "MainCamera", in creation order; null if none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they draw.
    static std::vector<Camera*> allCameras();

    // The camera's rectangle in pixels: x, y from the bottom-left corner, width, height.
    float pixelX() const;
    float pixelY() const;
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;
    Matrix4x4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 worldToViewportPoint(const Vector3& p) const;
    // The same for a view-projection matrix taken once, for callers projecting many points.
    static Vector3 viewportPointOf(const Matrix4x4& viewProjection, const Vector3& p);
    Vector3 worldToScreenPoint(const Vector3& p) const;
    Vector3 viewportToWorldPoint(const Vector3& v) const;
    Vector3 screenToWorldPoint(const Vector3& s) const;
    Vector3 screenToViewportPoint(const Vector3& s) const;
    Vector3 viewportToScreenPoint(const Vector3& v) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace stin
