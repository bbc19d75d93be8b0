// Gearbox, clutch and brakes: drive torque through the gear, the shift timer, the automatic gearbox with
// its neutral, first and reverse choice, and the brake pedal with anti-lock braking.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "game/core/MathExtentions.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

#include <cmath>

namespace Tarvik {

namespace {

bool ApproximatelyZero(float v) {
    return ::Engine::Mathf::Approximately(v, 0);
}

}  // namespace

bool CarController::IsAutomaticGearbox() const {
    // Phones have no gearbox setting at all, so the platform is asked first.
    if (SettingsProfile::IsMobilePlatform())
        return true;
    if (auto* gearbox = SettingsProfile::Game::Gearbox(); gearbox && gearbox->Value() != 0)
        return true;
    return IsAI;
}

void CarController::SetCurrentGear(int gear) {
    if (gear == _CurrentGear)
        return;
    _CurrentGear = gear;
    OnChangeGearAction.SafeInvoke(gear);
}

float CarController::EngineMatchedWheelRPM(float engineRPM, float ratio) {
    return MathExtentions::SafeDiv(engineRPM, ratio);
}

float CarController::CutOffTorqueFactor(float engineRPM, float cutOffRPM) {
    const float f = (engineRPM - cutOffRPM) / -300.0f;
    return f > 0 ? (f < 1 ? f : 1.0f) : 0.0f;
}

void CarController::NextGear() {
    if (!RaceIsStarted() || InChangeGear() || CurrentGear() >= TopGear())
        return;
    LastIncreaseGearTime = ::Engine::Time::TimeSinceStart();
    SetCurrentGear(CurrentGear() + 1);
    ChangeGearTimer = Clutch.ChangeUpGearTime;
    PlayBackfireWithProbability();
}

void CarController::PrevGear() {
    if (!RaceIsStarted() || InChangeGear() || CurrentGear() < 0)
        return;
    SetCurrentGear(CurrentGear() - 1);
    ChangeGearTimer = Clutch.ChangeDownGearTime;
}

void CarController::TransmissionStep() {
    const float dt = ::Engine::Time::FixedDeltaTime();
    const float accel = CurrentAcceleration;
    const float ratio = GearRatio(CurrentGear());

    // 1. Drive torque, through the clutch and the gear.
    if (ApproximatelyZero(accel)) {
        for (const auto& handle : DriveWheels)
            if (auto* w = handle.Get())
                w->SetMotorTorque(0);
    } else {
        float torque = InChangeGear() || InHandBrake()
                           ? 0.0f
                           : accel * CurrentMotorTorque() * Engine.MaxMotorTorque * ratio;
        if (CurrentGear() == TopGear())
            torque *= CutOffTorqueFactor(EngineRPM, Engine.CutOffRPM);
        // The wheel speed that matches the engine; the curve passes less torque as the wheels catch up.
        const float matched = EngineMatchedWheelRPM(EngineRPM, ratio);
        for (const auto& handle : DriveWheels) {
            auto* w = handle.Get();
            if (!w)
                continue;
            const auto share = WheelsTorquePercent.find(handle);
            float t = torque * (share != WheelsTorquePercent.end() ? share->second : 0.0f);
            if (matched != 0 && matched * w->RPM >= 0)
                t *= Gearbox.TorqueToWheelsCurve.Evaluate(std::fabs(w->RPM) / std::fabs(matched));
            w->SetMotorTorque(t);
        }
    }

    // 2. Clutch.
    if (ChangeGearTimer > 0)
        ChangeGearTimer -= dt;

    // 3. The automatic gearbox, once the race runs and no shift is under way.
    if (!IsAutomaticGearbox() || !RaceIsStarted() || InChangeGear())
        return;

    // 4. The driven wheels.
    bool slipping = false;
    bool grounded = false;
    float rpmSum = 0;
    for (const auto& handle : DriveWheels) {
        auto* w = handle.Get();
        if (!w)
            continue;
        slipping = slipping || w->ForwardSlipNormalized > 0.75f;
        grounded = grounded || w->IsGrounded();
        rpmSum += w->RPM;
    }

    // 5, 6. Up, or else down.
    const int gear = CurrentGear();
    if (!slipping && grounded && EngineRPM > Engine.RPMToNextGear && gear >= 0 && gear < TopGear() &&
        !(gear == 1 && CurrentSpeed <= 3)) {
        NextGear();
    } else if (accel <= 0.5f || ::Engine::Time::TimeSinceStart() - LastIncreaseGearTime > 2) {
        const float ratioHere = GearRatio(gear);
        if (gear >= 1 && (gear != 1 || Engine.MinRPM >= EngineRPM + 10) && ratioHere != 0) {
            // The engine speed in the lower gear must stay below the upshift point by the margin.
            const float lower = EngineRPM / ratioHere * GearRatio(gear - 1);
            if (Engine.RPMToNextGear > lower + Engine.RPMToPrevGear * (Clutch.ChangeUpGearTime + 0.8f))
                PrevGear();
        }
    }

    // 7. Neutral, first and reverse.
    const int now = CurrentGear();
    if (now == 0) {
        if (CurrentBrake > 0) {
            SetCurrentGear(-1);
            return;
        }
        if (accel > 0) {
            SetCurrentGear(1);
            return;
        }
    }
    if (!(now == -1 && rpmSum > 0) && VehicleDirection() != 0)
        return;
    if (ApproximatelyZero(accel))
        SetCurrentGear(0);
}

void CarController::BrakeStep() {
    // On the grid the hand-brake wheels hold the car.
    if (!RaceIsStarted()) {
        for (const auto& handle : Wheels)
            if (auto* w = handle.Get())
                w->SetHandBrake(true);
        return;
    }
    const bool handBrake = InHandBrake();
    if (CurrentAcceleration > 0 && CurrentBrake > 0) {
        // Both pedals: the driven axle spins while the other holds.
        for (const auto& handle : Wheels) {
            if (auto* w = handle.Get()) {
                w->SetHandBrake(handBrake);
                w->SetBrakeTorque(w->DriveWheel ? 0.0f : CurrentBrake);
            }
        }
        return;
    }
    ABSIsActive = false;
    const bool abs = AbsPower > 0 && CurrentBrake > 0;
    for (const auto& handle : Wheels) {
        auto* w = handle.Get();
        if (!w)
            continue;
        w->SetHandBrake(handBrake);
        if (abs && w->ForwardSlipNormalized > 2 - AbsPower) {
            w->SetBrakeTorque(0);
            ABSIsActive = true;
        } else {
            w->SetBrakeTorque(CurrentBrake);
        }
    }
}

}  // namespace Tarvik
