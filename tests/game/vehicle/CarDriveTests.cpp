// The car driven on the ground by its computer driver: grid, launch and gearbox, reverse, brakes, steering,
// reset, slipstream, bad content, and the set-up at creation, the limiter, contacts and the drift assist.

#include "tests/game/vehicle/DriveRig.h"

#include "engine/physics/Collision.h"
#include "engine/scene/Time.h"
#include "game/input/UserInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::Vector3;
using Tarvik::CarController;
using Testing::DriveRig;

// Adds nothing to the shared drive fixture; the separate type gives these tests their own suite
// name.
class CarDriveTest : public Testing::DriveTest {};

// A driver port that presses both pedals.
class BothPedals : public Engine::Component, public Tarvik::ICarControl {
    ENGINE_COMPONENT(BothPedals)

public:
    // Set by the test between steps, so the same driver can first hold both pedals and then add
    // the hand brake.
    bool handBrake = false;
    // Throttle and brake are both full here, which the rig's single signed pedal value cannot
    // express.
    float Acceleration() const override { return 1; }
    float BrakeReverse() const override { return 1; }
    float Horizontal() const override { return 0; }
    bool HandBrake() const override { return handBrake; }
    bool Boost() const override { return false; }
    template <class F>
    void Fields(F&) {}
};

// Runs in two phases: two seconds of full throttle held on the grid, then the start and ten
// seconds of driving. The first phase must end on the limiter, because the check right after the
// start is that the limiter lets go.
TEST_F(CarDriveTest, OnTheGridTheEngineHitsTheLimiterThenTheAutomaticPullsAwayWithoutHunting) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    // With a probability of 1 chance plays no part, so a missing backfire is a real failure.
    car.Engine.ProbabilityBackfire = 1;
    car.Turbo = {true, 3, 6, 0.4f};
    int backfires = 0;
    car.BackFireAction.Add([&] { backfires++; });
    Steps(25);  // settle on the springs

    rig.Pedals(1);
    // Peak and cut are gathered on each step, because the limiter comes and goes and a single
    // reading at the end could miss it.
    float peak = 0;
    bool cut = false;
    for (int i = 0; i < 100; i++) {
        Steps(1);
        peak = std::max(peak, car.EngineRPM);
        cut = cut || car.InCutOff;
    }
    EXPECT_EQ(car.CurrentGear(), 0) << "no gear before the start";
    EXPECT_TRUE(rig.wheels[2]->InHandBrake && rig.wheels[3]->InHandBrake);
    EXPECT_LT(std::fabs(rig.ForwardSpeed()), 0.2f);
    EXPECT_TRUE(cut);
    // The turbo spools toward the engine's share of the limit and adds its torque.
    EXPECT_GT(car.CurrentTurbo, 0.7f);
    EXPECT_LE(car.CurrentTurbo, 1);
    // The curve takes thousands of rpm. The last turbo value is its share of extra torque: a full
    // turbo multiplies the curve by 1.4, one at 0.7 by 1.28.
    EXPECT_NEAR(
        car.CurrentMotorTorque(),
        car.Engine.MotorTorqueFromRpmCurve.Evaluate(car.EngineRPM * 0.001f) * (1 + car.CurrentTurbo * 0.4f),
        1e-4f);
    rig.Pedals(0.1f);
    Steps(30);
    EXPECT_LT(car.CurrentTurbo, 0.1f) << "below a fifth of throttle it blows off";
    // Full throttle again for the launch; the peak checked next was recorded in the grid loop and
    // does not change with it.
    rig.Pedals(1);
    EXPECT_GE(peak, car.Engine.CutOffRPM);
    EXPECT_LT(peak, car.Engine.CutOffRPM + 200);
    // At most one backfire per 0.2 s over the two seconds.
    EXPECT_GE(backfires, 1);
    EXPECT_LE(backfires, 10);

    std::vector<int> gears;
    // Added while the car is still in neutral, so the first entry recorded is the change into
    // first.
    car.OnChangeGearAction.Add([&](int gear) { gears.push_back(gear); });
    StartRace();
    Steps(1);
    EXPECT_FALSE(car.InCutOff) << "the start releases the limiter";
    EXPECT_LE(car.EngineRPM, car.Engine.TargetCutOffRPM);

    Steps(500);
    EXPECT_GT(rig.ForwardSpeed(), 35);
    ASSERT_GE(gears.size(), 4u);
    // Entry 0 must be gear 1, entry 1 gear 2 and so on. Hunting such as 1, 2, 1 fails at the third
    // entry, where 3 is expected.
    for (size_t i = 0; i < gears.size(); i++)
        EXPECT_EQ(gears[i], static_cast<int>(i) + 1)
            << "gear change " << i << ": full throttle only shifts up";
    EXPECT_LE(car.CurrentGear(), 5);
    EXPECT_TRUE(AllFinite(car));
}

