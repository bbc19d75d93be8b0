/*
 * Gives driving tests a complete car and a scene for it to run in. DriveRig::Make assembles the
 * car while its root is inactive, fills in its records, lets the caller adjust them and activates
 * the root last. DriveTest prepares settings, balance, race controller and ground in SetUp, so a
 * test makes its car after that, starts the race, presses the pedals through the computer driver
 * and advances in steps of 0.02 s. ForwardSpeed and AllFinite then read the result.
 */
#pragma once
// A race car built from code on a flat ground box: a 1300 kg body on four wheel objects (front left, front
// right, rear left, rear right) with colliders and wheel components, rear drive, five gears and a computer
// driver at its pedals. The race controller exists, so the car runs its steps; the race starts on Start().
// The shipped balance and a desktop's settings are loaded, with the automatic gearbox.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/race/GameController.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/GameSettings.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/settings/SettingsFixture.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace Testing {

// A handful of pointers to scene objects, cheap to return by value. It owns nothing, so the
// pointers are good for as long as the scene objects exist.
struct DriveRig {
    Engine::GameObject* root = nullptr;
    Tarvik::CarController* car = nullptr;
    Tarvik::BaseAIControl* driver = nullptr;
    Engine::Rigidbody* body = nullptr;
    std::array<Tarvik::Wheel*, 4> wheels{};

    // Also the radius given to the wheel colliders; RideHeight depends on it and has to change
    // with it.
    static constexpr float Radius = 0.33f;
    // Height of the root above the ground when the car stands on its wheels.
    static constexpr float RideHeight = 0.43f;

    // The drivetrain and handling records of a lively race car.
    static void Configure(Tarvik::CarController& c) {
        using Engine::AnimationCurve;
        c.Engine.MaxMotorTorque = 480;
        c.Engine.MotorTorqueFromRpmCurve = AnimationCurve::Linear({{0, 0.6f}, {4, 1}, {8, 0.85f}});
        c.Engine.MaxRPM = 8000;
        c.Engine.MinRPM = 900;
        c.Engine.RPMEngineToRPMWheelsFast = 8;
        c.Engine.RPMEngineToRPMWheelsSlow = 4;
        c.Engine.CutOffRPM = 7600;
        c.Engine.TargetCutOffRPM = 7000;
        c.Engine.CutOffTime = 0.1f;
        // The two limits lie far enough apart to avoid shifting back and forth. Going from ratio
        // 3.2 to 2.1 at 7000 rpm brings the engine to about 4594 rpm at the same wheel speed, well
        // above 2000, and the closer upper gears drop less.
        c.Engine.RPMToNextGear = 7000;
        c.Engine.RPMToPrevGear = 2000;
        c.Gearbox.TorqueToWheelsCurve = AnimationCurve::Linear({{1.1f, 1}, {1.6f, 0}});
        c.Gearbox.GearsRatio = {3.2f, 2.1f, 1.5f, 1.15f, 0.9f};
        // Has to match the number of ratios in the list above.
        c.Gearbox.GearsCount = 5;
        c.Gearbox.MainRatio = 3.5f;
        c.Gearbox.ReversGearRatio = 3;
        c.Clutch.ChangeUpGearTime = 0.2f;
        c.Clutch.ChangeDownGearTime = 0.1f;
        c.Steer.MaxSteerAngle = 35;
        c.Steer.SteerChangeSpeed = AnimationCurve::Constant(150);
        c.Steer.SteerChangeSpeedToVelocity = AnimationCurve::Constant(1);
        c.Steer.SteerChangeSpeedFromVelocity = AnimationCurve::Constant(1);
        c.Steer.MaxVelocityAngleForHelp = 120;
        c.Steer.MinSpeedForHelp = 5;
        c.Steer.MaxSpeedForMaxAngularHelp = 20;
        c.Steer.DriftLimit = 60;
        c.Steer.StiffnessForceCurve = AnimationCurve::Constant(1);  // full grip at every suspension position
        // The gear table as the set-up builds it: reverse, neutral, then the forward gears.
        c.AllGearsRatio = {-c.Gearbox.ReversGearRatio * c.Gearbox.MainRatio, 0};
        // The finished table is -10.5, 0, 11.2, 7.35, 5.25, 4.025, 3.15, so the first forward gear
        // sits at index 2. It is assigned afresh above, so configuring a car twice does not append
        // the gears twice.
        for (float g : c.Gearbox.GearsRatio)
            c.AllGearsRatio.push_back(g * c.Gearbox.MainRatio);
    }

