#include "engine/physics/WheelCollider.h"

#include "engine/platform/Log.h"
#include "tests/engine/physics/PhysicsTest.h"

#include <cmath>

using namespace Engine;

namespace {
class WheelColliderTest : public Testing::PhysicsTest {};
}  // namespace

TEST_F(WheelColliderTest, TheCurveRisesToItsExtremumEasesToItsAsymptoteThenStaysFlat) {
    const WheelFrictionCurve c{0.2f, 1.25f, 0.6f, 0.85f, 3};
    struct Row {
        float slip;
        float value;
    };
    const std::vector<Row> rows = {
        {0, 0},
        {0.1f, 1.25f * 0.5f * 1.5f},   // t(2 - t) at t = 0.5
        {-0.1f, 1.25f * 0.5f * 1.5f},  // by magnitude
        {0.2f, 1.25f},
        {0.4f, (1.25f + 0.85f) / 2},  // half way, by smoothstep
        {0.6f, 0.85f},
        {5, 0.85f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(c.Evaluate(r.slip), r.value, 1e-5f) << r.slip;
    // A zero extremum slip (a record's default) neither divides by zero nor gives a NaN.
    const WheelFrictionCurve degenerate{0, 1, 0, 1, 1};
    EXPECT_TRUE(std::isfinite(degenerate.Evaluate(0)));
    EXPECT_EQ(degenerate.Evaluate(0.5f), 1);
}

TEST_F(WheelColliderTest, PropertiesKeepTheirRangesAndRefuseWhatIsNotANumber) {
    auto& o = GameObject::Create("Wheel");
    auto& w = o.AddComponent<WheelCollider>();
    w.SetBrakeTorque(-300);
    EXPECT_EQ(w.BrakeTorque(), 300);  // a magnitude
    w.SetSuspensionSpring({-1, 10, 1.5f});
    EXPECT_EQ(w.SuspensionSpring().spring, 0);
    EXPECT_EQ(w.SuspensionSpring().targetPosition, 1);
    w.SetMass(0);
    EXPECT_EQ(w.Mass(), WheelCollider::MinMass);
    w.SetMotorTorque(-50);
    EXPECT_EQ(w.MotorTorque(), -50);

    LogCapture log;
    w.SetRadius(std::nanf(""));
    w.SetSteerAngle(INFINITY);
    w.SetForwardFriction({std::nanf(""), 1, 1, 1, 1});
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_EQ(w.Radius(), 0.5f);
    EXPECT_EQ(w.SteerAngle(), 0);
    EXPECT_EQ(w.ForwardFriction().extremumSlip, 0.4f);

    // Without a body above it, it does nothing but say so.
    w.ConfigureVehicleSubsteps(40, 13, 8);
    Steps(2);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no rigid body"), 1);
    EXPECT_FALSE(w.IsGrounded());
    EXPECT_EQ(w.Rpm(), 0);
}