TEST_F(CarDriveTest, AtRestTheBrakePedalSelectsReverseAndDrivesBackwards) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    StartRace();
    Steps(25);
    // Starting from first shows both halves of the change: one step to neutral, the next to
    // reverse.
    car.SetCurrentGear(1);
    rig.Pedals(-1);
    Steps(1);
    EXPECT_EQ(car.CurrentGear(), 0) << "first drops to neutral at rest without throttle";
    Steps(1);
    EXPECT_EQ(car.CurrentGear(), -1);
    Steps(150);
    EXPECT_LT(rig.ForwardSpeed(), -3) << "the brake pedal drives the car backwards in reverse";
    EXPECT_EQ(car.VehicleDirection(), -1);

    // The throttle brakes while reversing; at rest it goes to neutral, then into first.
    rig.Pedals(1);
    std::vector<int> gears;
    car.OnChangeGearAction.Add([&](int gear) { gears.push_back(gear); });
    // The listener is already attached and the car is already in reverse, so an event here would
    // put a false first entry in the list.
    car.SetCurrentGear(-1);
    EXPECT_TRUE(gears.empty()) << "setting the gear it has is no change";
    // Six seconds leave time to brake the backward roll to rest, pass through neutral and pull
    // away forwards.
    Steps(300);
    ASSERT_GE(gears.size(), 2u);
    EXPECT_EQ(gears[0], 0);
    EXPECT_EQ(gears[1], 1);
    EXPECT_GT(rig.ForwardSpeed(), 3);
}

TEST_F(CarDriveTest, AtFullLockTheCarPullsAwayOnLittleThrottleAndAtSpeedBothWheelsSteerAlike) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    StartRace();
    Steps(25);
    // A tenth of the throttle at full lock is little enough that wheels fighting each other would
    // hold the car back.
    rig.Pedals(0.1f, 1);
    Steps(200);
    EXPECT_GT(car.CurrentSpeed, 1.5f) << "the front wheels roll round one centre instead of scrubbing";

    rig.Pedals(0, 0.2f);
    // The speed is set directly, so the check needs no run-up and the car is still on straight
    // ground contact.
    rig.body->SetVelocity(rig.root->GetTransform().Forward() * 20);
    Steps(1);
    // Both wheels are compared with the angle the car has after this step, not with the requested
    // one, so the steering rate does not matter. At this speed no inner and outer correction is
    // left.
    EXPECT_FLOAT_EQ(rig.wheels[0]->WheelCollider->SteerAngle(), car.CurrentSteerAngle);
    EXPECT_FLOAT_EQ(rig.wheels[1]->WheelCollider->SteerAngle(), car.CurrentSteerAngle);
}

