/*
 * Drives a car wheel through its public calls and checks what arrives at its collider, its grip
 * and heat values and its visible model. Race tests first build a scene with a race controller and
 * a surface lookup, then the car, because the scene found when the car is activated decides
 * whether its wheels run as race wheels or are driven by the menu. After that a test either calls
 * the wheel directly and reads the result at once, or runs frames of one physics step and reads
 * what the step left. The physics world, the mobile flag, the content root and the loaded balance
 * are global, so they are put back for the next test.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Files.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/ui/MainMenuController.h"
#include "game/vehicle/BodyCarPart.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "game/vehicle/ground/ObjectGroundEntity.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/game/vehicle/VehicleRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Tarvik::GroundConfig;
using Tarvik::GroundType;
using Tarvik::Wheel;
using Testing::VehicleRig;

class WheelTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::Reset();
    }
    void TearDown() override {
        RenderTest::TearDown();
        Engine::Physics::Reset();
        // The phone test switches this global flag on. Without the reset, wheel models set in
        // later tests would lose their shadows.
        Engine::SystemInfo::SetMobile(false);
    }

    // A race scene with a surface lookup: the default road and a sand surface with its own modifiers.
    void MakeTrack() {
        // The controller has to exist before the car is built, so every test calls MakeTrack ahead
        // of VehicleRig::Make.
        VehicleRig::MakeRace();
        road = std::make_shared<GroundConfig>();
        road->GroundType = GroundType::MainRoad;
        sand = std::make_shared<GroundConfig>();
        sand->GroundType = GroundType::Sand;
        // The numbers are forward grip, sideways grip and the wheel damping rate given to the
        // collider. The two tyre kinds differ in all three, so a damping rate of 2 or 1 already
        // tells which modifier was picked.
        sand->RoadTiresMod = {0.6f, 0.5f, 2};
        sand->OffRoadTiresMod = {0.9f, 0.8f, 1};
        GameObject& o = GameObject::Create("GroundDetection");
        // Kept inactive until Configs is filled, so the lookup sees both surfaces when it comes to
        // life.
        o.SetActive(false);
        o.AddComponent<Tarvik::GroundDetection>().Configs = {road, sand};
        o.SetActive(true);
    }
    // One frame of 0.02 s carries one physics step. The expected brake torques and the tyre heat
    // are worked out from this length.
    static void Steps(int n) { RunFrames(n, 0.02); }

    // Kept by the fixture so that tests can compare a wheel's current surface with the very same
    // object, not with equal values.
    std::shared_ptr<GroundConfig> road, sand;
};

TEST_F(WheelTest, BrakeRampsUpByThreeFullTorquesASecondAndReleasesAtOnce) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make();
    Wheel& w = *rig.wheels[0];
    std::vector<float> torques;
    for (int i = 0; i < 3; i++) {
        // The input is a share of MaxBrakeTorque, and the rise is limited per call: 3 × 3000 ×
        // 0.02 s = 180. It has to be repeated before each step to climb to 360 and 540.
        w.SetBrakeTorque(1);
        Steps(1);
        torques.push_back(rig.colliders[0]->BrakeTorque());
    }
    EXPECT_EQ(torques, (std::vector<float>{180, 360, 540}));
    // A lower target is taken without a ramp or a step: 0.1 × 3000 = 300, straight down from 540.
    w.SetBrakeTorque(0.1f);
    EXPECT_FLOAT_EQ(w.CurrentBrakeTorque, 300);
    // Any comparison with NaN is false, so a plain clamp could let it through to the collider. The
    // wheel has to turn it into zero torque.
    w.SetBrakeTorque(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(w.CurrentBrakeTorque, 0);

    // The hand brake holds its wheels at full torque and the pedal cannot change it.
    Wheel& rear = *rig.wheels[2];
    rear.SetHandBrake(true);
    EXPECT_EQ(rear.CurrentBrakeTorque, 3000);
    rear.SetBrakeTorque(0);
    EXPECT_EQ(rear.CurrentBrakeTorque, 3000);
    rear.SetHandBrake(false);
    EXPECT_EQ(rear.CurrentBrakeTorque, 0);
    w.SetHandBrake(true);  // a front wheel has no hand brake
    EXPECT_FALSE(w.InHandBrake);
}

TEST_F(WheelTest, InputsReachOnlyTheWheelsMeantForThem) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make();
    // All four wheels get the same inputs and filter them by their own flags: in the rig the front
    // pair steers and the rear pair drives.
    for (Wheel* w : rig.wheels) {
        w->SetMotorTorque(200);
        w->SetSteerAngle(15);
    }
    // The second argument passes the torque on although this front wheel is not a drive wheel. Its
    // neighbour, which got only the plain call, stays at 0.
    rig.wheels[0]->SetMotorTorque(50, true);
    EXPECT_EQ(rig.colliders[0]->MotorTorque(), 50);
    EXPECT_EQ(rig.colliders[1]->MotorTorque(), 0);
    EXPECT_EQ(rig.colliders[2]->MotorTorque(), 200);
    EXPECT_EQ(rig.colliders[1]->SteerAngle(), 15);
    EXPECT_EQ(rig.colliders[3]->SteerAngle(), 0);
}

TEST_F(WheelTest, GroundedWheelTakesItsSurfaceAndAWheelInTheAirReadsNothing) {
    MakeTrack();
    GameObject& ground = VehicleRig::MakeGround();
    // The ground object carries just a surface type. The lookup turns that type into the sand
    // config, which is why the wheel ends up with the same object the fixture holds.
    ground.AddComponent<Tarvik::ObjectGroundEntity>().GroundType = GroundType::Sand;
    VehicleRig rig = VehicleRig::Make({0, VehicleRig::RideHeight, 0},
                                      [](VehicleRig& r) { r.wheels[2]->IsOffRoadTire = true; });
    EXPECT_EQ(rig.wheels[0]->CurrentGroundConfig(), road);  // the default until it touches anything
    Steps(30);

    Wheel& front = *rig.wheels[0];
    EXPECT_TRUE(front.IsGrounded());
    EXPECT_EQ(front.CurrentGroundConfig(), sand);
    EXPECT_EQ(front.GroundModificator, sand->RoadTiresMod);
    EXPECT_EQ(rig.colliders[0]->WheelDampingRate(), 2);
    EXPECT_EQ(rig.wheels[2]->GroundModificator, sand->OffRoadTiresMod);
    // The suspension position is a share of the travel, 0 fully extended and 1 fully compressed. A
    // car at rest must lie between the two, away from both stops.
    EXPECT_GT(front.SuspensionPos, 0.2f);
    EXPECT_LT(front.SuspensionPos, 1);
    EXPECT_NEAR(front.HitPoint.y, 0, 1e-3f);

    // Lifted off the ground: no slip, no travel and the default surface within the step.
    rig.body->SetPosition({0, 3, 0});
    // At 3 m the wheel, with 0.33 m radius and 0.2 m travel, cannot reach the ground, and the
    // upward speed keeps the car from dropping during the two steps.
    rig.body->SetVelocity({0, 10, 0});
    Steps(2);  // the collider reports the lift in the step after it
    EXPECT_FALSE(front.IsGrounded());
    EXPECT_EQ(front.CurrentGroundConfig(), road);
    EXPECT_EQ(front.SuspensionPos, 0);
    EXPECT_EQ(front.SuspensionPosDiff, 0);
    EXPECT_EQ(front.SlipNormalized, 0);
    EXPECT_EQ(front.CurrentForwardSlip, 0);
    EXPECT_NEAR(front.HitPoint.y, 0, 1e-3f);  // the last contact is kept
}

TEST_F(WheelTest, NewTyresTakeTheCurrentSurfacesModifierAtOnce) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make();
    Wheel& w = *rig.wheels[1];
    // Set by hand because this scene has no ground to touch. The tyres are still road tyres here,
    // so the road modifier applies first.
    w.SetCurrentGroundConfig(sand);
    EXPECT_EQ(w.GroundModificator, sand->RoadTiresMod);

    Tarvik::WheelFrictions tyres;
    tyres.ForwardFriction = {0.3f, 1.1f, 0.8f, 0.9f};
    tyres.SidewaysFriction = {0.2f, 1.0f, 0.6f, 0.8f};
    // The second argument makes them off-road tyres. The surface has not changed, so the wheel
    // must pick the modifier again by itself, or it would keep the road values until the next
    // change of ground.
    w.SetTiresConfig(tyres, true);
    EXPECT_EQ(w.GroundModificator, sand->OffRoadTiresMod);
    EXPECT_EQ(rig.colliders[1]->WheelDampingRate(), 1);
    const Engine::WheelFrictionCurve forward = rig.colliders[1]->ForwardFriction();
    EXPECT_EQ(forward.extremumSlip, 0.3f);
    EXPECT_EQ(forward.asymptoteValue, 0.9f);
    // The tyre curve above gives four numbers and no stiffness. The collider holds 1 here, not the
    // 0.9 forward grip of the sand modifier.
    EXPECT_EQ(forward.stiffness, 1);
    EXPECT_EQ(rig.colliders[1]->SidewaysFriction().asymptoteSlip, 0.6f);
}

TEST_F(WheelTest, GripFollowsHandBrakeSurfaceAndWheelSpin) {
    // Grip starts from a base of 1 multiplied by the surface: 0.8 forward and 0.5 sideways. The
    // third number, the damping rate, has no part in the result.
    const GroundConfig::ColliderModificator mod{0.8f, 0.5f, 0.25f};
    const struct {
        // The speed is in m/s, and the normalized speed in these rows is the same value over 100.
        // The first matters for the hand brake, the second for how much side grip a spinning wheel
        // keeps.
        float speed, speedNorm;
        bool handBrake;
        float hitSlip, slipNorm;
        float forward, sideways;
    } cases[] = {
        {0, 0, false, 0, 0, 0.8f, 0.5f},
        {20, 0.2f, true, 0, 0, 0.4f, 0.35f},     // both hand-brake factors at full effect
        {5, 0.05f, true, 0, 0, 0.6f, 0.425f},    // half of it at 5 m/s
        {0, 0, false, 0.5f, 1.5f, 0.8f, 0.25f},  // spinning past the peak: 2 - 1.5
        {0, 0, false, 0.9f, 3, 0.8f, 0.05f},     // at standstill down to 10 %
        {100, 1, false, 0.9f, 3, 0.8f, 0.25f},   // at full speed down to 50 %
        {100, 1, false, -0.9f, 3, 0.8f, 0.5f},   // locked (negative slip) costs no side grip
    };
    for (const auto& c : cases) {
        // At full effect the hand brake leaves 0.5 of the forward and 0.7 of the sideways grip. At
        // 5 m/s half of that loss applies: 0.8 × 0.75 = 0.6 and 0.5 × 0.85 = 0.425. For wheel spin
        // the side factor is 2 minus the normalized slip, so 1.5 gives 0.5 × 0.5 = 0.25. A slip of
        // 3 would give -1 and is held at the lower limit, 0.1 at standstill and 0.5 at full speed.
        const Wheel::Stiffness s =
            Wheel::GripStiffness(1, c.speed, c.speedNorm, c.handBrake, c.hitSlip, c.slipNorm, mod);
        EXPECT_FLOAT_EQ(s.Forward, c.forward) << c.speed << " " << c.slipNorm;
        EXPECT_FLOAT_EQ(s.Sideways, c.sideways) << c.speed << " " << c.slipNorm;
    }
}

TEST_F(WheelTest, SpinningTyreHeatsAndCurveWithoutExtremumGivesNoNaN) {
    MakeTrack();
    VehicleRig::MakeGround();
    VehicleRig rig = VehicleRig::Make();
    // Without the car's steps: before the start its brake step holds the rear wheels.
    rig.car->SetEnabled(false);
    Steps(25);
    // One rear wheel spins while the locked fronts hold the car back; the fronts have a curve with no
    // extremum.
    for (int i : {0, 1}) {
        Engine::WheelFrictionCurve c = rig.colliders[i]->SidewaysFriction();
        // Normalized slip is the slip measured against the curve's extremum, so a zero here would
        // mean dividing by zero. The wheel has to report 0 for this direction, and no NaN may get
        // into the combined value.
        c.extremumSlip = 0;
        rig.colliders[i]->SetSidewaysFriction(c);
        // The limit is raised far above the rig's 3000 so that the fronts stay locked against the
        // 3000 of motor torque at the rear.
        rig.wheels[i]->MaxBrakeTorque = 1e5f;
    }
    for (int i = 0; i < 50; i++) {
        rig.wheels[0]->SetBrakeTorque(1);
        rig.wheels[1]->SetBrakeTorque(1);
        rig.wheels[2]->SetMotorTorque(3000);
        Steps(1);
    }
    Wheel& rear = *rig.wheels[2];
    EXPECT_TRUE(rear.HasForwardSlip());
    EXPECT_GT(rear.RPM, 100);
    // WheelDistance turns rpm into metres per second: 0.33 × 2π / 60 is about 0.0346, so 100 rpm
    // is a tread speed of about 3.5 m/s.
    EXPECT_NEAR(rear.TargetWheelSpeed, rear.RPM * rear.WheelDistance, 1e-3f);
    // The 50 steps last one second, and the bounds put the heat gained in it between 0.08 and 0.1.
    // The lower bound leaves room for the first steps, before the tyre breaks loose.
    EXPECT_GT(rear.WheelTemperature, 0.08f);
    EXPECT_LE(rear.WheelTemperature, 0.1f + 1e-6f);
    // The other rear wheel got no motor torque. Its zero shows that heat belongs to each wheel and
    // is not shared along the axle.
    EXPECT_EQ(rig.wheels[3]->WheelTemperature, 0);
    EXPECT_EQ(rig.wheels[0]->SidewaysSlipNormalized, 0);
    EXPECT_FALSE(std::isnan(rig.wheels[0]->SlipNormalized));
}

TEST_F(WheelTest, AntiRollPushesTheCompressedSideUpAlsoWithThePartnerInTheAir) {
    MakeTrack();
    // Ground only under the left wheels: the right pair hangs in the air.
    const auto rollRate = [](float antiRoll) {
        // Both runs must start from the same state, since their roll rates are compared. Hence the
        // world is reset here, and the car and the ground are destroyed at once at the end.
        Engine::Physics::Reset();
        // The box reaches from x = -9.8 to -0.2: under the left wheels at -0.8, clear of the right
        // ones at 0.8.
        GameObject& ground = VehicleRig::MakeGround({-5, 0, 0}, {9.6f, 1, 20});
        VehicleRig rig = VehicleRig::Make({0, VehicleRig::RideHeight, 0},
                                          [&](VehicleRig& r) { r.car->Steer.AntiRollBar = antiRoll; });
        // The wheels read their first contact in the second step.
        Steps(2);
        // These values are copied out before the car is destroyed, because the wheels and the body
        // go with it.
        const float left = rig.wheels[0]->SuspensionPos;
        const float right = rig.wheels[1]->SuspensionPos;
        const float rate = rig.body->AngularVelocity().z;
        Engine::DestroyImmediate(rig.root);
        Engine::DestroyImmediate(&ground);
        EXPECT_GT(left, 0);
        EXPECT_EQ(right, 0);
        return rate;
    };
    const float without = rollRate(0);
    const float with = rollRate(1);
    // The unsupported right side sinks; the bar lifts the compressed left side and pushes the hanging
    // right side down, so the car rolls faster the same way.
    EXPECT_GT(with * without, 0);
    EXPECT_GT(std::fabs(with), std::fabs(without) + 0.05f);
}

TEST_F(WheelTest, EqualSuspensionGivesNoAntiRollForce) {
    MakeTrack();
    VehicleRig::MakeGround();
    VehicleRig rig =
        VehicleRig::Make({0, VehicleRig::RideHeight, 0}, [](VehicleRig& r) { r.car->Steer.AntiRollBar = 1; });
    // Two seconds for the car to settle. With both sides equally compressed the bar has no
    // difference to act on, so a constant push from it would show up as roll.
    Steps(100);
    EXPECT_NEAR(rig.wheels[0]->SuspensionPos, rig.wheels[1]->SuspensionPos, 1e-4f);
    EXPECT_NEAR(rig.body->AngularVelocity().z, 0, 1e-4f);
}

TEST_F(WheelTest, ResetClearsSlipAndSurface) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make();
    Wheel& w = *rig.wheels[0];
    // Planted values with no step afterwards, so only the reset itself can clear them.
    w.CurrentForwardSlip = w.CurrentSidewaysSlip = w.SlipNormalized = 2;
    w.SetCurrentGroundConfig(sand);
    // The reset is raised on the car and not called on the wheel, which also checks that the wheel
    // listens to it.
    rig.car->ResetVehicleAction.SafeInvoke();
    EXPECT_EQ(w.CurrentMaxSlip(), 0);
    EXPECT_EQ(w.SlipNormalized, 0);
    EXPECT_EQ(w.CurrentGroundConfig(), road);
}

TEST_F(WheelTest, DeathDropsTheWheelWithNothingLeftToFeedTheCar) {
    MakeTrack();
    VehicleRig::MakeGround();
    VehicleRig rig = VehicleRig::Make();
    Wheel& w = *rig.wheels[2];
    // The model's dormant collider comes to life when the wheel falls off.
    GameObject& model = GameObject::Create("Rim");
    model.GetTransform().SetParent(&w.WheelView->GetTransform(), false);
    auto& shape = model.AddComponent<Engine::MeshCollider>();
    shape.SetEnabled(false);
    rig.car->SetEnabled(false);  // the grid hand brake would hold the driven wheel
    Steps(20);
    for (int i = 0; i < 5; i++) {
        w.SetMotorTorque(800);
        Steps(1);
    }
    // The zeros expected after death mean something only if the wheel was turning and compressed
    // before it.
    ASSERT_NE(w.RPM, 0);
    ASSERT_GT(w.SuspensionPos, 0);

    // A dead wheel is disabled, so no later step would refresh its values. Kill has to clear rpm,
    // travel and slip itself, or the last readings would stay for whoever asks the wheel.
    w.Kill();
    EXPECT_TRUE(w.IsDead());
    EXPECT_FALSE(w.IsGrounded());
    EXPECT_FALSE(w.Enabled());
    EXPECT_FALSE(rig.colliders[2]->Enabled());
    EXPECT_EQ(w.GetTransform().Parent(), nullptr);
    EXPECT_EQ(w.RPM, 0);
    EXPECT_EQ(w.SuspensionPos, 0);
    EXPECT_EQ(w.SuspensionPosDiff, 0);
    EXPECT_EQ(w.SlipNormalized, 0);
    EXPECT_TRUE(shape.Enabled());
    const auto* body = w.GetGameObject().GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The fallen wheel becomes a body of its own, with the mass its collider had in the rig.
    EXPECT_EQ(body->Mass(), 20);

    // A wheel whose model has not arrived yet (no collider under its view) dies the same way.
    Wheel& other = *rig.wheels[3];
    // Started after the first death, so errors are counted for the second wheel and for the steps
    // that follow both.
    Engine::LogCapture log;
    other.Kill();
    Steps(5);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
    EXPECT_NE(other.GetGameObject().GetComponent<Engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(rig.wheels[2]->IsGrounded());
}

TEST_F(WheelTest, DamageBendsTheModelByItsShareOfHealth) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make({0, 1, 0}, [](VehicleRig& r) {
        // The rims are hung in before the car is activated, so the wheels have them in
        // WheelViewObjects from the start.
        auto& rim = GameObject::Create("Rim");
        rim.GetTransform().SetParent(&r.wheels[0]->WheelView->GetTransform(), false);
        auto& rim2 = GameObject::Create("Rim");
        rim2.GetTransform().SetParent(&r.wheels[1]->WheelView->GetTransform(), false);
        r.wheels[1]->Health = 0;
    });
    Wheel& w = *rig.wheels[0];
    w.SetDamage(20);
    // Negative damage must not bend the rim back. If it counted, the angle would be 5 × 15 / 100 =
    // 0.75 degrees instead of 1.
    w.SetDamage(-5);
    const Quaternion bent = w.WheelViewObjects.at(0)->GetTransform().LocalRotation();
    EXPECT_NEAR(Quaternion::Angle(bent, Quaternion::Identity()), 1, 1e-3f);  // 5 degrees × 20 / 100
    EXPECT_NEAR((bent * Vector3::Forward()).x, std::sin(1 * 0.0174533f), 1e-4f);

    Wheel& broken = *rig.wheels[1];  // no health at all: dead from the start, no turn
    broken.SetDamage(20);
    EXPECT_EQ(broken.WheelViewObjects.at(0)->GetTransform().LocalRotation(), Quaternion::Identity());
}

TEST_F(WheelTest, ColliderCamberAndOffsetsFollowTheParts) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make({0, 1, 0}, [](VehicleRig& r) {
        auto& rim = GameObject::Create("Rim");
        rim.GetTransform().SetParent(&r.wheels[0]->WheelView->GetTransform(), false);
    });
    Wheel& left = *rig.wheels[0];
    Wheel& right = *rig.wheels[1];
    left.SetColliderConfig({25, 3, 0.02f});
    // The third number of the config is added to the radius: 0.33 + 0.02 = 0.35. The model's scale
    // and the distance per rpm are both derived from the radius and have to follow it.
    EXPECT_FLOAT_EQ(left.Radius(), 0.35f);
    EXPECT_EQ(rig.colliders[0]->Mass(), 25);
    EXPECT_FLOAT_EQ(left.WheelViewObjects.at(0)->GetTransform().LocalScale().x, 0.35f);
    EXPECT_FLOAT_EQ(left.WheelDistance, 0.35f * 6.2831855f * 0.01667f);

    const float camber = std::sin(3 * 0.017453292f) * 0.35f;
    // The left wheel gets its offset before its camber, the right one the other way round. Both
    // are checked with the same formula, so neither call may overwrite what the other one added.
    left.SetAdditionalBodyOffset(0.05f);
    left.SetCamber(3);
    right.SetCamber(3);
    right.SetAdditionalBodyOffset(0.05f);
    for (Wheel* w : {&left, &right}) {
        const float s = w == &left ? -1.0f : 1.0f;
        const float radius = w->Radius();
        const float offset = std::sin(3 * 0.017453292f) * radius;
        // The left wheel, with radius 0.35, lands at -(0.8 + 0.05 + 0.0183) = -0.8683. The right
        // one still has 0.33 and lands at 0.8673.
        EXPECT_NEAR(w->GetTransform().LocalPosition().x, s * (0.8f + 0.05f + offset), 1e-5f);
        EXPECT_EQ(w->GetTransform().LocalPosition().y, 0);
        // Camber turns the top of each wheel inwards: the left by -3 degrees about forward.
        const Vector3 up = w->GetTransform().LocalRotation() * Vector3::Up();
        EXPECT_NEAR(up.x, -s * std::sin(3 * 0.017453292f), 1e-5f);
    }
    EXPECT_FLOAT_EQ(left.AdditionalCamberOffset, camber);

    left.SetSuspensionHeight(0.05f);
    // The sign turns round: a greater height lowers the collider's centre, which lifts the body
    // above the wheel.
    EXPECT_NEAR(rig.colliders[0]->Center().y, -0.05f, 1e-6f);

    // In order, the first number is the wheel damping rate, the second the travel, the third the
    // spring and the last the target position. The damping rate is also written when a surface
    // modifier is applied, so the later call decides it.
    Tarvik::WheelSpring spring{0.5f, 0.25f, 42000, 3900, 0.4f};
    left.SetSpringConfig(spring);
    EXPECT_EQ(rig.colliders[0]->SuspensionDistance(), 0.25f);
    EXPECT_EQ(rig.colliders[0]->WheelDampingRate(), 0.5f);
    EXPECT_EQ(rig.colliders[0]->SuspensionSpring().spring, 42000);
    EXPECT_EQ(rig.colliders[0]->SuspensionSpring().targetPosition, 0.4f);
    left.SetBrakeConfig(2500);
    EXPECT_EQ(left.MaxBrakeTorque, 2500);
}

// A wheel model as the baked rims come: renderers named by their detail level under one root.
GameObject& MakeModel(std::vector<std::string> renderers, bool withPaintPart = false) {
    // The inactive holder keeps the template itself out of the live scene. SetWheelView hangs a
    // copy under the wheel, so one template can be used several times.
    GameObject& holder = GameObject::Create("Templates");
    holder.SetActive(false);
    GameObject& root = GameObject::Create("Rim_Model");
    root.GetTransform().SetParent(&holder.GetTransform(), false);
    for (const std::string& name : renderers) {
        GameObject& r = GameObject::Create(name);
        r.GetTransform().SetParent(&root.GetTransform(), false);
        r.AddComponent<Engine::MeshFilter>().SetSharedMesh(Engine::Meshes::Box({1, 1, 1}));
        r.AddComponent<Engine::MeshRenderer>();
    }
    if (withPaintPart)
        root.AddComponent<Tarvik::BodyCarPart>();
    return root;
}

TEST_F(WheelTest, EveryWheelModelStartsFromTheAuthoredLevels) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make({0, 1, 0});
    Wheel& w = *rig.wheels[1];
    // The level is read from the end of the name, whatever its case: two renderers for level 0 and
    // one each for levels 1 and 2. Brake names no level and joins none, yet it still counts among
    // the five renderers and gets painted.
    GameObject& three = MakeModel({"Rim_LOD0", "Tyre_LOD0", "Rim_LOD1", "Rim_Lod2", "Brake"});
    GameObject& two = MakeModel({"Rim_LOD0", "Rim_Lod1"}, true);
    GameObject& bare = MakeModel({"Rim", "Tyre"});
    auto* group = w.WheelView->GetComponent<Engine::LODGroup>();

    w.SetWheelView(three, true);
    ASSERT_EQ(group->LodCount(), 3);
    EXPECT_EQ(group->GetLODs()[0].renderers.size(), 2u);
    EXPECT_EQ(group->GetLODs()[1].renderers.size(), 1u);
    EXPECT_EQ(group->GetLODs()[2].renderers.size(), 1u);
    EXPECT_EQ(group->GetLODs()[2].screenRelativeTransitionHeight, 0.02f);
    EXPECT_EQ(group->Size(), 5);
    EXPECT_EQ(w.RendererChilds.size(), 5u);
    ASSERT_EQ(w.WheelViewObjects.size(), 1u);
    const Engine::Transform& copy = w.WheelViewObjects[0]->GetTransform();
    EXPECT_FLOAT_EQ(copy.LocalScale().x, VehicleRig::Radius);
    EXPECT_NEAR((copy.LocalRotation() * Vector3::Right()).x, -1, 1e-5f);  // mirrored for the right side
    // A model without a paint part gets one over all its renderers.
    ASSERT_TRUE(w.BodyCarPart);
    EXPECT_EQ(w.BodyCarPart->RendererForChangeColor.size(), 5u);
    EXPECT_EQ(w.BodyCarPart->RendererForChangeColor[0]->GetGameObject().Name(), "Rim_LOD0");
    EXPECT_EQ(w.RendererChilds[0]->ShadowCasting(), Engine::ShadowCastingMode::On);

    // No frame has run since the last model was set, so the old copy may still be on its way out.
    // The renderer list must hold the new model alone, and the paint part is now the one the model
    // brought.
    w.SetWheelView(two, false);
    EXPECT_EQ(group->LodCount(), 2);
    EXPECT_EQ(w.RendererChilds.size(), 2u);  // the replaced model no longer counts
    EXPECT_EQ(w.BodyCarPart.Get(), w.WheelViewObjects.at(0)->GetComponent<Tarvik::BodyCarPart>());

    // After a two-level model the group has only two levels left. The third, with its 0.02
    // threshold, can come back only if each model starts from the levels authored on the view and
    // not from those of the model before.
    w.SetWheelView(three, false);
    ASSERT_EQ(group->LodCount(), 3);
    EXPECT_EQ(group->GetLODs()[2].screenRelativeTransitionHeight, 0.02f);
    EXPECT_EQ(group->GetLODs()[2].renderers.size(), 1u);

    RunFrames(1);
    // Without level names the group keeps two empty levels, while the renderers are still listed
    // for the wheel.
    w.SetWheelView(bare, false);
    ASSERT_EQ(group->LodCount(), 2);
    EXPECT_TRUE(group->GetLODs()[0].renderers.empty());
    EXPECT_TRUE(group->GetLODs()[1].renderers.empty());
    EXPECT_EQ(w.RendererChilds.size(), 2u);
    // The frame gives removed models time to go. One child then shows that none of the four models
    // set here has piled up.
    RunFrames(1);
    EXPECT_EQ(w.WheelView->GetTransform().ChildCount(), 1);
}

TEST_F(WheelTest, PhoneWheelsCastAndReceiveNoShadows) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make({0, 1, 0});
    // The flag is set after the car is built and before the model, since shadows are decided when
    // the model is set.
    Engine::SystemInfo::SetMobile(true);
    rig.wheels[0]->SetWheelView(MakeModel({"Rim_LOD0", "Rim_LOD1", "Rim_LOD2"}), false);
    for (const auto& r : rig.wheels[0]->RendererChilds) {
        EXPECT_EQ(r->ShadowCasting(), Engine::ShadowCastingMode::Off);
        EXPECT_FALSE(r->ReceiveShadows());
    }
}

TEST_F(WheelTest, WheelViewWithoutLevelGroupIsRefusedByName) {
    MakeTrack();
    VehicleRig rig = VehicleRig::Make({0, 1, 0}, [](VehicleRig& r) {
        // Removed while the car is still inactive, so the wheel never sees a level group.
        Engine::DestroyImmediate(r.wheels[3]->WheelView->GetComponent<Engine::LODGroup>());
    });
    Engine::LogCapture log;
    rig.wheels[3]->SetWheelView(MakeModel({"Rim_LOD0"}), true);
    EXPECT_TRUE(log.Contains("LODGroup not found for Wheel3"));
    // The refusal comes before anything is hung under the view, so no half-installed model is
    // left.
    EXPECT_EQ(rig.wheels[3]->WheelView->GetTransform().ChildCount(), 0);
}

TEST_F(WheelTest, WheelWithoutCarRemovesItself) {
    GameObject& o = GameObject::Create("Loose");
    // Both components are added while the object is inactive. The search for a car happens on
    // activation, when the log is already being captured.
    o.SetActive(false);
    o.AddComponent<Engine::WheelCollider>();
    o.AddComponent<Wheel>();
    Engine::LogCapture log;
    o.SetActive(true);
    RunFrames(1);
    EXPECT_TRUE(log.Contains("[Wheel] Parents without CarController"));
    EXPECT_EQ(o.GetComponent<Wheel>(), nullptr);
}

TEST_F(WheelTest, MenuWheelIsDrivenByTheMenuOncePerFrame) {
    GameObject& menuObject = GameObject::Create("Menu");
    // The menu is created before the car, because the wheels subscribe to its update when they are
    // activated.
    auto& menu = menuObject.AddComponent<Tarvik::MainMenuController>();
    VehicleRig rig = VehicleRig::Make({0, 1, 0});
    Wheel& w = *rig.wheels[0];
    // The component is off, so the engine does not update it. Its work runs through the menu's
    // action, with one subscription for each of the four wheels.
    EXPECT_FALSE(w.Enabled());
    EXPECT_EQ(menu.UpdateAction.Count(), 4);

    rig.colliders[0]->SetSteerAngle(20);
    RunFrames(1);
    // The view follows the collider's steer angle; no physics step of the wheel has run.
    const Vector3 forward = w.WheelView->GetTransform().LocalRotation() * Vector3::Forward();
    EXPECT_NEAR(forward.x, std::sin(20 * 0.0174533f), 1e-3f);
    EXPECT_EQ(w.CurrentGroundConfig(), nullptr);

    Engine::Destroy(rig.root);
    RunFrames(1);
    // The wheels must leave the action when their car is destroyed, or the menu would go on
    // calling wheels that no longer exist.
    EXPECT_EQ(menu.UpdateAction.Count(), 0);
}

}  // namespace

namespace {

TEST_F(WheelTest, VisibleRaceWheelPlacesItsModelOnTheSuspension) {
    MakeTrack();
    VehicleRig::MakeGround();
    VehicleRig rig = VehicleRig::Make({0, VehicleRig::RideHeight, 0}, [](VehicleRig& r) {
        for (Wheel* w : r.wheels)
            w->MaxSuspensionWheelAngle = 100;  // large, so that the small tilt at rest shows its side
    });
    // Set by hand, as the view is placed only while the car counts as visible.
    rig.car->_VehicleIsVisible = true;
    Steps(60);

    for (int i : {0, 1}) {
        const Wheel& w = *rig.wheels[i];
        const Engine::Transform& view = w.WheelView->GetTransform();
        EXPECT_LT((view.LocalPosition() - w.LocalPosition).Magnitude(), 1e-3f);
        EXPECT_LT(w.LocalPosition.y, 0);  // the centre hangs below the wheel object, on the ground
        // Tilt about forward, outwards-positive on each side: the model's right axis shows it.
        const Vector3 right = view.LocalRotation() * Vector3::Right();
        const float tilt = std::atan2(right.y, right.x) * 57.29578f;
        // The middle of the travel means no tilt. At a position of 0.6 the angle is 0.1 × 100 = 10
        // degrees, negative on the left and positive on the right.
        const float expected = (w.SuspensionPos - 0.5f) * 100 * (i == 0 ? -1.0f : 1.0f);
        // If the wheel rested at the middle, both sides would show about zero and a wrong sign
        // would pass unnoticed.
        ASSERT_GT(std::fabs(expected), 0.2f);
        EXPECT_NEAR(tilt, expected, 0.05f) << i;
    }

    // The model turns by rpm × 6.28 degrees a second (frames without a physics step keep the rpm).
    Wheel& w = *rig.wheels[2];
    w.RPM = 100;
    const float before = w.CurrentRotateAngle;
    RunFrames(1, 0.005);
    // 100 × 0.005 × 6.28 is 3.14 degrees. The difference is taken as an angle, so a turn past 360
    // does not upset it.
    EXPECT_NEAR(Engine::Mathf::DeltaAngle(before, w.CurrentRotateAngle), 100 * 0.005f * 6.28f, 1e-3f);

    // Not on screen: the view stays where it is.
    rig.car->_VehicleIsVisible = false;
    // The rpm is still 100, so the angle stands still because of the visibility alone.
    const float held = w.CurrentRotateAngle;
    RunFrames(1, 0.005);
    EXPECT_EQ(w.CurrentRotateAngle, held);
}

}  // namespace

namespace {

TEST_F(WheelTest, MenuWheelShowsTheHubAtItsRadiusFollowingSteerWithoutSpin) {
    // The shipped balance, with the hub pointed at a small prefab of this test's own.
    Tarvik::GameBalance::RegisterBalanceTypes();
    Engine::SceneFiles::Register();
    Engine::Assets::ClearCache();
    // The balance is loaded from the shipped content first. The root moves to the temporary folder
    // only afterwards, since just the hub prefab exists there.
    Engine::Assets::SetContentRoot(ContentDir());
    Tarvik::B::Reset();
    std::string error;
    ASSERT_TRUE(Tarvik::B::TryLoad(error)) << error;
    ASSERT_TRUE(Engine::Files::WriteAtomic(TempDir() / "content" / "Hubs" / "Hub.object",
                                           R"({ "name": "Hub", "children": [ { "name": "Disc" } ] })"));
    Engine::Assets::SetContentRoot(TempDir() / "content");
    auto& hubRef = Tarvik::B::CarTuningSettings().HubObject;
    // hubRef points into the loaded balance itself, so the shipped value is copied here. It is
    // written back before B::Reset, after which the reference must not be used.
    const Tarvik::GameObjectAssetRef shipped = hubRef;
    hubRef = Tarvik::GameObjectAssetRef("Hubs/Hub.object");

    GameObject::Create("Menu").AddComponent<Tarvik::MainMenuController>();
    // The car has to be built while the reference and the content root both lead to the test's
    // prefab. They can be restored right after, as the hub already exists by then.
    VehicleRig rig = VehicleRig::Make({0, 1, 0});
    hubRef = shipped;
    Tarvik::B::Reset();
    Engine::Assets::SetContentRoot(ContentDir());

    Wheel& w = *rig.wheels[1];
    ASSERT_TRUE(w.WheelHub);
    EXPECT_EQ(w.WheelHub->GetTransform().Parent(), &w.GetTransform());
    EXPECT_FLOAT_EQ(w.WheelHub->GetTransform().LocalScale().y, VehicleRig::Radius);

    rig.colliders[1]->SetSteerAngle(-30);
    w.RPM = 200;  // a menu wheel spins its model but never its hub
    RunFrames(3);
    const Engine::Transform& hub = w.WheelHub->GetTransform();
    EXPECT_EQ(hub.LocalPosition(), w.WheelView->GetTransform().LocalPosition());
    const Vector3 forward = hub.LocalRotation() * Vector3::Forward();
    EXPECT_NEAR(forward.x, std::sin(-30 * 0.0174533f), 1e-4f);
    // Steering turns the hub about the vertical and leaves its forward axis level. Any spin about
    // the axle would tilt that axis, while the model's angle below does move on.
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    EXPECT_GT(w.CurrentRotateAngle, 0);
}

}  // namespace
