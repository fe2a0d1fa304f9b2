/*
 * Builds the transform, camera and projection matrices and applies them to points and directions.
 * Vectors are columns, so in a product the right-hand matrix acts first. The builders start from
 * the default identity and write just the cells that differ. A point typically passes through a
 * trs pose, then a view, then a projection, and multiplyPoint does the final divide by w.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace stin {

Matrix4x4 Matrix4x4::translate(const Vector3& t) {
    Matrix4x4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Expects a unit quaternion; it is not normalized here, so another length would bring in scaling
// and skew.
Matrix4x4 Matrix4x4::rotate(const Quaternion& q) {
    // The images of the three axes, from the unit quaternion's products.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::scale(const Vector3& s) {
    Matrix4x4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

// Equals translate * rotate * scale without the two products: a point is scaled first, then
// turned, then moved.
Matrix4x4 Matrix4x4::trs(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4x4 r = rotate(q);
    // Scaling whole columns stretches along the object's own axes, before the rotation. Scaling
    // rows would stretch along the world's axes.
    for (int i = 0; i < 3; ++i) {
        r.at(i, 0) *= s.x;
        r.at(i, 1) *= s.y;
        r.at(i, 2) *= s.z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::view(const Vector3& eye, const Quaternion& rotation) {
    // Quaternion::inverse just negates x, y and z, which is the inverse for unit length only,
    // hence the normalizing first.
    Quaternion inv = Quaternion::inverse(rotation.normalized());
    Matrix4x4 r = rotate(inv);
    // The eye must land on the origin, so its negated position is turned into camera axes. An
    // unrotated eye at (0, 0, -10) gives t = (0, 0, 10): the world origin lies 10 ahead.
    Vector3 t = inv * -eye;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// Needs a nonzero aspect, a field of view strictly between 0 and 180 degrees, and n and f positive
// and different.
Matrix4x4 Matrix4x4::perspective(float fovYDegrees, float aspect, float n, float f) {
    Matrix4x4 r;
    float c = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    r.at(0, 0) = c / aspect;
    r.at(1, 1) = c;
    // With n = 1 and f = 3 these two cells are 2 and -3. Depth 1 gives (2 - 3) / 1 = -1, depth 3
    // gives (6 - 3) / 3 = 1, and depth 2 already gives 0.5, so precision gathers near the camera.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2.0f * f * n / (f - n);
    // Puts the camera-space z into w, positive because forward is +z, so the later divide shrinks
    // distant things. The identity's 1 in the corner must be cleared or it would be added to w.
    r.at(3, 2) = 1.0f;
    r.at(3, 3) = 0.0f;
    return r;
}

// Each axis is scaled and shifted onto -1..1, and w stays 1. With l = 0 and rt = 10, x is
// multiplied by 0.2 and moved by -1, so 10 lands on 1. Opposite bounds must differ.
Matrix4x4 Matrix4x4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.at(0, 0) = 2.0f / (rt - l);
    r.at(1, 1) = 2.0f / (t - b);
    r.at(2, 2) = 2.0f / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Matrix4x4 Matrix4x4::affineProduct(const Matrix4x4& o) const {
    // Column by column: each is a sum of this matrix's columns, weighted by the other's column.
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        // The other matrix's bottom row is taken as 0 0 0 1 without being read, so a projection on
        // the right-hand side would give a wrong product.
        const float x = o.m[c * 4], y = o.m[c * 4 + 1], z = o.m[c * 4 + 2], w = c == 3 ? 1.0f : 0.0f;
        for (int row = 0; row < 4; ++row)
            r.m[c * 4 + row] = m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w;
    }
    return r;
}

void Matrix4x4::multiplyHomogeneous(const Vector3& p, float out[4]) const {
    for (int row = 0; row < 4; ++row) out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
}

Vector3 Matrix4x4::multiplyPoint(const Vector3& p) const {
    float h[4];
    multiplyHomogeneous(p, h);
    // A w of 0 has no finite image, so the point is then left undivided. A negative w, from a
    // point behind a perspective camera, is still divided and comes out mirrored.
    float w = h[3] != 0.0f ? 1.0f / h[3] : 1.0f;
    return {h[0] * w, h[1] * w, h[2] * w};
}

// Ignores the bottom row, which is right for poses; a perspective matrix needs multiplyPoint.
Vector3 Matrix4x4::multiplyPoint3x4(const Vector3& p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, so directions and offsets are turned and scaled but not
// moved.
Vector3 Matrix4x4::multiplyVector(const Vector3& v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transposed() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c) r.at(row, c) = at(c, row);
    return r;
}

// Cofactor expansion; a singular matrix gives the identity, which draws nothing strange.
Matrix4x4 Matrix4x4::inverse() const {
    const float* a = m;
    // Filled with the signed cofactors already transposed; dividing them by the determinant gives
    // the inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // The determinant reuses four finished cofactors, multiplied by the matching entries of the
    // first stored column.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute, and the determinant falls with the cube of a uniform scale: 0.001
    // gives about 1e-9 and is still inverted, while 1e-11 gives about 1e-33 and counts as
    // singular.
    if (std::fabs(det) < 1e-30f) return {};
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

}  // namespace stin