TEST_F(CarDriveTest, BrakesStopTheCarAndAntiLockReleasesOnlyWhenItIsFitted) {
    for (float absPower : {1.0f, 0.0f}) {
        // The cars stand at x 20 and x 0, one with anti-lock at full power and one without.
        auto rig = DriveRig::Make("Car", {absPower * 20, Testing::DriveRig::RideHeight, 0});
        auto& car = *rig.car;
        car.AbsPower = absPower;
        StartRace();
        rig.Pedals(1);
        Steps(200);
        const float speed = rig.ForwardSpeed();
        ASSERT_GT(speed, 20);
        const Vector3 from = rig.body->Position();
        rig.Pedals(-1);
        bool released = false;
        // Ends as soon as the car is nearly at rest, or after eight seconds if it never stops, in
        // which case the speed check below fails.
        for (int i = 0; i < 400 && rig.ForwardSpeed() > 0.5f; i++) {
            Steps(1);
            released = released || car.ABSIsActive;
        }
        EXPECT_LT(rig.ForwardSpeed(), 0.5f) << "abs " << absPower;
        // This is v squared over 2a with a = 0.6 g. From 20 m/s it allows about 34 m.
        EXPECT_LT((rig.body->Position() - from).Magnitude(), speed * speed / (2 * 0.6f * 9.81f))
            << "abs " << absPower << ": stops within what 0.6 g gives";
        // Anti-lock must have released at least once when fitted, and not on a single step when
        // its power is 0.
        EXPECT_EQ(released, absPower > 0);
        Engine::DestroyImmediate(rig.root);
    }
}

TEST_F(CarDriveTest, BothPedalsSpinTheDrivenAxleAndTheHandBrakeOpensTheClutch) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    StartRace();
    rig.Pedals(1);
    Steps(100);
    // The torque checks below only mean something with a gear engaged.
    ASSERT_GE(car.CurrentGear(), 1);

    auto& both = rig.root->AddComponent<BothPedals>();
    car.SetCarControl(&both);
    Steps(10);
    // The front wheels brake while the driven rear wheels are left unbraked and keep their torque,
    // which is what lets them spin on the spot.
    EXPECT_GT(rig.wheels[0]->WheelCollider->BrakeTorque(), 0);
    EXPECT_EQ(rig.wheels[2]->WheelCollider->BrakeTorque(), 0);
    EXPECT_EQ(rig.wheels[3]->WheelCollider->BrakeTorque(), 0);
    EXPECT_GT(rig.wheels[2]->WheelCollider->MotorTorque(), 0);

    // The throttle stays full, so the torque can only drop to zero because of the hand brake.
    both.handBrake = true;
    Steps(1);
    EXPECT_EQ(rig.wheels[2]->WheelCollider->MotorTorque(), 0);
    EXPECT_EQ(rig.wheels[3]->WheelCollider->MotorTorque(), 0);
}

TEST_F(CarDriveTest, SteeringIsRateLimitedAndLeansIntoASlide) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    StartRace();
    Steps(25);
    rig.Pedals(0, 1);
    Steps(1);
    // 150 degrees a second at 50 steps a second.
    EXPECT_NEAR(car.CurrentSteerAngle, 3, 1e-4f);
    // The sign of the second argument tells the side: negative for the left wheel, positive for
    // the right.
    EXPECT_NEAR(rig.wheels[0]->WheelCollider->SteerAngle(), CarController::AckermannAngle(3, -0.8f, 2.7f),
                1e-4f)
        << "at rest the left wheel, outside a right turn, steers a little less";
    EXPECT_NEAR(rig.wheels[1]->WheelCollider->SteerAngle(), CarController::AckermannAngle(3, 0.8f, 2.7f),
                1e-4f);
    EXPECT_EQ(rig.wheels[2]->WheelCollider->SteerAngle(), 0) << "rear wheels do not steer";
    // At 3 degrees a step, 21 steps would give 63 degrees, so the angle has to stop at the 35
    // degree lock. One step of opposite steering then brings it to 32.
    Steps(20);
    EXPECT_FLOAT_EQ(car.CurrentSteerAngle, 35);
    rig.Pedals(0, -1);
    Steps(1);
    EXPECT_NEAR(car.CurrentSteerAngle, 32, 1e-4f);

    // Sliding right at 20 degrees in first gear, no steering: the target is 10 degrees of countersteer.
    for (int gear : {1, -1}) {
        // Current and previous angle are both cleared, so the second pass does not start from what
        // the first one left.
        car.CurrentSteerAngle = car.PrevSteerAngle = 0;
        car.Steer.HelpDriftIntensity = 0.5f;
        rig.Pedals(0, 0);
        car.SetCurrentGear(gear);
        // A positive angle about up turns the velocity to the right of the nose, while the car
        // itself keeps its heading.
        const Vector3 v =
            Engine::Quaternion::AngleAxis(20, Vector3::Up()) * rig.root->GetTransform().Forward() * 15;
        rig.body->SetVelocity(v);
        Steps(1);
        if (gear > 0)
            EXPECT_NEAR(car.CurrentSteerAngle, 3, 0.2f) << "leans toward the slide at the steering rate";
        else
            EXPECT_NEAR(car.CurrentSteerAngle, 0, 1e-4f) << "no help in reverse";
    }
}

