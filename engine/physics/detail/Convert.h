/*
 * Carries vectors, quaternions and poses between the engine's and the library's types component by
 * component, and gives poses composition and an inverse.
 */
#pragma once
// Conversions between the engine's math types and the physics library's. The frame goes in unchanged.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace Engine::Detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// A position and rotation.
struct Pose {
    Vector3 position;
    Quaternion rotation;
    bool operator==(const Pose&) const = default;

    Vector3 operator*(Vector3 local) const { return position + rotation * local; }
    // Applies `local` first and this pose second, so (a * b) * v equals a * (b * v).
    Pose operator*(const Pose& local) const { return {*this * local.position, rotation * local.rotation}; }
    Pose Inverse() const {
        const Quaternion inverse = Quaternion::Inverse(rotation);
        // Position (1, 0, 0) without rotation inverts to (-1, 0, 0).
        return {inverse * -position, inverse};
    }
};

inline btTransform ToBt(const Pose& pose) {
    return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline Pose FromBt(const btTransform& t) {
    // The library holds the rotation as a matrix, so a quaternion may come back negated, which is
    // the same rotation.
    return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace Engine::Detail
