/*
 * Makes rotations from angles, axes and directions, blends them, and reads them back as angles.
 * Most builders end in angleAxis or in normalized, because the rotation operator and inverse in
 * the header hold for unit length only. A quaternion and its negative are the same rotation, so
 * the blending and angle functions allow for either sign. Two direction-turning functions of
 * Vector3 are defined here as well, since they need angleAxis.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace stin {

using namespace Mathf;

// The axis may have any length that Vector3::normalized accepts. Half the angle is stored, so 90
// degrees about up gives (0, 0.707, 0, 0.707).
Quaternion Quaternion::angleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::euler(float pitch, float yaw, float roll) {
    // The rightmost factor acts first. eulerAngles takes its formulas from this order, so the two
    // must change together.
    return angleAxis(yaw, Vector3::up()) * angleAxis(pitch, Vector3::right()) * angleAxis(roll, Vector3::forward());
}

static Quaternion fromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    // Columns r, u, f of the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    // normalized returns zero for a vector too short to have a direction; there is then nothing to
    // look along.
    if (f.sqrMagnitude() < 1e-10f) return identity();
    Vector3 r = Vector3::cross(up, f);
    // up is zero or parallel to the view direction and cannot fix the roll, so the plain turn from
    // forward is used.
    if (r.sqrMagnitude() < 1e-10f) return fromToRotation(Vector3::forward(), f);
    r.normalize();
    // up is just a hint; the true up is rebuilt at right angles to both f and r.
    Vector3 u = Vector3::cross(f, r);
    return fromBasis(r, u, f);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // For opposite vectors the cross product and 1 + d both vanish, so a half turn about some
    // perpendicular axis is used. The second choice covers a lying along right, where the first
    // cross product is zero.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::cross(Vector3::up(), a);
        return angleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::cross(a, b);
    // The cross product has length sin and w is 1 + cos, which normalizes to the half angle: at 90
    // degrees both are 1 and become 0.707. A zero input gives d = 0 and no cross product, hence
    // the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-10f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = clamp01(t);
    Quaternion b = bIn;
    float d = dot(a, b);
    // Negating b leaves its rotation unchanged but makes the blend take the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a sine close to 0; over so small an arc the straight
    // blend is practically the same.
    if (d > 0.9995f) return lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = clamp01(t);
    Quaternion b = bIn;
    if (dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fmin(std::fabs(dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations less than
    // about 0.16 degrees apart read as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

Quaternion Quaternion::rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float a = angle(from, to);
    // Finishes the turn exactly and keeps the division below from meeting 0.
    if (a == 0.0f) return to;
    return slerp(from, to, std::fmin(1.0f, maxDegrees / a));
}

// Into [0, 360), with authored values such as 10 or 90 read back exactly rather than as 9.999998.
static float cleanAngle(double deg) {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    double whole = std::round(r * 1000.0) / 1000.0;
    // Snaps to the nearest thousandth of a degree. That can reach 360, as 359.9998 does, so the
    // wrap to 0 has to come after it.
    if (std::fabs(r - whole) < 5e-4) r = whole;
    if (r >= 360.0) r -= 360.0;
    return r == 0.0 ? 0.0f : static_cast<float>(r);
}

Vector3 Quaternion::eulerAngles() const {
    const double qx = x, qy = y, qz = z, qw = w;
    const double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    const double a = qx / n, b = qy / n, c = qz / n, d = qw / n;
    // Rows of the rotation matrix that the three angles come from (yaw * pitch * roll order).
    const double m12 = 2.0 * (b * c - d * a);  // -sin(pitch)
    const double m02 = 2.0 * (a * c + d * b), m22 = 1.0 - 2.0 * (a * a + b * b);
    const double m10 = 2.0 * (a * b + d * c), m11 = 1.0 - 2.0 * (a * a + c * c);
    const double m00 = 1.0 - 2.0 * (b * b + c * c), m20 = 2.0 * (a * c - d * b);
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    const double toDeg = 180.0 / 3.14159265358979323846;
    // asin yields -90..90 only, so a pitch of 100 reads back as (80, 180, 180), the same rotation
    // in other angles.
    double pitch = std::asin(sinPitch), yaw, roll;
    if (std::fabs(sinPitch) < 0.9999999) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down, yaw and roll turn about the same line and cannot be told
        // apart. The whole turn is given to yaw.
        yaw = std::atan2(-m20, m00);
        roll = 0.0;
    }
    return {cleanAngle(pitch * toDeg), cleanAngle(yaw * toDeg), cleanAngle(roll * toDeg)};
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = normalized();
    // A negative w gives an angle above 180; the sign is not folded away.
    degrees = 2.0f * std::acos(clamp(q.w, -1.0f, 1.0f)) * Rad2Deg;
    float s = std::sqrt(std::fmax(0.0f, 1.0f - q.w * q.w));
    axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Vector3 Vector3::slerp(const Vector3& a, const Vector3& b, float t) {
    t = clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    Vector3 axis = cross(a, b);
    float ang = angle(a, b);
    // Parallel vectors have no cross product to turn about. In the same direction a straight blend
    // will do; for opposite ones any perpendicular axis serves, taken from right unless a lies
    // close to it.
    if (axis.sqrMagnitude() < 1e-12f) {
        if (ang < 90.0f) return lerp(a, b, t);
        axis = cross(a, std::fabs(a.x) < 0.9f * la ? right() : up());
    }
    Vector3 dir = Quaternion::angleAxis(ang * t, axis) * (a / la);
    // From (2, 0, 0) to (0, 0, 4) at 0.5 the direction is at 45 degrees and the length 3.
    return dir * (la + (lb - la) * t);
}

Vector3 Vector3::rotateTowards(const Vector3& current, const Vector3& target, float maxRadians, float maxMagnitude) {
    float lc = current.magnitude(), lt = target.magnitude();
    float ang = angle(current, target) * Deg2Rad;
    // Qualified because the class's own moveTowards hides the scalar one.
    float len = Mathf::moveTowards(lc, lt, maxMagnitude);
    if (lc < 1e-6f || lt < 1e-6f) return moveTowards(current, target, maxMagnitude);
    float t = ang > 0.0f ? std::fmin(1.0f, maxRadians / ang) : 1.0f;
    // Both inputs are cut to unit length so that slerp settles the direction alone; len then sets
    // the length separately.
    Vector3 dir = slerp(current / lc, target / lt, t).normalized();
    return dir * len;
}

}  // namespace stin