TEST_F(CarDriveTest, AWheelDeviceSteersAtOnceAndTheNextDriverRemovesThePlayersInput) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    auto& car = *rig.car;
    StartRace();
    Steps(25);
    // The handle turns false once its component is destroyed, which a plain pointer could not
    // show.
    Engine::Handle<Tarvik::BaseAIControl> firstDriver = rig.driver;
    auto& input = Engine::GameObject::Create("Player").AddComponent<Tarvik::UserInput>();
    car.SetCarControl(&input);
    EXPECT_FALSE(car.IsAI);
    EXPECT_EQ(car.UserInput.Get(), &input);

    // Half of the 35 degree lock is 17.5. The first step gets only 3 degrees of the way; with the
    // wheel device flagged, the next one jumps straight to 17.5.
    input.SetHorizontal(0.5f);
    Steps(1);
    EXPECT_FALSE(firstDriver) << "the old driver goes";
    EXPECT_NEAR(car.CurrentSteerAngle, 3, 1e-4f) << "a keyboard or pad is rate-limited";
    input.SteeringWheelIsActive = true;
    Steps(1);
    EXPECT_FLOAT_EQ(car.CurrentSteerAngle, 17.5f) << "a steering wheel maps straight to the wheels";
    EXPECT_NEAR(rig.wheels[1]->WheelCollider->SteerAngle(), CarController::AckermannAngle(17.5f, 0.8f, 2.7f),
                1e-4f)
        << "at rest the inner wheel steers further";

    // Taken before the swap back, so that the removal of the player's input can be seen
    // afterwards.
    Engine::Handle<Tarvik::UserInput> player = &input;
    auto& ai = Engine::GameObject::Create("Driver").AddComponent<Tarvik::BaseAIControl>();
    car.SetCarControl(&ai);
    // The old driver is looked for only after a step has run, as with the first swap.
    Steps(1);
    EXPECT_FALSE(player);
    EXPECT_FALSE(car.UserInput);
    EXPECT_TRUE(car.IsAI);
}

