/*
 * Checks curves, colors and random numbers against values worked out by hand or pinned. The curve
 * and color tests build their own values, while the random tests share one static generator, so
 * they seed it before relying on a sequence. Ranges and noise are sampled many times to check that
 * their limits hold.
 */
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

using namespace Engine;

TEST(AnimationCurve, HermiteBetweenKeysClampedAtTheEnds) {
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3), 0.0f);

    // Flat tangents: the smoothstep shape; sloped tangents bend the middle.
    AnimationCurve flat({Keyframe{0, 0}, Keyframe{2, 10}});
    EXPECT_FLOAT_EQ(flat.Evaluate(1), 5.0f);
    // Time 0.5 of 2 gives s = 0.25, so the squares and cubes are 0.0625 and 0.015625, and the
    // result is 10 * 0.15625 = 1.5625.
    EXPECT_FLOAT_EQ(flat.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(flat.Evaluate(-5), 0.0f);
    EXPECT_FLOAT_EQ(flat.Evaluate(50), 10.0f);

    // The fields are time, value, incoming and outgoing tangent, so the curve leaves the first key
    // with slope 4.
    AnimationCurve sloped({Keyframe{0, 0, 0, 4}, Keyframe{1, 1, 0, 0}});
    // h(s) = (s^3 - 2s^2 + s) * 4 + (-2s^3 + 3s^2) at s = 0.5
    EXPECT_FLOAT_EQ(sloped.Evaluate(0.5f), 0.125f * 4 + 0.5f);

    const auto linear = AnimationCurve::Linear({{0, 0}, {1000, 150}, {4000, 600}, {7000, 300}});
    EXPECT_FLOAT_EQ(linear.Evaluate(500), 75.0f);
    // 2500 lies halfway between 1000 and 4000, so the value is 150 + 450 / 2 = 375.
    EXPECT_FLOAT_EQ(linear.Evaluate(2500), 375.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(5500), 450.0f);

    // An infinite outgoing tangent marks a step: the first value holds until the next key instead
    // of being blended, which would give no finite result.
    AnimationCurve step({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{1, 2}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(3).Evaluate(-100), 3.0f);
}

TEST(AnimationCurve, AddKeySortsAndRefusesADuplicateTime) {
    AnimationCurve c;
    EXPECT_EQ(c.AddKey(5, 50), 0);
    // AddKey returns the index after sorting, so the earlier time goes to the front and moves the
    // key at 5 to index 1.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(3, 30), 1);
    // The refused key changes nothing: the value at time 3 stays 30.
    EXPECT_EQ(c.AddKey(3, 99), -1);
    ASSERT_EQ(c.Length(), 3);
    EXPECT_EQ(c[1].value, 30);
    EXPECT_EQ(c.Keys().back().time, 5);
    c.RemoveKey(0);
    c.RemoveKey(7);  // logged, nothing removed
    EXPECT_EQ(c.Length(), 2);
    AnimationCurve unsorted({Keyframe{2, 2}, Keyframe{1, 1}, Keyframe{2, 3}});
    ASSERT_EQ(unsorted.Length(), 2);
    // The constructor sorts as well, and of two keys at time 2 the one given first is kept.
    EXPECT_EQ(unsorted[1].value, 2.0f);
}

TEST(Color, HsvConversionAcceptsAHairAboveOne) {
    // Rounding can push an input slightly over 1. It is treated as 1, and a hue of 1 is red again,
    // like 0.
    const Color red = Color::HSVToRGB(1.0000002f, 1.0000002f, 1.0000002f);
    EXPECT_EQ(red, Color(1, 0, 0, 1));
    EXPECT_EQ(Color::HSVToRGB(0, 0, 0.5f), Color(0.5f, 0.5f, 0.5f));
    const Color c = Color::HSVToRGB(1.0f / 3.0f, 0.5f, 0.8f);
    // The largest channel is the value, 0.8, and the smallest is 0.8 * (1 - 0.5) = 0.4. A hue of
    // one third is green.
    EXPECT_NEAR(c.r, 0.4f, 1e-6f);
    EXPECT_NEAR(c.g, 0.8f, 1e-6f);
    EXPECT_NEAR(c.b, 0.4f, 1e-6f);
    float h;
    float s;
    float v;
    Color::RGBToHSV(Color(0.2f, 0.4f, 0.8f), h, s, v);
    const Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, 0.2f, 1e-6f);
    EXPECT_NEAR(back.g, 0.4f, 1e-6f);
    EXPECT_NEAR(back.b, 0.8f, 1e-6f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2), Color::White());
}

TEST(Random, SeededSequenceIsFixedAndRangesKeepTheirEnds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 5; i++)
        first.push_back(Random::Range(0, 1000));
    // Each call uses exactly one draw, and InitState sets the count back to zero.
    EXPECT_EQ(Random::Draws(), 5u);
    Random::InitState(42);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
    EXPECT_EQ(Random::Draws(), 5u);
    // Pinned: these numbers must never change between machines or releases (the same seed gives the same
    // race).
    EXPECT_EQ(first, (std::vector<int>{926, 209, 435, 755, 957}));

    std::set<int> ints;
    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 20000; i++) {
        const int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        // The upper end is excluded for integers but included for floats, as the float checks
        // below show.
        ASSERT_LT(n, 3);
        ints.insert(n);
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // All five integers, -2 to 2, turned up.
    EXPECT_EQ(ints.size(), 5u);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(7, 3), 7);
    // The width of this range does not fit in an int, so the computation must not overflow.
    EXPECT_EQ(Random::Range(INT32_MIN, INT32_MAX) < INT32_MAX, true);
    // Both float ends are reachable: 2^24 - 1 steps, so a few million draws see them.
    for (int i = 0; i < 40000000 && !(sawLow && sawHigh); i++) {
        // The sequence still runs from seed 42, so both ends are found, or missed, identically on
        // every run.
        const float v = Random::Value();
        sawLow = sawLow || v == 0.0f;
        sawHigh = sawHigh || v == 1.0f;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
}

TEST(Random, PerlinNoiseIsSmoothInZeroToOneAndRepeatable) {
    float lo = 1;
    float hi = 0;
    for (int i = 0; i < 2000; i++) {
        // x starts at -50 and crosses zero, so negative coordinates are covered too.
        const float x = i * 0.137f - 50;
        const float y = i * 0.071f + 3;
        const float n = PerlinNoise(x, y);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        EXPECT_NEAR(PerlinNoise(x + 0.001f, y), n, 0.01f);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
    }
    EXPECT_LT(lo, 0.3f);
    EXPECT_GT(hi, 0.7f);
    // Raw noise is zero at whole coordinates, and mapping it to 0..1 turns that into 0.5.
    EXPECT_FLOAT_EQ(PerlinNoise(3, 4), 0.5f);  // zero on the lattice
    EXPECT_EQ(PerlinNoise(1.25f, 7.5f), PerlinNoise(1.25f, 7.5f));
    // Such coordinates are far beyond any integer type's range. A NaN result would fail this
    // comparison.
    EXPECT_GE(PerlinNoise(1e30f, -1e30f), 0.0f);
}
