// The engine: pedals, traction control, health, rev limiter, engine speed and load, turbo and boost.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Time.h"
#include "game/core/MathExtentions.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// 0..1 with NaN read as 0.
float Unit(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

}  // namespace

float CarController::CurrentMotorTorque() const {
    return Engine.MotorTorqueFromRpmCurve.Evaluate(EngineRPM * 0.001f) *
           (1 + CurrentTurbo * Turbo.TurboAdditionalTorque) * (InBoost ? Boost.BoostMultiplierPower : 1.0f) *
           TCSMultiplayer * ECUMultiplier;
}

float CarController::EngineHealth() const {
    auto* engine = EngineDamageableObject.Get();
    return engine ? engine->HealthPercent : 1.0f;
}

bool CarController::InHandBrake() const {
    auto* port = CarControl();
    return port && port->HandBrake();
}

float CarController::TCSTarget(float tcsPower, float maxSlip, float meanAbsRPM) {
    // Fades in from standstill over the first 100 rpm of the driven wheels.
    const float p = meanAbsRPM < 100 ? tcsPower * Unit(meanAbsRPM / 100) : tcsPower;
    const float grip = Unit((maxSlip - 1.5f) / (0.9f - 1.5f));  // 1 at slip 0.9 and below, 0 from 1.5
    return Unit(1 + (grip - 1) * Unit(p));
}

float CarController::MeanDriveWheelRPM() const {
    float sum = 0;
    int count = 0;
    for (const auto& handle : DriveWheels) {
        if (auto* w = handle.Get()) {
            sum += w->RPM;
            count++;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float CarController::GearRatio(int gear) const {
    const int index = gear + 1;
    return index >= 0 && index < static_cast<int>(AllGearsRatio.size())
               ? AllGearsRatio[static_cast<size_t>(index)]
               : 0.0f;
}

void CarController::EngineStep() {
    const float dt = ::Engine::Time::FixedDeltaTime();
    const ICarControl* port = CarControl();

    // 1. Pedals; an automatic gearbox drives backwards on the brake pedal.
    if (!port) {
        CurrentAcceleration = 0;
        CurrentBrake = 0;
    } else if (IsAutomaticGearbox() && CurrentGear() < 0) {
        CurrentAcceleration = Unit(port->BrakeReverse());
        CurrentBrake = Unit(port->Acceleration());
    } else {
        CurrentAcceleration = Unit(port->Acceleration());
        CurrentBrake = Unit(port->BrakeReverse());
    }

    // 2. Traction control.
    if (TCSPower > 0 && CurrentAcceleration > 0.1f) {
        float maxSlip = 0;
        for (const auto& handle : DriveWheels)
            if (auto* w = handle.Get(); w && w->CurrentForwardSlip > 0)
                maxSlip = std::max(maxSlip, w->ForwardSlipNormalized);
        const float target = TCSTarget(TCSPower, maxSlip, std::fabs(MeanDriveWheelRPM()));
        TCSMultiplayer =
            target <= TCSMultiplayer ? target : ::Engine::Mathf::MoveTowards(TCSMultiplayer, target, dt);
    } else {
        TCSMultiplayer = 1;
    }

    // 3. A damaged engine gives less throttle.
    CurrentAcceleration *= EngineHealth();

    const bool topGear = CurrentGear() == TopGear();

    // 4. A running cut-off.
    if (InCutOff) {
        if (CutOffTimer > 0) {
            CutOffTimer -= dt;
            if (!topGear)
                EngineRPM = ::Engine::Mathf::Lerp(EngineRPM, Engine.TargetCutOffRPM,
                                                  Unit(Engine.RPMEngineToRPMWheelsFast * dt));
        } else {
            if (!topGear)
                EngineRPM = Engine.TargetCutOffRPM;
            InCutOff = false;
        }
    }

    // 5. Speed of the driven wheels that still turn with the car.
    float wheelRPM = 0;
    int enabled = 0;
    for (const auto& handle : DriveWheels) {
        if (auto* w = handle.Get(); w && w->Enabled()) {
            wheelRPM += w->RPM;
            enabled++;
        }
    }
    wheelRPM = enabled > 0 ? wheelRPM / static_cast<float>(enabled) : Engine.MinRPM;

    // 6, 7. Engine speed toward the wheels through the gear, or free-revving with the drivetrain open.
    EngineLoad = 0;
    if (!InCutOff) {
        if (wheelRPM * static_cast<float>(CurrentGear()) > 0 || InHandBrake())
            TargetRPM = std::fabs(wheelRPM) * std::fabs(GearRatio(CurrentGear()));
        else
            TargetRPM = (EngineRPM + 1000) * CurrentAcceleration;
        TargetRPM = MathExtentions::Clamp(TargetRPM, Engine.MinRPM, Engine.MaxRPM);
        const float rate = TargetRPM > EngineRPM && std::fabs(CurrentAcceleration) > 0.1f
                               ? Engine.RPMEngineToRPMWheelsFast
                               : Engine.RPMEngineToRPMWheelsSlow;
        EngineLoad =
            ::Engine::Mathf::Clamp(TargetRPM - EngineRPM, -300.0f, 300.0f) / 300 * CurrentAcceleration;
        EngineRPM = ::Engine::Mathf::Lerp(EngineRPM, TargetRPM, Unit(rate * dt));
    }

    // 8. Rev limiter; in top gear it trims the speed instead of cutting to the target.
    if (EngineRPM >= Engine.CutOffRPM) {
        if (!topGear)
            PlayBackfireWithProbability();
        else
            EngineRPM -= Engine.MaxRPM * 0.001f;
        InCutOff = true;
        CutOffTimer = Engine.CutOffTime;
    }

    // 9. Turbo pressure follows the engine speed under load, and falls while shifting.
    if (Turbo.EnableTurbo) {
        const float r = Unit(MathExtentions::SafeDiv(EngineRPM, Engine.CutOffRPM));
        const float target = InChangeGear() || CurrentAcceleration < 0.2f ? 0.0f : r;
        const float rate = target > CurrentTurbo ? r * Turbo.TurboIncreaseSpeed : Turbo.TurboDecreaseSpeed;
        CurrentTurbo = ::Engine::Mathf::Lerp(CurrentTurbo, target, Unit(rate * dt));
    }

    // 10. Boost charges: a held request burns them back to back.
    if (Boost.BoostCount >= 1) {
        if (InBoost) {
            BoostTimer -= dt;
            if (BoostTimer > 0)
                return;
            BoostTimer = 0;
            InBoost = false;
        } else if (port && port->Boost()) {
            InBoost = BoostCount > 0;
            if (BoostCount >= 1) {
                BoostCount -= 1;
                BoostTimer = Boost.BoostDuration;
            }
        } else {
            InBoost = false;
        }
    }
}

void CarController::PlayBackfireWithProbability() {
    const float now = ::Engine::Time::TimeSinceStart();
    if (now - LastBackfireTime <= 0.2f)
        return;
    if (::Engine::Random::Value() <= Engine.ProbabilityBackfire)
        BackFireAction.SafeInvoke();
    LastBackfireTime = now;
}

::Engine::Routine CarController::OnStartRace() {
    // On the grid the engine may sit in the limiter; the start releases it.
    while (GameController::Instance() && !GameController::Instance()->RaceIsStarted)
        co_await ::Engine::Wait::NextFrame();
    InCutOff = false;
    EngineRPM = std::min(EngineRPM, Engine.TargetCutOffRPM);
}

}  // namespace Tarvik