TEST_F(CarDriveTest, ResetStandsTheCarUpTwoMetresHigherFacingTheSameWay) {
    // Yawed by 30 degrees and rolled half a turn, the car drops from 3 m onto its roof. The yaw
    // comes first in the product, so the roll is about the car's own forward axis.
    auto rig = DriveRig::Make("Car", {5, 3, 7}, true,
                              Engine::Quaternion::AngleAxis(30, Vector3::Up()) *
                                  Engine::Quaternion::AngleAxis(180, Vector3::Forward()));
    auto& car = *rig.car;
    std::vector<int> order;
    // The late listener is added first. The expected 1, 2 can then only come from the order
    // values, not from the order of adding.
    car.ResetVehicleAction.AddAction([&] { order.push_back(2); }, Tarvik::Order::Late);
    car.ResetVehicleAction.AddAction([&] { order.push_back(1); }, Tarvik::Order::Early);
    StartRace();
    Steps(100);  // lands on its roof
    // Gear and engine speed are moved away from their reset values, so that neutral and MinRPM
    // afterwards prove the reset wrote them.
    car.SetCurrentGear(2);
    car.EngineRPM = 5000;
    const Vector3 before = rig.body->Position();
    const float yaw = rig.root->GetTransform().EulerAngles().y;
    ASSERT_NEAR(rig.root->GetTransform().Up().y, -1, 0.05f) << "on its roof";
    ASSERT_NEAR(yaw, 30, 5);
    // No step follows before the checks, so gravity has not acted yet and the height is exactly 2
    // m more.
    car.ResetVehicle();
    EXPECT_NEAR(rig.body->Position().y, before.y + 2, 1e-4f);
    EXPECT_NEAR(rig.body->Position().x, before.x, 1e-4f);
    EXPECT_NEAR(rig.root->GetTransform().Up().y, 1, 1e-5f);
    EXPECT_NEAR(rig.root->GetTransform().EulerAngles().y, yaw, 0.05f);
    EXPECT_EQ(rig.body->Velocity().SqrMagnitude(), 0);
    EXPECT_EQ(rig.body->AngularVelocity().SqrMagnitude(), 0);
    EXPECT_EQ(car.CurrentGear(), 0);
    EXPECT_EQ(car.EngineRPM, car.Engine.MinRPM);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(CarDriveTest, EnteringAResetTriggerResetsTheCar) {
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
    StartRace();
    Steps(25);
    auto& zone = Engine::GameObject::Create("ResetZone");
    zone.SetLayer(12);  // in the shipped reset mask
    zone.GetTransform().SetPosition({0, 1, 0});
    auto& box = zone.AddComponent<Engine::BoxCollider>();
    // Centred at height 1, the box spans 0 to 2 m in height and 4 m to each side along z, so the
    // car is inside it from the next step on.
    box.SetSize({6, 2, 8});
    box.SetIsTrigger(true);
    // Puts the car in gear so that the return to neutral is visible.
    rig.car->SetCurrentGear(1);
    const float y = rig.body->Position().y;
    Steps(1);
    // The reset lifts by 2 m; 1.5 leaves room for whatever else the same step does to the height.
    EXPECT_GT(rig.body->Position().y, y + 1.5f);
    EXPECT_EQ(rig.car->CurrentGear(), 0);
}

TEST_F(CarDriveTest, SlipstreamDraftsBehindAnotherCarButNeverAtRestOrThroughItsOwnBody) {
    auto follower = DriveRig::Make("Follower", {0, Testing::DriveRig::RideHeight, 0});
    auto leader = DriveRig::Make(
        "Leader", {0, Testing::DriveRig::RideHeight, 14.2f});  // its tail 10 m ahead of the nose
    StartRace();
    Steps(25);
    // The drag without any draft is the base for all later comparisons.
    const float awake = follower.car->AwakeDrag;
    ASSERT_GT(awake, 0);
    EXPECT_FLOAT_EQ(follower.body->Drag(), awake) << "at rest the probe sees nothing";
    EXPECT_FALSE(follower.car->SlipStreamHit.collider);

    const Vector3 forward = follower.root->GetTransform().Forward();
    // Both velocities are written again before each step, so tyres and drag cannot change the gap
    // while the draft takes effect.
    for (int i = 0; i < 16; i++) {
        follower.body->SetVelocity(forward * 20);
        leader.body->SetVelocity(forward * 20);
        Steps(1);
    }
    // A full draft takes a quarter off the drag; the tolerance is 2 percent of the undrafted
    // value.
    EXPECT_NEAR(follower.body->Drag(), awake * 0.75f, awake * 0.02f);
    EXPECT_FLOAT_EQ(leader.body->Drag(), awake) << "nothing ahead of the leader";

    // Reversing, the probe starts at the nose and runs back through the car itself.
    for (int i = 0; i < 16; i++) {
        // The leader stands still while the follower backs away from it, and the drag must return
        // to the full value. A probe that took the car's own body for a car ahead would keep it
        // lowered.
        follower.body->SetVelocity(forward * -20);
        leader.body->SetVelocity({});
        Steps(1);
    }
    EXPECT_FLOAT_EQ(follower.body->Drag(), awake);
}

TEST_F(CarDriveTest, InTheAirAboveFiveMetresASecondTheCarTurnsIntoItsFlight) {
    auto slow = DriveRig::Make("Slow", {0, 50, 0});
    auto fast = DriveRig::Make("Fast", {20, 50, 0});
    StartRace();
    // These 1.1 seconds of free fall cost about 6 m of the 50, so the ground stays far away.
    Steps(55);  // more than a second since the last contact (there was none)
    ASSERT_FALSE(fast.car->VehicleIsGrounded);
    // Both fly sideways to the right, one just below and one just above 5 m/s.
    slow.body->SetVelocity({4.9f, 0, 0});
    fast.body->SetVelocity({5.2f, 0, 0});
    // With the spin cleared, the yaw read after one step is that step's work alone. For the fast
    // car it is about 0.00156 rad/s.
    slow.body->SetAngularVelocity({});
    fast.body->SetAngularVelocity({});
    Steps(1);
    EXPECT_EQ(slow.body->AngularVelocity().y, 0);
    // Yawed toward the flight at 3 rad/s, blended by speed / 100 x 0.01.
    EXPECT_NEAR(fast.body->AngularVelocity().y, 3 * 0.052f * 0.01f, 2e-5f);
}

TEST_F(CarDriveTest, ContentZerosAndAMissingGearTableLetNoNumberGoBad) {
    // No records at all: no gear table, so neither engine, gearbox nor steering runs.
    auto bare = DriveRig::Make("Bare", {0, Testing::DriveRig::RideHeight, 0}, false);
    // Every record at zero but with a gear table of zero ratios.
    auto zero = DriveRig::Make("Zero", {10, Testing::DriveRig::RideHeight, 0}, false);
    // A table that exists lets engine and gearbox run, and its zero ratios then reach each
    // calculation that uses them.
    zero.car->AllGearsRatio = {0, 0, 0, 0};
    zero.car->DriveWheels = {zero.wheels[2], zero.wheels[3]};
    // Traction control, anti-lock, turbo and boost are switched on so that their sums also run on
    // zero settings.
    zero.car->TCSPower = 1;
    zero.car->AbsPower = 1;
    zero.car->Turbo.EnableTurbo = true;
    zero.car->Boost.BoostCount = 2;
    StartRace();
    for (auto* rig : {&bare, &zero}) {
        rig->Pedals(1, 1);
        rig->driver->SetBoost(true);
    }
    // Three seconds in three parts: full throttle and right lock, then from step 60 brake, left
    // lock and hand brake, then from step 100 throttle and half right lock.
    for (int i = 0; i < 150; i++) {
        if (i == 60)
            for (auto* rig : {&bare, &zero})
                rig->Pedals(-1, -1, true);
        if (i == 100)
            for (auto* rig : {&bare, &zero})
                rig->Pedals(1, 0.5f, false);
        Steps(1);
        // Checked on each step and not only at the end, so the message names the first step at
        // which a number went bad.
        ASSERT_TRUE(AllFinite(*bare.car)) << "step " << i;
        ASSERT_TRUE(AllFinite(*zero.car)) << "step " << i;
    }
    // Throttle and steering were both requested throughout, so zeros here mean the steps were
    // skipped, not that there was no input.
    EXPECT_EQ(bare.car->CurrentAcceleration, 0) << "the engine step did not run";
    EXPECT_EQ(bare.car->CurrentSteerAngle, 0);
    EXPECT_EQ(bare.car->CurrentGear(), 0);
    EXPECT_EQ(bare.wheels[0]->WheelCollider->SteerAngle(), 0);
}

TEST_F(CarDriveTest, CreationSortsLayersPairsTheAxlesAndTheSteeringWheelMeshFollowsTheLock) {
    Engine::GameObject* mesh = nullptr;
    // The mesh is hung on the car inside the callback because the car reads its starting tilt
    // during creation; attached after Make, it would come too late.
    auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0}, true, {}, [&](DriveRig& r) {
        mesh = &Engine::GameObject::Create("SteerWheel");
        mesh->GetTransform().SetParent(&r.root->GetTransform(), false);
        mesh->GetTransform().SetLocalRotation(Engine::Quaternion::AngleAxis(20, Vector3::Right()));
        r.car->SteerWheel = mesh;
        r.car->SteerWheelMaxAngle = 450;
    });
    auto& car = *rig.car;
    const auto& layers = Tarvik::B::LayerSettings();
    EXPECT_EQ(rig.root->GetTransform().Find("Body")->GetGameObject().Layer(), layers.CarLayer.value);
    for (auto* w : rig.wheels)
        EXPECT_EQ(w->GetGameObject().Layer(), layers.WheelLayer.value);
    // Each wheel is paired with the one across the same axle, and the link must run both ways: 0
    // with 1, 2 with 3.
    EXPECT_EQ(rig.wheels[0]->AntiRollWheel.Get(), rig.wheels[1]);
    EXPECT_EQ(rig.wheels[1]->AntiRollWheel.Get(), rig.wheels[0]);
    EXPECT_EQ(rig.wheels[2]->AntiRollWheel.Get(), rig.wheels[3]);
    EXPECT_EQ(rig.wheels[3]->AntiRollWheel.Get(), rig.wheels[2]);
    ASSERT_EQ(car.SteeringWheels.size(), 2u);
    EXPECT_EQ(car.SteeringWheels[0].Get(), rig.wheels[0]);
    EXPECT_EQ(car.SteeringWheels[1].Get(), rig.wheels[1]);
    EXPECT_NEAR(car.SteerWheelStartXAngle, 20, 1e-3f);

    StartRace();
    Steps(25);
    // Half lock to the right: the mesh keeps its tilt and turns by half of its 450 degrees.
    rig.Pedals(0, 0.5f);
    // At 3 degrees a step the 17.5 degrees are reached in six steps, so 20 leave the steering at
    // rest on its target.
    Steps(20);
    ASSERT_NEAR(car.CurrentSteerAngle, 17.5f, 1e-3f);
    // 17.5 of 35 degrees is half lock, and half of 450 is 225. The tilt is the left factor, so the
    // turn is about the axis of the tilted wheel; swapped, the wheel would wobble.
    const Engine::Quaternion expected = Engine::Quaternion::AngleAxis(20, Vector3::Right()) *
                                        Engine::Quaternion::AngleAxis(225, Vector3::Back());
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(Engine::Quaternion::Dot(mesh->GetTransform().LocalRotation(), expected)), 1, 1e-5f);
}

