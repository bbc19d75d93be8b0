/*
 * Checks how two configuration records, a minimum and a maximum, blend into one at a fraction
 * between 0 and 1. Plain numbers are mixed in proportion, but counts, switches, gear ratios and
 * curves each have a rule of their own, and the cases sit on both sides of the points where those
 * rules change. Records are built in memory and passed to Lerp, or to a part description that
 * reads its own pair, so no settings are loaded here. Fractions outside the range are tried as
 * well and have to act like the nearer end.
 */
#include "engine/platform/Log.h"
#include "game/Balance/CarControllerConfigs.h"
#include "game/Balance/TechnicalParts.h"
#include "game/Balance/WheelConfigs.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

using Configs = CarControllerConfigs;

// The count is five times the fraction, rounded with halves going to the even number: 0.3 gives
// 1.5 and so 2, 0.5 gives 2.5 and also 2, 0.7 gives 3.5 and so 4.
TEST(InterpolationTest, BoostChargesComeFromTheFractionAloneRoundedHalfToEven) {
    Configs::BoostConfig a{3, 2, 1.3f};
    Configs::BoostConfig b{1, 4, 1.8f};  // the records' own counts are not used
    const std::pair<float, int> cases[] = {{0, 0},    {0.1f, 0}, {0.3f, 2},  {0.5f, 2},
                                           {0.7f, 4}, {1, 5},    {-0.01f, 0}};
    for (auto [t, count] : cases) {
        EXPECT_EQ(Configs::BoostConfig::Lerp(a, b, t).BoostCount, count) << "t = " << t;
    }
    const auto half = Configs::BoostConfig::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.BoostDuration, 3);
    EXPECT_FLOAT_EQ(half.BoostMultiplierPower, 1.55f);
    // Both records have charges, yet at 0.1 the count is 0.5 rounded to 0, and a boost without
    // charges counts as switched off.
    EXPECT_FALSE(Configs::BoostConfig::Lerp(a, b, 0.1f).EnableBoost());
}

TEST(InterpolationTest, TurboAndSteerLimitSwitchAtTheirThresholds) {
    Configs::TurboConfig noTurbo;
    Configs::TurboConfig turbo{true, 1, 2, 100};
    // Turbo is a switch and cannot be half on. It turns on somewhere above 0.01 and by 0.02 at the
    // latest, so nearly the whole range has it once the maximum does.
    EXPECT_FALSE(Configs::TurboConfig::Lerp(noTurbo, turbo, 0.01f).EnableTurbo);
    EXPECT_TRUE(Configs::TurboConfig::Lerp(noTurbo, turbo, 0.02f).EnableTurbo);

    Configs::SteerConfig limited;
    limited.EnableSteerLimit = true;
    Configs::SteerConfig free;
    // Below 0.3 the first record alone decides and above 0.6 the second alone. Both borders belong
    // to the middle range, which is why 0.3 and 0.6 are tested exactly.
    const std::pair<float, bool> cases[] = {
        {0, true}, {0.29f, true}, {0.3f, true}, {0.6f, true}, {0.61f, false}};
    for (auto [t, expected] : cases) {
        EXPECT_EQ(Configs::SteerConfig::Lerp(limited, free, t).EnableSteerLimit, expected) << "t = " << t;
    }
    // Between 0.3 and 0.6 either record's limit holds, also when only the maximum has one.
    EXPECT_FALSE(Configs::SteerConfig::Lerp(free, limited, 0.29f).EnableSteerLimit);
    EXPECT_TRUE(Configs::SteerConfig::Lerp(free, limited, 0.45f).EnableSteerLimit);
}

