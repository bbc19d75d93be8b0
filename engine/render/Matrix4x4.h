#pragma once
// 4x4 float matrices for poses and projections, stored column by column (element (row r, column c) at
// m[c * 4 + r]). Points are column vectors: M * p.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <array>

namespace Engine {

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float operator()(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    bool operator==(const Matrix4x4&) const = default;

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // The world-to-camera matrix of a camera at `position` with `rotation`: the camera looks along its +z,
    // as every object does in this frame.
    static Matrix4x4 LookFrom(Vector3 position, Quaternion rotation);
    // Camera space (x right, y up, z forward) to clip space with depth -1 at `near` and 1 at `far`. Keeping
    // x and y as they are and dividing by +z is the one place where the left-handed frame meets the
    // drawing interface.
    static Matrix4x4 Perspective(float verticalFovDegrees, float aspect, float near, float far);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float near, float far);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Transforms a point, with the perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Transforms a point by the affine part only (no divide).
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;

    Matrix4x4 Transposed() const;
    // The inverse; identity when the matrix is singular.
    Matrix4x4 Inverse() const;
    Vector3 Position() const { return {m[12], m[13], m[14]}; }
};

}  // namespace Engine
