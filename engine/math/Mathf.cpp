/*
 * Scalar helpers for blending, stepping, wrapping and rounding. The angle functions all rest on
 * DeltaAngle, which uses Repeat to find the shorter way round.
 */
#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace Engine::Mathf {

float InverseLerp(float a, float b, float v) {
    if (a == b)
        return 0;
    return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float Repeat(float t, float length) {
    // floor makes negative input wrap upwards: Repeat(-30, 360) is 330. The clamp catches rounding
    // past either end.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2);
    // With length 3, t = 5 folds back to 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the raw difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // Aims at current + delta, not target, so 350 towards 10 by 5 gives 355 instead of going the
    // long way.
    return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}

bool Approximately(float a, float b) {
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The tolerance is relative; the tiny floor lets two zeros pass the strict comparison.
    return std::fabs(b - a) < std::fmax(1e-6f * scale, Epsilon * 8);
}

std::int32_t RoundToInt(float v) {
    if (std::isnan(v))
        return 0;
    // nearbyint rounds half to even in the default rounding mode. Values outside the int range (infinity
    // included) give INT32_MIN, the "integer indefinite" that stored results were produced with.
    const double r = std::nearbyint(static_cast<double>(v));
    if (r >= 2147483648.0 || r < -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int32_t SaturatingToInt(double v) {
    if (std::isnan(v))
        return 0;
    // The limits are tested before the cast because converting an out-of-range double is
    // undefined. In range, the cast drops the fraction: -2.7 gives -2.
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

}  // namespace Engine::Mathf