// The blended count plus 0.5 is rounded with halves to even. From 4 to 6 at 0.25 that is 5 + 0.5,
// which goes to 6 in the middle case of 0.5 only as 5.5; at 0.25 it is 4.5 + 0.5 = 5. From 5 at 0
// it is 5.5, so 6.
TEST(InterpolationTest, GearCountAddsAHalfBeforeRounding) {
    struct Case {
        int a, b;
        float t;
        int expected;
    };
    const Case cases[] = {{4, 6, 0, 4}, {4, 6, 0.25f, 5}, {4, 6, 0.5f, 6},
                          {4, 6, 1, 6}, {5, 7, 0, 6},     {6, 4, 1, 4}};
    for (const Case& c : cases) {
        Configs::GearboxConfig a;
        Configs::GearboxConfig b;
        a.GearsCount = c.a;
        b.GearsCount = c.b;
        // Seven ratios are more than any count expected here, so the cut to the array length
        // cannot hide a wrong count.
        a.GearsRatio.assign(7, 1.0f);
        b.GearsRatio.assign(7, 1.0f);
        EXPECT_EQ(Configs::GearboxConfig::Lerp(a, b, c.t).GearsCount, c.expected)
            << c.a << " to " << c.b << " at " << c.t;
    }
}

TEST(InterpolationTest, GearRatiosNeverReadPastTheShorterArray) {
    // A four-speed minimum beside a six-speed maximum: the missing ratios come from the other array.
    Configs::GearboxConfig four;
    four.GearsCount = 4;
    four.GearsRatio = {3.6f, 2.2f, 1.5f, 1.1f};
    four.MainRatio = 4;
    Configs::GearboxConfig six;
    six.GearsCount = 6;
    six.GearsRatio = {3.2f, 2.0f, 1.4f, 1.0f, 0.9f, 0.8f};
    six.MainRatio = 3;
    const auto mid = Configs::GearboxConfig::Lerp(four, six, 0.5f);
    // These two stop the test on failure because the lines after them index up to the sixth ratio.
    // The count is 5 + 0.5, rounded to 6.
    ASSERT_EQ(mid.GearsCount, 6);
    ASSERT_EQ(mid.GearsRatio.size(), 6u);
    EXPECT_FLOAT_EQ(mid.GearsRatio[0], 3.4f);
    EXPECT_FLOAT_EQ(mid.GearsRatio[3], 1.05f);
    // Gears five and six exist only in the maximum and are taken over unblended: 0.9 stays 0.9 and
    // is not halved towards zero.
    EXPECT_FLOAT_EQ(mid.GearsRatio[4], 0.9f);
    EXPECT_FLOAT_EQ(mid.GearsRatio[5], 0.8f);
    EXPECT_FLOAT_EQ(mid.MainRatio, 3.5f);

    // Counts larger than both arrays are cut to the longer one.
    Configs::GearboxConfig shortArrays = six;
    shortArrays.GearsRatio.resize(3);
    Configs::GearboxConfig shorter = four;
    shorter.GearsRatio.resize(2);
    // At fraction 1 the count would be 6, but the arrays hold two and three ratios, so three gears
    // remain.
    const auto capped = Configs::GearboxConfig::Lerp(shorter, shortArrays, 1);
    EXPECT_EQ(capped.GearsCount, 3);
    EXPECT_EQ(capped.GearsRatio.size(), 3u);
}

