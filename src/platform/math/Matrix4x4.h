#pragma once
// A 4×4 matrix for points in the engine's left-handed frame, stored column by column (as GL reads it).
#include "platform/math/Quaternion.h"

namespace stin {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 translate(const Vector3& t);
    static Matrix4x4 rotate(const Quaternion& q);
    static Matrix4x4 scale(const Vector3& s);
    static Matrix4x4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
    // The view of an eye at `eye` with orientation `rotation`: camera space has +z forward, +y up.
    static Matrix4x4 view(const Vector3& eye, const Quaternion& rotation);
    // Camera space (+z forward) to GL clip space; depth maps near..far to -1..1.
    static Matrix4x4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    // The same for two matrices whose bottom rows are 0 0 0 1 (poses: no projection), at less cost.
    Matrix4x4 affineProduct(const Matrix4x4& o) const;
    Vector3 multiplyPoint(const Vector3& p) const;   // with the perspective divide
    Vector3 multiplyPoint3x4(const Vector3& p) const;  // affine part only
    Vector3 multiplyVector(const Vector3& v) const;
    // x, y, z and w of the product with (p, 1), before any divide.
    void multiplyHomogeneous(const Vector3& p, float out[4]) const;
    Matrix4x4 inverse() const;
    Matrix4x4 transposed() const;
};

}  // namespace stin
