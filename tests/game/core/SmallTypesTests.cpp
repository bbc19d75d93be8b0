/*
 * Tests small value types: the clock texts, a slider that draws a random value, a counter, and the
 * records used for storage. Most checks compare exact results, including what happens at the
 * limits, such as a clock that stops at 99:59:99 and a subtraction that stops at zero. The storage
 * records are checked through conversion to and from engine types and through their JSON names.
 */
#include "game/core/C.h"
#include "game/core/Counter.h"
#include "game/core/Layer.h"
#include "game/core/MinMaxSlider.h"
#include "game/core/SceneField.h"
#include "game/core/SerializableVector.h"

#include "engine/math/Random.h"
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Tarvik::C;

TEST(C, TimeTextsAndTheHeldClock) {
    EXPECT_EQ(C::TimeIntTexts[0], "00");
    EXPECT_EQ(C::TimeIntTexts[7], "07");
    EXPECT_EQ(C::TimeIntTexts[42], "42");
    EXPECT_EQ(C::TimeIntTexts[99], "99");

    // Hundredths are cut, so 83.456 reads 1:23:45. 6000 seconds would be minute 100, which has no
    // two-digit text, so the clock holds at 99:59:99. Negative times and NaN read as zero.
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float seconds;
        C::ClockIndexes clock;
    } cases[] = {
        {83.456f, {1, 23, 45}},     {0, {0, 0, 0}},
        {59.999f, {0, 59, 99}},     {5999.5f, {99, 59, 50}},  // the last two-digit minute still counts
        {6000, {99, 59, 99}},       {100000, {99, 59, 99}},
        {inf, {99, 59, 99}},        {-3, {0, 0, 0}},
        {std::nanf(""), {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const C::ClockIndexes clock = C::Clock(c.seconds);
        EXPECT_EQ(clock, c.clock) << c.seconds << " reads " << clock.Minutes << ":" << clock.Seconds << ":"
                                  << clock.Hundredths;
    }
    // 7200 seconds are 120 minutes, beyond the last text, so the texts hold as the indexes do.
    const C::ClockTexts held = C::ClockText(7200);
    EXPECT_EQ(
        std::string(held.Minutes) + ":" + std::string(held.Seconds) + ":" + std::string(held.Hundredths),
        "99:59:99");
}

TEST(MinMaxSlider, DrawsOncePerSliderAndBlendsItsRanges) {
    // A fixed seed makes the draws below the same on every run.
    Engine::Random::InitState(3);
    MinMaxSlider fixed({2, 2}, {0, 5});
    EXPECT_EQ(static_cast<float>(fixed), 2.0f);
    EXPECT_EQ(fixed.GetRandomValue(), 2.0f);

    MinMaxSlider wide({0, 1000}, {0, 1000});
    // The first conversion draws a value and keeps it for later conversions, while GetRandomValue
    // draws anew on each call.
    const float kept = wide;
    bool fresh = false;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(static_cast<float>(wide), kept);
        // One fresh draw could happen to equal the kept value, so a single difference in five is
        // enough.
        fresh |= wide.GetRandomValue() != kept;
    }
    EXPECT_TRUE(fresh);
    // A copy draws its own value.
    MinMaxSlider copy = wide;
    const auto draws = Engine::Random::Draws();
    (void)static_cast<float>(copy);
    // The original had already drawn, yet the copy needs one draw more, so the kept value does not
    // travel with it.
    EXPECT_EQ(Engine::Random::Draws(), draws + 1);

    const MinMaxSlider a({0, 10}, {0, 1});
    const MinMaxSlider b({10, 30}, {1, 3});
    // Both ranges blend end by end: values (0 + 10) / 2 = 5 and (10 + 30) / 2 = 20, limits 0.5 and
    // (1 + 3) / 2 = 2.
    const MinMaxSlider mid = MinMaxSlider::Lerp(a, b, 0.5f);
    EXPECT_EQ(mid.ValueRange, Engine::Vector2(5, 20));
    EXPECT_EQ(mid.LimitRange, Engine::Vector2(0.5f, 2));
    // Factors outside 0 to 1 are held at the nearer end.
    EXPECT_EQ(MinMaxSlider::Lerp(a, b, 1.5f).ValueRange, b.ValueRange);
    EXPECT_EQ(MinMaxSlider::Lerp(a, b, -1).LimitRange, a.LimitRange);

    MinMaxSlider stored;
    ASSERT_TRUE(Engine::Json::Read(R"({"ValueRange":[0.2,0.4],"LimitRange":[0,1]})", stored));
    EXPECT_EQ(stored.ValueRange, Engine::Vector2(0.2f, 0.4f));
}

TEST(Counter, NeverSubtractsBelowZero) {
    // The truth and falsity tests are separate operators; both are checked explicitly.
    const auto truth = [](const Counter& c) { return static_cast<bool>(c); };
    const auto falsity = [](const Counter& c) { return !c; };
    Counter c;
    EXPECT_TRUE(!truth(c) && falsity(c));
    --c;
    EXPECT_EQ(c.Value(), 0);
    ++c;
    EXPECT_TRUE(truth(c) && !falsity(c));
    // 3 - 5 stops at 0 and does not become -2.
    EXPECT_EQ((Counter() + 3 - 5).Value(), 0);
    // Addition has no such floor, so adding -5 to 2 gives -3.
    const Counter negative = Counter() + 2 + (-5);
    EXPECT_EQ(negative.Value(), -3);
    // Below zero both tests are false: one asks for more than zero, the other for exactly zero.
    // Neither may be replaced by the negation of the other.
    EXPECT_FALSE(truth(negative));
    EXPECT_FALSE(falsity(negative));
}

TEST(SerializableRecords, CopyTheEngineTypesExactly) {
    const Engine::Quaternion q = Engine::Quaternion::Euler(10, 250, -30);
    // The record converts back to the engine type implicitly, and no component may change on the
    // way.
    const Engine::Quaternion back = Tarvik::SerializableQuaternion(q);
    EXPECT_EQ(back, q);
    const Engine::Vector3 v = Tarvik::SerializableVector3(Engine::Vector3(1.5f, -2, 3));
    EXPECT_EQ(v, Engine::Vector3(1.5f, -2, 3));

    Tarvik::SerializableVector3 record(1, 2, 3);
    // The member names are part of the stored form, so renaming one changes what is written.
    EXPECT_EQ(Engine::Json::Write(record), R"({"X":1,"Y":2,"Z":3})");
    Tarvik::Layer layer;
    ASSERT_TRUE(Engine::Json::Read(R"({"value":9})", layer));
    EXPECT_EQ(static_cast<int>(layer), 9);
    Tarvik::SceneField scene;
    ASSERT_TRUE(Engine::Json::Read(R"({"SceneName":"Airfield"})", scene));
    EXPECT_EQ(static_cast<const std::string&>(scene), "Airfield");
}

}  // namespace