    // `beforeStart` runs on the inactive car, after its components are made and before their creation hooks.
    static DriveRig Make(std::string name, Engine::Vector3 position, bool configure = true,
                         Engine::Quaternion rotation = {},
                         const std::function<void(DriveRig&)>& beforeStart = {}) {
        using namespace Engine;
        DriveRig rig;
        rig.root = &GameObject::Create(std::move(name));
        // Nothing may start on a half-built car: wheels, body and records are all linked before
        // the root is switched on at the end.
        rig.root->SetActive(false);
        rig.root->GetTransform().SetPositionAndRotation(position, rotation);

        auto& shell = GameObject::Create("Body");
        shell.GetTransform().SetParent(&rig.root->GetTransform(), false);
        // The box is 1.1 m high, so its underside is 0.6 - 0.55 = 0.05 m above the root, which
        // leaves about 0.48 m to the ground at RideHeight.
        shell.GetTransform().SetLocalPosition({0, 0.6f, 0});
        shell.AddComponent<BoxCollider>().SetSize({1.8f, 1.1f, 4.2f});
        shell.AddComponent<MeshFilter>().SetSharedMesh(Meshes::Box({1.8f, 1.1f, 4.2f}));
        shell.AddComponent<MeshRenderer>();

        auto& com = GameObject::Create("COM");
        com.GetTransform().SetParent(&rig.root->GetTransform(), false);
        com.GetTransform().SetLocalPosition({0, 0.07f, 0});

        // Negative x is left and positive z is ahead. The code below relies on this order: an
        // index under 2 is a front wheel, and wheels 2 and 3 are the driven ones.
        const std::array<Vector3, 4> at = {
            {{-0.8f, 0, 1.35f}, {0.8f, 0, 1.35f}, {-0.8f, 0, -1.35f}, {0.8f, 0, -1.35f}}};
        for (std::size_t i = 0; i < 4; i++) {
            auto& o = GameObject::Create("Wheel" + std::to_string(i));
            o.GetTransform().SetParent(&rig.root->GetTransform(), false);
            o.GetTransform().SetLocalPosition(at[i]);
            auto& c = o.AddComponent<WheelCollider>();
            c.SetRadius(Radius);
            c.SetMass(40);
            // Half of this travel plus the radius, 0.1 + 0.33, is the RideHeight of 0.43; change
            // them together.
            c.SetSuspensionDistance(0.2f);
            c.SetSuspensionSpring({50000, 4500, 0.5f});
            c.SetForceAppPointDistance(0.15f);
            c.SetForwardFriction({0.25f, 1.25f, 0.7f, 1.0f, 1});
            // The rear curve has the higher values, 1.35 and 1.15 against 1.2 and 1.02, so the
            // driven axle holds sideways better than the steered one.
            c.SetSidewaysFriction(i < 2 ? WheelFrictionCurve{0.15f, 1.2f, 0.5f, 1.02f, 1}
                                        : WheelFrictionCurve{0.12f, 1.35f, 0.5f, 1.15f, 1});
            auto& w = o.AddComponent<Tarvik::Wheel>();
            w.SteeringWheel = i < 2;
            w.DriveWheel = i >= 2;
            w.HandBrakeWheel = i >= 2;
            // Braking is biased to the front: 3800 for the front pair against 2000 for the rear.
            w.MaxBrakeTorque = i < 2 ? 1900.0f : 1000.0f;
            rig.wheels[i] = &w;
        }
        rig.body = &rig.root->AddComponent<Rigidbody>();
        rig.body->SetMass(1300);
        rig.body->SetDrag(0.03f);
        // These are the moments of a solid 1300 kg box of the shell's size. About x, for example,
        // 1300 / 12 * (1.1² + 4.2²) is about 2042. A new mass or shell size needs new values.
        rig.body->SetInertiaTensor({2042, 2262, 482});
        rig.driver = &rig.root->AddComponent<Tarvik::BaseAIControl>();
        rig.car = &rig.root->AddComponent<Tarvik::CarController>();
        for (auto* w : rig.wheels)
            rig.car->Wheels.push_back(w);
        rig.car->COM = &com;
        // Without this the drivetrain records keep their defaults and the caller fills them. The
        // two torque shares are keyed by wheel and add up to 1.
        if (configure) {
            Configure(*rig.car);
            rig.car->DriveWheels = {rig.wheels[2], rig.wheels[3]};
            rig.car->WheelsTorquePercent[rig.wheels[2]] = 0.5f;
            rig.car->WheelsTorquePercent[rig.wheels[3]] = 0.5f;
        }
        // Comes after the configuration, so the callback can override any record set above.
        if (beforeStart)
            beforeStart(rig);
        rig.root->SetActive(true);
        return rig;
    }

