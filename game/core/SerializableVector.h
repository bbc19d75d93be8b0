/*
 * Holds vector and quaternion components as floats that convert implicitly to and from the engine
 * types, and hands them to a visitor under fixed names.
 */
#pragma once
// Positions and rotations as plain records, for the replay's stored form.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace Tarvik {

struct SerializableVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    constexpr SerializableVector3() = default;
    constexpr SerializableVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    constexpr SerializableVector3(Engine::Vector3 v) : X(v.x), Y(v.y), Z(v.z) {}
    constexpr operator Engine::Vector3() const { return {X, Y, Z}; }
    constexpr bool operator==(const SerializableVector3&) const = default;

    // The visitor gets the members themselves, not copies, so it can read or fill them; renaming a
    // key changes the stored form.
    template <class F>
    void Fields(F& f) {
        f("X", X);
        f("Y", Y);
        f("Z", Z);
    }
};

// The default is all zeros, not the identity rotation, which has W = 1; conversions copy the
// components without normalising them.
struct SerializableQuaternion {
    float X = 0;
    float Y = 0;
    float Z = 0;
    float W = 0;

    constexpr SerializableQuaternion() = default;
    constexpr SerializableQuaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}
    constexpr SerializableQuaternion(Engine::Quaternion q) : X(q.x), Y(q.y), Z(q.z), W(q.w) {}
    constexpr operator Engine::Quaternion() const { return {X, Y, Z, W}; }
    constexpr bool operator==(const SerializableQuaternion&) const = default;

    template <class F>
    void Fields(F& f) {
        f("X", X);
        f("Y", Y);
        f("Z", Z);
        f("W", W);
    }
};

}  // namespace Tarvik