TEST_F(CarDriveTest, InTopGearTheLimiterTrimsTheEngineWithoutBackfireBelowItCutsToTheTarget) {
    for (int gear : {5, 4}) {
        auto rig =
            DriveRig::Make("Car" + std::to_string(gear), {gear * 10.0f, Testing::DriveRig::RideHeight, 0});
        auto& car = *rig.car;
        car.Engine.ProbabilityBackfire = 1;
        car.Engine.RPMEngineToRPMWheelsSlow = 0;  // without throttle the engine holds its speed
        car.Engine.RPMEngineToRPMWheelsFast = 10;
        // The cut lasts a second and the test only 0.24 s, so the lower gear stays in one single
        // cut to the end.
        car.Engine.CutOffTime = 1;
        int backfires = 0;
        car.BackFireAction.Add([&] { backfires++; });
        Steps(25);  // on the grid, held by the hand brake
        // The race has not started, so the automatic does not replace the gear set here.
        car.SetCurrentGear(gear);
        // Set above the limit by hand, and the zero slow rate keeps the engine from losing speed
        // by itself. What changes from here on is the limiter's doing.
        car.EngineRPM = 7650;
        for (int i = 0; i < 12; i++)
            Steps(1);
        EXPECT_TRUE(car.InCutOff) << gear;
        if (gear == 5) {
            EXPECT_EQ(backfires, 0);
            // 8 rpm (a thousandth of MaxRPM) per step while at the limit: 7650 -> 7594, then it stays.
            EXPECT_NEAR(car.EngineRPM, 7594, 0.01f);
        } else {
            // One cut gives one backfire, however many steps it lasts.
            EXPECT_EQ(backfires, 1);
            // The excess over the 7000 target shrinks by a fifth per step, eleven times within the
            // twelve steps: 650 falls to about 56, so the engine ends near 7056 rpm.
            EXPECT_NEAR(car.EngineRPM, 7000 + 650 * std::pow(0.8f, 11.0f), 1);
        }
        Engine::DestroyImmediate(rig.root);
    }
}

