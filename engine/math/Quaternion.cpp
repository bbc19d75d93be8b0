/*
 * Builds, blends and takes apart rotations stored as quaternions. Directions become rotations
 * through a basis matrix or a cross product, and EulerAngles goes back through a matrix. Slerp and
 * RotateTowards share one unclamped blend and differ in how they choose t. Since q and -q are the
 * same rotation, the blend and Angle both discard the sign of the dot product. Degenerate input,
 * such as a zero axis or direction, mostly ends in the identity.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

struct Matrix3 {
    float m[3][3];
};

// Expects a unit quaternion. The columns are the images of the x, y and z axes.
Matrix3 ToMatrix(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
             {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
             {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}}};
}

// The rotation whose columns are the images of x, y and z.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // In each branch s is four times the component set to 0.25 * s. Choosing a branch by the trace
    // or largest diagonal entry keeps that divisor away from zero. The identity has trace 3, so s
    // = 4 and w = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float WrapDegrees(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below. A tiny negative can round up to
    // 360, which the second test turns into 0.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    if (d >= 360.0f)
        d -= 360.0f;
    return d;
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Quaternion::Dot(a, b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (cosine < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa;
    float wb;
    if (cosine > 0.9995f) {
        // Nearly the same rotation: a normalised linear blend is exact enough and avoids dividing by ~0.
        wa = 1 - t;
        wb = t;
    } else {
        const float angle = std::acos(cosine);
        const float sine = std::sin(angle);
        wa = std::sin((1 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w)
        .Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float pitch, float yaw, float roll) {
    const float hx = pitch * Mathf::Deg2Rad * 0.5f;
    const float hy = yaw * Mathf::Deg2Rad * 0.5f;
    const float hz = roll * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
    const Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
    const Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
    return qy * qx * qz;  // roll first, then pitch, then yaw
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.Normalized();
    if (n == Vector3::Zero())
        return Identity();
    // A quaternion holds half the angle: 180 degrees about y gives roughly (0, 1, 0, 0).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero())
        return Identity();
    // With forward +z and up +y this is +x. The order of the operands sets the handedness.
    Vector3 right = Vector3::Cross(up, f).Normalized();
    if (right == Vector3::Zero())
        return FromToRotation(Vector3::Forward(), f);  // up along forward
    const Vector3 trueUp = Vector3::Cross(f, right);
    return FromBasis(right, trueUp, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero())
        return Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f)
        return Identity();
    // Here the cross product and 1 + d both approach zero, so the general formula below has no
    // axis to work with.
    if (d <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis at right angles to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        // `from` lies along x, so its cross product with Right vanishes and Up is used instead.
        // AngleAxis normalises the axis.
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which is the half-angle quaternion times
    // a common factor. For 90 degrees both are 1, and normalising gives 0.707 each.
    return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (n < 1e-12f)
        return Identity();
    // Dividing by the squared length makes this the inverse for quaternions that are not unit
    // length too.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0)
        return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; the min stops the turn at `to`.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Rounding can push the dot product past 1, where acos gives NaN. Rotations closer than about
    // 0.16 degrees count as equal, so RotateTowards then returns `to` directly.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    const Matrix3 r = ToMatrix(Normalized());
    // The rotation is Ry * Rx * Rz, so row 1 column 2 is -sin(pitch).
    const float sinPitch = std::clamp(-r.m[1][2], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::fabs(sinPitch) < 0.99999f) {
        // Both arguments carry the same factor cos(pitch), which cancels in atan2. Near a pitch of
        // 90 degrees it vanishes, hence the other branch.
        yaw = std::atan2(r.m[0][2], r.m[2][2]);
        roll = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw turn about the same axis; put it all in yaw.
        yaw = std::atan2(-r.m[2][0], r.m[0][0]);
        roll = 0;
    }
    // asin gives a pitch of -90..90, so after wrapping a pitch of -30 reads as 330.
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg),
            WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const {
    const float n = std::sqrt(Dot(*this, *this));
    if (n < 1e-12f)
        return Identity();
    return {x / n, y / n, z / n, w / n};
}

}  // namespace Engine