    // Writes all three controls on each call, so Pedals(1) also centres the steering and releases
    // the handbrake.
    void Pedals(float vertical, float steer = 0, bool handBrake = false) const {
        driver->SetVertical(vertical);
        driver->SetHorizontal(steer);
        driver->SetHandBrake(handBrake);
    }
    // Projects the velocity on the car's forward axis: sideways sliding adds nothing and reversing
    // gives a negative speed.
    float ForwardSpeed() const {
        return Engine::Vector3::Dot(body->Velocity(), root->GetTransform().Forward());
    }
};

// A race scene with the shipped balance and a desktop's settings.
class DriveTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        Engine::Physics::Reset();
        // The balance types are registered before the load. If the load fails, the assertion ends
        // SetUp here and GoogleTest skips the test body, so race_ is not used while null.
        Tarvik::GameBalance::RegisterBalanceTypes();
        Tarvik::B::Reset();
        std::string error;
        ASSERT_TRUE(Tarvik::B::TryLoad(error)) << error;
        Tarvik::SettingsProfile::Init();
        // Settings are changed after Init, so that these values are the ones left in force.
        Tarvik::SettingsProfile::Game::Gearbox()->SetValue(1);
        Tarvik::SettingsProfile::Control::Drifthelper()->SetValue(0);
        race_ = &Engine::GameObject::Create("Race").AddComponent<Tarvik::GameController>();
        auto& ground = Engine::GameObject::Create("Ground");
        // The box is 1 m thick and centred at -0.5, which puts its top at height 0. It reaches
        // 1000 m from the origin in each direction along x and z.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().SetSize({2000, 1, 2000});
    }
    void TearDown() override {
        Engine::Physics::Reset();
        Tarvik::B::Reset();
        SettingsTest::TearDown();
    }

    Tarvik::GameController& Race() const { return *race_; }
    void StartRace() const { race_->RaceIsStarted = true; }
    // 50 steps make one second of driving.
    static void Steps(int steps) { RunFrames(steps, 0.02); }

    // Every run-time float of the car is a number.
    static bool AllFinite(const Tarvik::CarController& c) {
        for (float v :
             {c.EngineRPM, c.TargetRPM, c.EngineLoad, c.CurrentAcceleration, c.CurrentBrake, c.CurrentTurbo,
              c.TCSMultiplayer, c.CurrentSteerAngle, c.PrevSteerAngle, c.TargetHorizontal, c.CurrentSpeed,
              c.VelocityAngle, c.ChangeGearTimer, c.BoostTimer, c.CutOffTimer})
            if (!std::isfinite(v))
                return false;
        const auto p = c.RB->Position();
        const auto w = c.RB->AngularVelocity();
        // One check per vector is enough, because a NaN or infinite component makes the whole sum
        // non-finite.
        return std::isfinite(p.x + p.y + p.z) && std::isfinite(w.x + w.y + w.z);
    }

private:
    Tarvik::GameController* race_ = nullptr;
};

}  // namespace Testing
