#pragma once
// A camera's view volume as six planes, for culling boxes on the CPU.
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4x4.h"

namespace stin {

struct Frustum {
    // Plane i: dot(normal, p) + d >= 0 inside.
    Vector3 normal[6];
    float d[6] = {};

    static Frustum fromViewProjection(const Matrix4x4& vp);
    bool intersects(const Bounds& b) const;
    // Whether the box, swept along `sweep` (every place between b and b moved by sweep), may touch the
    // volume: false only when one plane has the whole swept box outside.
    bool intersectsSwept(const Bounds& b, const Vector3& sweep) const;
    bool contains(const Vector3& p) const;
};

}  // namespace stin
