#include "platform/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace stin {

// Planes from the rows of the clip matrix: w ± x, w ± y, w ± z (GL's −w..w depth range).
Frustum Frustum::fromViewProjection(const Matrix4x4& vp) {
    Frustum f;
    auto row = [&](int r, float out[4]) {
        for (int c = 0; c < 4; ++c) out[c] = vp.at(r, c);
    };
    float r0[4], r1[4], r2[4], r3[4];
    row(0, r0);
    row(1, r1);
    row(2, r2);
    row(3, r3);
    const float* rows[3] = {r0, r1, r2};
    for (int i = 0; i < 6; ++i) {
        const float* r = rows[i / 2];
        float s = (i % 2 == 0) ? 1.0f : -1.0f;
        float p[4] = {r3[0] + s * r[0], r3[1] + s * r[1], r3[2] + s * r[2], r3[3] + s * r[3]};
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len < 1e-20f) len = 1.0f;
        f.normal[i] = {p[0] / len, p[1] / len, p[2] / len};
        f.d[i] = p[3] / len;
    }
    return f;
}

bool Frustum::intersects(const Bounds& b) const { return intersectsSwept(b, Vector3()); }

bool Frustum::intersectsSwept(const Bounds& b, const Vector3& sweep) const {
    for (int i = 0; i < 6; ++i) {
        const Vector3& n = normal[i];
        float reach = std::fabs(n.x) * b.extents.x + std::fabs(n.y) * b.extents.y + std::fabs(n.z) * b.extents.z;
        // The far end of the sweep counts when it lies further inside than the start.
        reach += std::max(0.0f, Vector3::dot(n, sweep));
        if (Vector3::dot(n, b.center) + d[i] + reach < 0.0f) return false;
    }
    return true;
}

bool Frustum::contains(const Vector3& p) const {
    for (int i = 0; i < 6; ++i)
        if (Vector3::dot(normal[i], p) + d[i] < 0.0f) return false;
    return true;
}

}  // namespace stin
