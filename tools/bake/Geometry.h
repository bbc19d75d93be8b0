/*
 * Supplies the baker's vector, colour and rotation arithmetic as small value types, where
 * operators hand back new values and only += changes its object. The helpers build on one another:
 * Mix runs the scalar Lerp over the four channels, and SmoothStep rests on Clamp01. Lerp does not
 * limit t, so a t outside 0..1 overshoots.
 */
#pragma once
// Small vector and colour types of the baker. Coordinates are the game's: x right, y up, z forward.

#include <algorithm>
#include <cmath>

namespace Bake {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        const float l = Length();
        // A length near zero would blow up the division, so such a vector becomes straight up.
        return l > 1e-12f ? *this * (1.0f / l) : Vec3{0, 1, 0};
    }
};

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float SmoothStep(float a, float b, float v) {
    // Equal edges would divide by zero, so they act as a hard step. b may lie below a for a
    // falling ramp: a = 1, b = 0, v = 0.25 gives t = 0.75 and about 0.84.
    if (b == a)
        return v < a ? 0.0f : 1.0f;
    const float t = Clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    Color operator*(float s) const { return {r * s, g * s, b * s, a}; }
};

inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

constexpr float Pi = 3.14159265358979f;

// A rotation as a unit quaternion (x, y, z, w) in the game's frame.
struct Rotation {
    float x = 0, y = 0, z = 0, w = 1;
    // Turned by `degrees` about an axis.
    static Rotation About(Vec3 axis, float degrees) {
        const Vec3 a = axis.Normalized();
        // Half the angle in radians, as a quaternion needs: 90 degrees gives Pi / 4.
        const float h = degrees * Pi / 360.0f;
        const float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Holds for unit quaternions only. A quarter turn about y takes forward (0, 0, 1) to right (1,
    // 0, 0).
    Vec3 Apply(Vec3 v) const {
        const Vec3 q{x, y, z};
        const Vec3 t = Cross(q, v) * 2.0f;
        return v + t * w + Cross(q, t);
    }
};

}  // namespace Bake
