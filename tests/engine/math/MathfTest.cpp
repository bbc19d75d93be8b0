/*
 * Pins Mathf's results at the edges where float helpers tend to differ: ties, NaN, infinities,
 * out-of-range values, wrap points and empty ranges. The tests share no state and can run in any
 * order.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Engine;

TEST(Mathf, RoundToIntIsHalfToEvenWithFixedAnswersForNanAndInfinity) {
    const float inf = std::numeric_limits<float>::infinity();
    // Ties go to the even neighbour, so 2.5 gives 2. 0.49999997f catches rounding by floor(x +
    // 0.5), as that float sum is already 1. Too large a positive input gives INT32_MIN, not
    // INT32_MAX.
    const struct {
        float in;
        std::int32_t out;
    } cases[] = {{0.5f, 0},         {1.5f, 2},
                 {2.5f, 2},         {-0.5f, 0},
                 {-1.5f, -2},       {-2.5f, -2},
                 {0.49999997f, 0},  {2.6f, 3},
                 {-2.6f, -3},       {std::nanf(""), 0},
                 {inf, INT32_MIN},  {-inf, INT32_MIN},
                 {3e9f, INT32_MIN}, {-2147483648.0f, INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;

    // Unlike RoundToInt, this clamps to the nearer end of the range and drops the fraction towards
    // zero.
    EXPECT_EQ(Mathf::SaturatingToInt(std::nan("")), 0);
    EXPECT_EQ(Mathf::SaturatingToInt(1e300), INT32_MAX);
    EXPECT_EQ(Mathf::SaturatingToInt(-1e300), INT32_MIN);
    EXPECT_EQ(Mathf::SaturatingToInt(-7.9), -7);
}

TEST(Mathf, AnglesAndRepeatWrapWithoutLoops) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0.0f);
    // A negative input wraps up into the range, where fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(1e9f + 0.5f, 1.0f), std::fmod(1e9f + 0.5f, 1.0f));  // huge input, no loop
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // The result is not wrapped: 350 plus half of the 20 degree shortest turn is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 5.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -2.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends give 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(Mathf, FloatComparisonsStayInThirtyTwoBits) {
    // 21/30 in floats is just above 0.7f but below the double 0.7: code compares with 0.7f.
    const float ratio = 21.0f / 30.0f;
    EXPECT_TRUE(ratio >= 0.7f);
    // Widening to double is exact, so the float's rounding error remains and decides the
    // comparison.
    EXPECT_FALSE(static_cast<double>(ratio) >= 0.7);
}
