/*
 * Stateless number helpers: wrapping, clamping, rounding, and packing floats into bytes.
 * RoundToInt carries the rounding rule, and ToByte01 and RoundHundreds build on it, while
 * ToByteMinusPlus1 goes through TruncateToInt. Float input is tested for NaN and brought into
 * range before a cast to int, because in C++ casting a float outside the target range is
 * undefined.
 */
#include "game/core/MathExtentions.h"

#include "engine/platform/Log.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr int MinInt = std::numeric_limits<int>::min();
constexpr int MaxInt = std::numeric_limits<int>::max();

bool FitsInt(double v) {
    return v >= static_cast<double>(MinInt) && v <= static_cast<double>(MaxInt);
}

}  // namespace

int MathExtentions::Repeat(int value, int minValue, int maxValue) {
    if (minValue > maxValue) {
        Engine::Log::Error("Repeat: minValue {0} is above maxValue {1}", minValue, maxValue);
        return value;
    }
    // In 64 bits, so that the full int range (a span of 2^32) cannot overflow.
    const std::int64_t span = static_cast<std::int64_t>(maxValue) - minValue + 1;
    // In C++ the remainder takes the sign of the dividend, hence the correction below. Repeat(-1,
    // 0, 3) has span 4 and offset -1, which becomes 3.
    std::int64_t offset = (static_cast<std::int64_t>(value) - minValue) % span;
    if (offset < 0)
        offset += span;
    return static_cast<int>(minValue + offset);
}

float MathExtentions::Repeat(float value, float minValue, float maxValue) {
    // Negated so that a NaN bound also lands here; equal bounds would give a span of 0.
    if (!(minValue < maxValue)) {
        Engine::Log::Error("Repeat: minValue {0} is not below maxValue {1}", minValue, maxValue);
        return value;
    }
    if (!std::isfinite(value))
        return minValue;
    // The remainder is exact, so even huge values land inside; double keeps value - min finite.
    const double span = static_cast<double>(maxValue) - minValue;
    double offset = std::fmod(static_cast<double>(value) - minValue, span);
    if (offset < 0)
        offset += span;
    const float result = static_cast<float>(minValue + offset);
    // Rounding to float can land on the upper end, which wraps to the lower one.
    return result < maxValue ? result : minValue;
}

float MathExtentions::Abs(float value) {
    return std::fabs(value);
}

int MathExtentions::Abs(int value) {
    // Negation in unsigned arithmetic: the smallest int wraps to itself instead of overflowing.
    return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value;
}

float MathExtentions::Clamp(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// NaN fails both comparisons and comes back unchanged.
float MathExtentions::Clamp(float value, float minValue, float maxValue) {
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

int MathExtentions::Clamp(int value, int minValue, int maxValue) {
    if (value < minValue)
        return minValue;
    if (value > maxValue)
        return maxValue;
    return value;
}

// Unlike Clamp, fmin drops a NaN operand, so NaN gives 1 here.
float MathExtentions::AbsClamp(float value) {
    return std::fmin(std::fabs(value), 1.0f);
}

float MathExtentions::AbsClamp(float value, float minValue, float maxValue) {
    return Clamp(std::fabs(value), minValue, maxValue);
}

float MathExtentions::AbsClamp(int value, int minValue, int maxValue) {
    return static_cast<float>(Clamp(Abs(value), minValue, maxValue));
}

int MathExtentions::RoundToInt(float value) {
    if (std::isnan(value))
        return 0;
    // In double, adding 0.5 below keeps 0.49999997 under 1, so it rounds to 0; in float the sum
    // would already reach 1.
    const double x = value;
    double integral = 0;
    const double fraction = std::modf(x, &integral);
    double rounded = 0;
    if (x >= 0) {
        // An exact half goes to the even neighbour: 2.5 has integral 2 and becomes 2, 3.5 has
        // integral 3 and becomes 4.
        if (fraction == 0.5) {
            rounded = std::fmod(integral, 2.0) == 0 ? integral : integral + 1;
        } else {
            rounded = std::floor(x + 0.5);
        }
    } else {
        if (fraction == -0.5) {
            rounded = std::fmod(integral, 2.0) == 0 ? integral : integral - 1;
        } else {
            rounded = std::ceil(x - 0.5);
        }
    }
    return FitsInt(rounded) ? static_cast<int>(rounded) : MinInt;
}

std::uint8_t MathExtentions::ToByte01(float value) {
    // The clamp keeps the product within 0..255 (NaN passes it and rounds to 0).
    return static_cast<std::uint8_t>(RoundToInt(Clamp(value) * 255.0f));
}

float MathExtentions::ToFloat01(std::uint8_t value) {
    // The factor is a rounded 1/255, so 255 unpacks to 1 only approximately; ToByte01 still turns
    // it back into 255.
    return static_cast<float>(value) * 0.00392157f;
}

std::uint8_t MathExtentions::ToByteMinusPlus1(float value) {
    if (std::isnan(value))
        return 128;
    if (value < -1.0f)
        return 0;
    // 0.5 gives 192, and 1 gives 256, which the next line caps at 255.
    const int packed = TruncateToInt(std::fmin(value, 1.0f) * 128.0f + 128.0f);
    return static_cast<std::uint8_t>(packed > 255 ? 255 : packed);
}

// Inverse of ToByteMinusPlus1 up to its truncation: 0 gives -1, 128 gives 0, 255 gives 0.9921875.
float MathExtentions::ToFloatMinusPlus1(std::uint8_t value) {
    return static_cast<float>(static_cast<int>(value) - 128) * 0.0078125f;
}

int MathExtentions::TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated < static_cast<double>(MinInt))
        return MinInt;
    if (truncated > static_cast<double>(MaxInt))
        return MaxInt;
    return static_cast<int>(truncated);
}

int MathExtentions::RoundHundreds(float hundreds) {
    constexpr int MaxHundreds = MaxInt / 100;
    if (std::isnan(hundreds))
        return 0;
    // MaxHundreds is 21474836, which float holds exactly, so the largest result is 2147483600 and
    // the product below cannot overflow.
    if (hundreds >= static_cast<float>(MaxHundreds))
        return MaxHundreds * 100;
    if (hundreds <= -static_cast<float>(MaxHundreds))
        return -MaxHundreds * 100;
    return 100 * RoundToInt(hundreds);
}
