// The pure pieces of the vehicle step: they decide the numbers, so the cases pin their edges and the
// content zeros that must not turn into NaN.

#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector3;
using Tarvik::CarController;
using Tarvik::VehicleController;

TEST(HandlingMath, VelocityAngleIsSignedClockwiseAndExactAtTheEnds) {
    struct Case {
        const char* name;
        Vector3 velocity, forward;
        float degrees;
    };
    const Vector3 north{0, 0, 1};
    const Case cases[] = {
        {"straight ahead", {0, 0, 30}, north, 0},
        {"sliding right", {12, 0, 0}, north, 90},
        {"sliding left", {-12, 0, 0}, north, -90},
        {"exactly backwards", {0, 0, -7}, north, -180},
        {"backwards with a negative zero", {-0.0f, 0, -7}, north, -180},
        {"half right", {5, 0, 5}, north, 45},
        {"climbing does not count", {0, 40, 3}, north, 0},
        {"0.9 m/s sideways is no slide", {0.9f, 0, 0}, north, 0},
        {"1 m/s sideways is", {1, 0, 0}, north, 90},
        {"nose straight up", {5, 0, 5}, {0, 1, 0}, 0},
        {"facing east, moving north", {0, 0, 10}, {1, 0, 0}, -90},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VehicleController::HorizontalVelocityAngle(c.velocity, c.forward), c.degrees, 1e-4f)
            << c.name;

    // Nearly parallel vectors whose cosine rounds past 1 still give a small, finite angle.
    const Vector3 f = Vector3{1e-4f, 0, 1}.Normalized();
    const float tiny = VehicleController::HorizontalVelocityAngle(Vector3{2e-4f, 0, 2} * 30, f);
    EXPECT_TRUE(std::isfinite(tiny));
    EXPECT_NEAR(tiny, 0, 1e-2f);
}

TEST(HandlingMath, SlipStreamHalvesTheDragRightBehindACarAndNeverDividesByZero) {
    EXPECT_FLOAT_EQ(VehicleController::SlipStreamDragFactor(10, 20), 0.75f);
    EXPECT_FLOAT_EQ(VehicleController::SlipStreamDragFactor(0, 20), 0.5f);
    EXPECT_FLOAT_EQ(VehicleController::SlipStreamDragFactor(40, 20), 1);
    EXPECT_FLOAT_EQ(VehicleController::SlipStreamDragFactor(0, 0), 1);  // a car at rest drafts nothing
}

TEST(HandlingMath, DrivetrainQuotientsGuardTheirZeros) {
    EXPECT_FLOAT_EQ(CarController::EngineMatchedWheelRPM(6000, 12), 500);
    EXPECT_FLOAT_EQ(CarController::EngineMatchedWheelRPM(6000, -12), -500);
    EXPECT_EQ(CarController::EngineMatchedWheelRPM(6000, 0), 0);  // neutral, or a gear left at 0

    // The top-gear limiter fade: full up to 300 rpm below the limit, half at 150 below, none at the limit.
    EXPECT_FLOAT_EQ(CarController::CutOffTorqueFactor(7000, 7500), 1);
    EXPECT_FLOAT_EQ(CarController::CutOffTorqueFactor(7200, 7500), 1);
    EXPECT_FLOAT_EQ(CarController::CutOffTorqueFactor(7350, 7500), 0.5f);
    EXPECT_FLOAT_EQ(CarController::CutOffTorqueFactor(7600, 7500), 0);
    EXPECT_TRUE(std::isfinite(CarController::CutOffTorqueFactor(0, 0)));
}

TEST(HandlingMath, TractionControlCutsBetweenSlip09And15AndFadesInFromStandstill) {
    struct Case {
        float power, slip, rpm, target;
    };
    const Case cases[] = {
        {1, 0.9f, 500, 1},       {1, 1.2f, 500, 0.5f}, {1, 1.5f, 500, 0},
        {1, 3, 500, 0},          {1, 1.5f, 50, 0.5f},  // half strength at 50 rpm of the driven wheels
        {1, 1.5f, 0, 1},                               // none at standstill
        {0.5f, 1.5f, 500, 0.5f}, {0, 2, 500, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CarController::TCSTarget(c.power, c.slip, c.rpm), c.target, 1e-5f)
            << "power " << c.power << " slip " << c.slip << " rpm " << c.rpm;
}

TEST(HandlingMath, DriftAssistDampsFromHalfTheLimitToAFifthAtIt) {
    EXPECT_FLOAT_EQ(CarController::DriftAssistFactor(25, 60), 1);
    EXPECT_FLOAT_EQ(CarController::DriftAssistFactor(45, 60), 0.5f);
    EXPECT_FLOAT_EQ(CarController::DriftAssistFactor(70, 60), 0.2f);
    EXPECT_FLOAT_EQ(CarController::DriftAssistFactor(30, 0), 0.2f);  // a limit left at 0 divides nothing
}

TEST(HandlingMath, SteeringWheelOffsetIsTheShareOfTheWayToTheEndStop) {
    EXPECT_FLOAT_EQ(CarController::DeviceSteerOffset(0.5f, 0), 0.5f);
    EXPECT_FLOAT_EQ(CarController::DeviceSteerOffset(-0.5f, 0), -0.5f);
    EXPECT_FLOAT_EQ(CarController::DeviceSteerOffset(0.7f, 0.4f), 0.5f);
    EXPECT_FLOAT_EQ(CarController::DeviceSteerOffset(-0.2f, 0.4f), -0.6f);
    EXPECT_FLOAT_EQ(CarController::DeviceSteerOffset(1, 1), 0);  // already at the stop: no divisor
}

TEST(HandlingMath, AckermannTurnsBothFrontWheelsRoundTheCentreOfTheFrontAxlesMiddle) {
    constexpr float wheelbase = 2.7f, side = 0.8f, deg = 3.14159265f / 180;
    struct Case {
        float angle;
    };
    for (const Case c : {Case{35}, Case{-35}, Case{10}, Case{45}}) {
        const float inner = CarController::AckermannAngle(c.angle, c.angle > 0 ? side : -side, wheelbase);
        const float outer = CarController::AckermannAngle(c.angle, c.angle > 0 ? -side : side, wheelbase);
        EXPECT_GT(std::abs(inner), std::abs(c.angle)) << c.angle;
        EXPECT_LT(std::abs(outer), std::abs(c.angle)) << c.angle;
        EXPECT_GT(inner * c.angle, 0) << "both turn the way the car steers";
        EXPECT_GT(outer * c.angle, 0);
        // One centre on the rear axle's line: each wheel's distance to it across the car, from its angle.
        const float centre = wheelbase / std::tan(c.angle * deg);
        EXPECT_NEAR(wheelbase / std::tan(inner * deg), centre - (c.angle > 0 ? side : -side), 1e-3f);
        EXPECT_NEAR(wheelbase / std::tan(outer * deg), centre + (c.angle > 0 ? side : -side), 1e-3f);
    }
    EXPECT_FLOAT_EQ(CarController::AckermannAngle(0, side, wheelbase), 0);
    EXPECT_FLOAT_EQ(CarController::AckermannAngle(20, 0, wheelbase), 20) << "a wheel on the centre line";
    EXPECT_FLOAT_EQ(CarController::AckermannAngle(20, side, 0), 20) << "no wheelbase: no geometry";
    EXPECT_FLOAT_EQ(CarController::AckermannAngle(80, 1, 2.7f), 89) << "the centre inside the wheel";
}

}  // namespace
