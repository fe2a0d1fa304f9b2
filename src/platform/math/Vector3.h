/*
 * Gives the vector arithmetic that the boxes, quaternions and matrices here are built on, with a
 * small two-component type beside it. Operations return new values, apart from the compound
 * assignments and normalize. Lengths near zero are handled in normalized, angle and project, which
 * return zero instead of dividing by almost nothing, so callers can test for a zero result. Scalar
 * clamping and the degree factor come from Mathf, and two of the turning functions are defined
 * with the quaternion code.
 */
#pragma once
#include <cmath>

#include "platform/math/Mathf.h"

namespace stin {

// Left-handed axes: right is +x, up is +y and forward is +z, so cross(up, forward) gives right.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // Equality within a small tolerance, as engines of this kind compare vectors.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    // Any index other than 0 or 1 reads z; there is no range check.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        // Vectors of length 1e-5 or less become zero, so the result has length 1 or 0. Code that
        // divides by it or uses it as an axis has to expect the zero.
        return m > 1e-5f ? *this / m : zero();
    }
    void normalize() { *this = normalized(); }

    static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // t is held to 0..1, so the result stays between a and b.
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::clamp01(t); }
    // A t outside 0..1 carries on along the line: 1.5 ends half the distance beyond b.
    static Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning the target itself makes arrival exact and prevents overshoot. The separate
        // zero test matters when maxDelta is negative, where d / m would otherwise divide by 0.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Unsigned angle in degrees, 0..180. From the cross and dot products: an arc cosine cannot tell
    // angles below about 0.02 degrees from 0.
    static float angle(const Vector3& from, const Vector3& to) {
        // Either vector being practically zero leaves no angle to measure.
        if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.0f;
        return std::atan2(cross(from, to).magnitude(), dot(from, to)) * Mathf::Rad2Deg;
    }
    // Signed angle about an axis; positive is clockwise looking along the axis (left-handed).
    static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = angle(from, to);
        // The axis supplies only the sign, so its length does not matter. From forward to right
        // about up the cross product is (0, 1, 0), giving +90. A zero dot product keeps the angle
        // positive.
        return dot(axis, cross(from, to)) < 0.0f ? -a : a;
    }
    // onNormal need not have unit length, since dividing by its squared length cancels it: (3, 4,
    // 0) onto (2, 0, 0) is (2, 0, 0) * 6 / 4 = (3, 0, 0).
    static Vector3 project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.sqrMagnitude();
        if (sq < Mathf::Epsilon) return zero();
        return onNormal * (dot(v, onNormal) / sq);
    }
    // With a zero normal the projection is zero and v comes back unchanged.
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - project(v, planeNormal); }
    // The normal must have unit length. With normal up, (1, -1, 0) has dot product -1 and becomes
    // (1, 1, 0).
    static Vector3 reflect(const Vector3& dir, const Vector3& normal) { return dir - normal * (2.0f * dot(normal, dir)); }
    static Vector3 clampMagnitude(const Vector3& v, float maxLength) {
        // Comparing squares saves the root for vectors already short enough, which are returned
        // untouched.
        return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
    }
    // Works component by component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0)
    // give (1, 2, 0). Bounds builds its corners this way.
    static Vector3 min(const Vector3& a, const Vector3& b) {
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }
    // Spherical interpolation: direction turns along the arc, length is lerped.
    static Vector3 slerp(const Vector3& a, const Vector3& b, float t);
    // The turn limit is in radians, unlike angle, which returns degrees. Direction and length move
    // toward the target independently, each by its own limit.
    static Vector3 rotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude);
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// The flat counterpart, used by Rect for corners and points.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Same tolerance as Vector3: points closer than 1e-5 compare equal.
    bool operator==(const Vector2& o) const { return (x - o.x) * (x - o.x) + (y - o.y) * (y - o.y) < 1e-10f; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};

}  // namespace stin
