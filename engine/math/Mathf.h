#pragma once
// Scalar helpers in 32-bit floats.

#include <cstdint>

namespace Engine::Mathf {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The smallest positive 32-bit float (denormal).
inline constexpr float Epsilon = 1.401298464e-45f;

constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// t is clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float v);
// Moves toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);
// Shortest difference between two angles in degrees, -180..180.
float DeltaAngle(float current, float target);
// t - floor(t / length) * length, without a loop.
float Repeat(float t, float length);
float PingPong(float t, float length);
float SmoothStep(float from, float to, float t);
float Sign(float v);  // 1 for v >= 0, else -1
bool Approximately(float a, float b);
// Half to even, like money and colour bytes everywhere in the game; NaN gives 0 and +infinity INT32_MIN.
std::int32_t RoundToInt(float v);
// Float to int32 that never leaves the int range: NaN gives 0, out-of-range values saturate.
std::int32_t SaturatingToInt(double v);

}  // namespace Engine::Mathf
