#pragma once
// Numeric helpers used all over the game: wrap-around, clamping, the one rounding rule (half to even) and
// byte packing of unit floats. Every float-to-int step here is defined for NaN and infinities.

#include <cstdint>

class MathExtentions {
public:
    // Wraps into [minValue, maxValue], both ends included. Needs minValue <= maxValue.
    static int Repeat(int value, int minValue, int maxValue);
    // Wraps into [minValue, maxValue). Needs minValue < maxValue; NaN or an infinity gives minValue.
    static float Repeat(float value, float minValue, float maxValue);

    static float Abs(float value);
    // The smallest int stays itself (there is no positive counterpart).
    static int Abs(int value);

    static float Clamp(float value);  // to [0, 1]
    // The min test comes first: with minValue > maxValue every value gives minValue.
    static float Clamp(float value, float minValue, float maxValue);
    static int Clamp(int value, int minValue, int maxValue);
    static float AbsClamp(float value);  // min(|value|, 1)
    // value / divisor, but 0 for a divisor of 0: for quotients of content values that may be left at 0.
    static float SafeDiv(float value, float divisor) { return divisor != 0 ? value / divisor : 0.0f; }
    static float AbsClamp(float value, float minValue, float maxValue);
    static float AbsClamp(int value, int minValue, int maxValue);

    // Half to even: 0.5 -> 0, 1.5 -> 2, -2.5 -> -2. NaN gives 0; infinities and values beyond the int
    // range give the smallest int.
    static int RoundToInt(float value);
    static int ToInt(float value) { return RoundToInt(value); }

    // [0, 1] -> 0..255, rounded half to even; NaN gives 0.
    static std::uint8_t ToByte01(float value);
    static float ToFloat01(std::uint8_t value);
    // [-1, 1] -> 0..255 (0 is 128), truncated; NaN reads as 0 (128).
    static std::uint8_t ToByteMinusPlus1(float value);
    static float ToFloatMinusPlus1(std::uint8_t value);

    // Float to int, truncated toward zero, saturating at the int range; NaN gives 0.
    static int TruncateToInt(float value);
    // 100 x RoundToInt(hundreds): money in whole hundreds. Beyond the int range it saturates at the largest
    // whole hundreds instead of overflowing; NaN gives 0.
    static int RoundHundreds(float hundreds);
};
