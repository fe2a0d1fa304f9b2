/*
 * Builds boxes from corners or half sizes and answers containment, overlap and nearest-point
 * queries; a box is kept as centre and half size, and its corners are worked out afresh for each
 * query.
 */
#pragma once
// An axis-aligned box in world space: the bounds of colliders and renderers.
#include "platform/math/Vector3.h"

namespace stin {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
    static Bounds fromMinMax(const Vector3& lo, const Vector3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }
    // The constructor halves its size argument, so the half size is doubled here to come out
    // unchanged.
    static Bounds fromExtents(const Vector3& c, const Vector3& halfSize) { return Bounds(c, halfSize * 2.0f); }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    // A default box is a point at the origin and keeps it inside: adding (2, 0, 0) gives centre
    // (1, 0, 0) and extents (1, 0, 0).
    void encapsulate(const Vector3& p) { *this = fromMinMax(Vector3::min(min(), p), Vector3::max(max(), p)); }
    void encapsulate(const Bounds& b) {
        *this = fromMinMax(Vector3::min(min(), b.min()), Vector3::max(max(), b.max()));
    }
    bool contains(const Vector3& p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Boxes whose faces just touch count as intersecting.
    bool intersects(const Bounds& b) const {
        Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
        return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
    }
    Vector3 closestPoint(const Vector3& p) const { return Vector3::max(min(), Vector3::min(max(), p)); }
};

}  // namespace stin