TEST_F(CarDriveTest, ContactsAreAnnouncedAndStampedWithTheSceneTime) {
    // Dropped upside down, the car meets the ground with its body and not its wheels, and then
    // stays in contact.
    auto rig = DriveRig::Make("Car", {0, 3, 0}, true, Engine::Quaternion::AngleAxis(180, Vector3::Forward()));
    auto& car = *rig.car;
    int begins = 0, stays = 0;
    Tarvik::VehicleController* who = nullptr;
    car.CollisionAction.Add([&](Tarvik::VehicleController& v, const Engine::Collision&) {
        begins++;
        who = &v;
    });
    car.CollisionStayAction.Add([&](Tarvik::VehicleController&, const Engine::Collision&) { stays++; });
    StartRace();
    float firstContact = -1;
    for (int i = 0; i < 100; i++) {
        Steps(1);
        // Caught in the very step of the first contact, before later contacts can move the stamp
        // on.
        if (begins > 0 && firstContact < 0) {
            firstContact = Engine::Time::TimeSinceLevelLoad();
            EXPECT_FLOAT_EQ(car.LastCollisionTime, firstContact);
        }
    }
    EXPECT_GE(begins, 1);
    EXPECT_EQ(who, &car);
    EXPECT_GT(stays, 10) << "lying on its roof it keeps touching";
    // The stamp equals the present time long after the first hit, so continued contact renews it
    // too.
    EXPECT_FLOAT_EQ(car.LastCollisionTime, Engine::Time::TimeSinceLevelLoad());
}

