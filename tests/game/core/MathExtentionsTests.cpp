/*
 * Holds the number and time-text helpers to exact results through tables of inputs and expected
 * outputs. Each loop streams its input into the failure message, so a broken row can be told from
 * its neighbours. The rows cover ties, NaN, infinities and the ends of the int range, so a changed
 * rounding rule or scale factor shows up here.
 */
#include "game/core/MathExtentions.h"
#include "game/core/OtherExtentions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
const float NaN = std::nanf("");
constexpr int MinInt = std::numeric_limits<int>::min();
constexpr int MaxInt = std::numeric_limits<int>::max();

// Ties go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2. Values outside int,
// such as 3e9 against a maximum of 2147483647, give MinInt, but NaN gives 0.
TEST(MathExtentions, RoundToIntIsHalfToEvenAndDefinedEverywhere) {
    const struct {
        float in;
        int out;
    } cases[] = {
        {0.5f, 0},      {1.5f, 2},       {2.5f, 2},
        {3.5f, 4},      {-0.5f, 0},      {-1.5f, -2},
        {-2.5f, -2},    {2.4999f, 2},    {2.5001f, 3},
        {0.0f, 0},      {-0.0f, 0},      {7.0f, 7},
        {NaN, 0},       {Inf, MinInt},   {-Inf, MinInt},
        {3e9f, MinInt}, {-3e9f, MinInt}, {16777216.0f, 16777216},  // large floats are whole already
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathExtentions::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(MathExtentions::ToInt(c.in), c.out) << c.in;
    }
}

TEST(MathExtentions, RepeatWrapsWithoutLooping) {
    // Both ends belong to an int range, so 0..4 spans five values: 11 - 2 * 5 = 1 and -6 + 2 * 5 =
    // 4.
    const struct {
        int value, min, max, out;
    } ints[] = {
        {-1, 0, 4, 4},
        {5, 0, 4, 0},
        {11, 0, 4, 1},
        {3, 0, 4, 3},
        {-6, 0, 4, 4},
        {7, 7, 7, 7},
        {MinInt, 0, 4, 2},                 // 2^31 = 429496729 * 5 + 3 below zero
        {MaxInt, MinInt, MaxInt, MaxInt},  // a span of 2^32 does not overflow
        {MinInt, -3, -1, -2},
    };
    for (const auto& c : ints) {
        EXPECT_EQ(MathExtentions::Repeat(c.value, c.min, c.max), c.out)
            << c.value << " in " << c.min << ".." << c.max;
    }

    // For floats the maximum is excluded, so 360 becomes 0. The tiny -1e-10 must also give 0,
    // because adding 360 to it rounds to 360 itself.
    const struct {
        float value, min, max, out;
    } floats[] = {
        {-0.5f, 0, 360, 359.5f}, {360, 0, 360, 0},   {720.25f, 0, 360, 0.25f}, {-1e-10f, 0, 360, 0},
        {5, 10, 20, 15},         {1e30f, 0, 360, 0}, {Inf, 0, 360, 0},         {NaN, -180, 180, -180},
    };
    for (const auto& c : floats) {
        const float r = MathExtentions::Repeat(c.value, c.min, c.max);
        EXPECT_GE(r, c.min) << c.value;
        EXPECT_LT(r, c.max) << c.value;
        // Neighbouring floats near 1e30 lie far more than 360 apart, so just the range is checked
        // there.
        if (c.value != 1e30f) {
            EXPECT_FLOAT_EQ(r, c.out) << c.value;
        }
    }
}

TEST(MathExtentions, ClampTestsTheMinimumFirst) {
    EXPECT_EQ(MathExtentions::Clamp(3.0f, 5.0f, 2.0f), 5.0f);
    EXPECT_EQ(MathExtentions::Clamp(3, 5, 2), 5);
    EXPECT_EQ(MathExtentions::Clamp(1.5f), 1.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-0.25f), 0.25f);
    EXPECT_EQ(MathExtentions::AbsClamp(-7.0f), 1.0f);
    EXPECT_EQ(MathExtentions::AbsClamp(-7, 0, 5), 5.0f);
    // The magnitude 2^31 does not fit in an int, so MinInt comes back unchanged.
    EXPECT_EQ(MathExtentions::Abs(MinInt), MinInt);
    EXPECT_EQ(MathExtentions::Abs(-3), 3);
}

TEST(MathExtentions, BytePackingOfUnitFloats) {
    const struct {
        float in;
        int out;
    } unit[] = {{0.5f, 128}, {1.2f, 255}, {-3, 0}, {1, 255}, {0, 0}, {NaN, 0}, {Inf, 255}, {-Inf, 0}};
    for (const auto& c : unit)
        EXPECT_EQ(MathExtentions::ToByte01(c.in), c.out) << c.in;
    EXPECT_EQ(MathExtentions::ToFloat01(255), 1.0000002f);

    // Zero sits at 128 with 128 steps per unit: 0.5 gives 128 + 64 = 192, and 1 would give 256,
    // which is held at 255. Reading 255 back therefore yields 127 / 128 = 0.9921875, not 1.
    const struct {
        float in;
        int out;
    } signedUnit[] = {{-1, 0}, {0, 128},   {0.5f, 192}, {1, 255},  {5, 255},
                      {-7, 0}, {NaN, 128}, {Inf, 255},  {-Inf, 0}, {-0.999f, 0}};
    for (const auto& c : signedUnit)
        EXPECT_EQ(MathExtentions::ToByteMinusPlus1(c.in), c.out) << c.in;
    EXPECT_EQ(MathExtentions::ToFloatMinusPlus1(0), -1.0f);
    EXPECT_EQ(MathExtentions::ToFloatMinusPlus1(128), 0.0f);
    EXPECT_EQ(MathExtentions::ToFloatMinusPlus1(255), 0.9921875f);
}

TEST(OtherExtentions, TimeTexts) {
    const struct {
        float in;
        const char* out;
    } floats[] = {
        {75.456f, "01:15:45"}, {3725.5f, "62:05:50"},  {59.999f, "00:59:99"}, {-75.456f, "01:15:45"},
        {0, "00:00:00"},       {6000.5f, "100:00:50"}, {NaN, "00:00:00"},
    };
    // Hundredths are cut, not rounded, so 75.456 ends in 45. The sign is dropped, and minutes may
    // grow past two digits.
    for (const auto& c : floats)
        EXPECT_EQ(OtherExtentions::ToStringTime(c.in), c.out) << c.in;
    // Infinity saturates instead of being undefined.
    EXPECT_FALSE(OtherExtentions::ToStringTime(Inf).empty());

    EXPECT_EQ(OtherExtentions::ToStringTime(125), "02:05:00");
    EXPECT_EQ(OtherExtentions::ToStringTime(-125), "02:05:00");
    // 2^31 seconds are 35791394 minutes and 8 seconds.
    EXPECT_EQ(OtherExtentions::ToStringTime(MinInt), "35791394:08:00");

    // The formatted variant keeps the sign and gives thousandths.
    EXPECT_EQ(OtherExtentions::ToStringTime(75.456f, "{0}:{1:02}.{2:03}"), "1:15.456");
    EXPECT_EQ(OtherExtentions::ToStringTime(-75.5f, "{0} {1} {2}"), "-1 -15 -500");
}

}  // namespace