// Keys are paired by position, and both time and value are blended: times 5 and 7 meet at 6,
// values 0.5 and 0.7 at 0.6.
TEST(InterpolationTest, CurvesBlendKeyByKeyAndKeepTheMinimumWhenKeysDiffer) {
    Configs::EngineConfig a;
    Configs::EngineConfig b;
    a.MaxMotorTorque = 200;
    b.MaxMotorTorque = 400;
    a.MotorTorqueFromRpmCurve = Engine::AnimationCurve::Linear({{0, 0.5f}, {5, 1}});
    b.MotorTorqueFromRpmCurve = Engine::AnimationCurve::Linear({{0, 0.7f}, {7, 1}});
    const auto mid = Configs::EngineConfig::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(mid.MaxMotorTorque, 300);
    ASSERT_EQ(mid.MotorTorqueFromRpmCurve.Length(), 2);
    EXPECT_FLOAT_EQ(mid.MotorTorqueFromRpmCurve[0].value, 0.6f);
    EXPECT_FLOAT_EQ(mid.MotorTorqueFromRpmCurve[1].time, 6);

    // A third key on one side leaves no partner to blend with. The minimum's curve is then used
    // whole, its last key still at 5, and an error is logged.
    b.MotorTorqueFromRpmCurve.AddKey(8, 0.9f);
    Engine::LogCapture log;
    const auto kept = Configs::EngineConfig::Lerp(a, b, 0.5f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Curves have a different number of keys"), 1);
    ASSERT_EQ(kept.MotorTorqueFromRpmCurve.Length(), 2);
    EXPECT_FLOAT_EQ(kept.MotorTorqueFromRpmCurve[1].time, 5);
}

TEST(InterpolationTest, WheelRecordsClampTheFraction) {
    WheelSpring soft{0.25f, 0.2f, 20000, 2000, 0.4f};
    WheelSpring hard{0.75f, 0.4f, 40000, 4000, 0.8f};
    const auto quarter = WheelSpring::Lerp(soft, hard, 0.25f);
    EXPECT_FLOAT_EQ(quarter.spring, 25000);
    EXPECT_FLOAT_EQ(quarter.damper, 2500);
    EXPECT_FLOAT_EQ(quarter.WheelDampingRate, 0.375f);
    EXPECT_FLOAT_EQ(quarter.SuspensionDistance, 0.25f);
    EXPECT_FLOAT_EQ(quarter.targetPosition, 0.5f);
    // An unclamped blend would give 0 at -1 and 60000 at 2; both have to stop at the records' own
    // values.
    EXPECT_FLOAT_EQ(WheelSpring::Lerp(soft, hard, -1).spring, 20000);
    EXPECT_FLOAT_EQ(WheelSpring::Lerp(soft, hard, 2).spring, 40000);

    WheelFrictions grip;
    grip.SidewaysFriction = {0.2f, 1.2f, 0.5f, 0.9f};
    const auto beyond = WheelFrictions::Lerp(WheelFrictions{}, grip, 3);
    EXPECT_FLOAT_EQ(beyond.SidewaysFriction.extremumValue, 1.2f);
    EXPECT_FLOAT_EQ(WheelColliderConfig::Lerp({20, 0, 0}, {40, -2, 0.1f}, 0.5f).CamberAngle, -1);
}

TEST(InterpolationTest, MultipliersAndRatingsUseTheClampedFraction) {
    ECUDescription ecu;  // 1 to 1.2 unless content says otherwise
    EXPECT_FLOAT_EQ(ecu.AdditionalPowerMultiplier(0.5f), 1.1f);
    EXPECT_FLOAT_EQ(ecu.AdditionalPowerMultiplier(-0.01f), 1);
    MassDescription mass;
    // The maximum multiplier is the smaller number here, since a better part makes the car
    // lighter. The limit therefore has to act on the fraction, not on the order of the two values.
    mass.MinMassMultiplier = 1;
    mass.MaxMassMultiplier = 0.85f;
    EXPECT_FLOAT_EQ(mass.MassMultiplier(2), 0.85f);

    EngineDescription engine;
    engine.MinSpeedState = 1;
    engine.MaxSpeedState = 4;
    EXPECT_FLOAT_EQ(engine.SpeedState(0.5f), 2.5f);
    // Called without a fraction, the rating is the one of the fully upgraded part.
    EXPECT_FLOAT_EQ(engine.SpeedState(), 4);
    DriveTypeDescription driveType;  // not levelled: always the maximum
    driveType.MinSpeedState = 0.2f;
    driveType.MaxSpeedState = 0.5f;
    EXPECT_FLOAT_EQ(driveType.SpeedState(0), 0.5f);
}

}  // namespace
}  // namespace Tarvik