TEST_F(CarDriveTest, DriftAssistDampsAHumansSlideBeyondTheLimitButNeverAComputerDrivers) {
    // One step of a slide at 70 degrees against a 60 degree limit, yawing back against the slide.
    const auto yawAfterOneStep = [&](bool human, int helper) {
        // The helper setting is global and not part of the car, so it is written at the start of
        // each run and no run depends on the one before.
        Tarvik::SettingsProfile::Control::Drifthelper()->SetValue(helper);
        auto rig = DriveRig::Make("Car", {0, Testing::DriveRig::RideHeight, 0});
        auto& car = *rig.car;
        car.Steer.MaxVelocityAngleForHelp = 120;
        StartRace();
        Steps(25);
        if (human) {
            auto& input = Engine::GameObject::Create("Player").AddComponent<Tarvik::UserInput>();
            car.SetCarControl(&input);
        }
        car.SetCurrentGear(2);
        const Vector3 forward = rig.root->GetTransform().Forward();
        rig.body->SetVelocity(Engine::Quaternion::AngleAxis(70, Vector3::Up()) * forward * 15);
        // A negative yaw turns the car left while it slides to the right.
        rig.body->SetAngularVelocity({0, -2, 0});
        Steps(1);
        const float yaw = rig.body->AngularVelocity().y;
        // The car is removed before the next run puts another one in the same place.
        Engine::DestroyImmediate(rig.root);
        return yaw;
    };
    // Tyres and suspension also change the yaw during the step. Subtracting the run without the
    // helper from the one with it leaves only the assist: it alone would turn -2 into -1.68 rad/s.
    const float humanOff = yawAfterOneStep(true, 0);
    const float humanOn = yawAfterOneStep(true, 1);
    const float aiOn = yawAfterOneStep(false, 1);
    const float aiOff = yawAfterOneStep(false, 0);
    // Factor 0.2 blended by a fifth (four grounded wheels at 50 steps a second): 16 % of -2 rad/s.
    EXPECT_NEAR(humanOn - humanOff, 0.32f, 0.02f);
    // The same pair of runs with a computer driver must agree, since the setting has no effect on
    // it.
    EXPECT_NEAR(aiOn, aiOff, 1e-4f);
}

}  // namespace
