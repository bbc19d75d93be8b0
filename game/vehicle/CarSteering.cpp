// Steering and handling help: the front wheels' angle from the driver's steering, and yaw help added
// straight to the body in a slide. A steering-wheel device maps to the wheels directly; every other driver
// is rate-limited and leans into the slide.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/MathExtentions.h"
#include "game/input/UserInput.h"
#include "game/settings/ControlSettings.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

float Unit(float v) {
    return v > 0 ? (v < 1 ? v : 1.0f) : 0.0f;
}

}  // namespace

float CarController::HorizontalControl() const {
    auto* port = CarControl();
    return port ? port->Horizontal() : 0.0f;
}

float CarController::DriftAssistFactor(float absVelocityAngle, float driftLimit) {
    // Nothing up to half the limit, 0.5 at three quarters, the strongest damping (0.2) at the limit.
    const float q =
        driftLimit != 0 ? Unit((absVelocityAngle - driftLimit) / (driftLimit * 0.5f - driftLimit)) : 0.0f;
    return std::clamp(q, 0.2f, 1.0f);
}

float CarController::DeviceSteerOffset(float h, float target) {
    if (h < target)
        return -Unit(MathExtentions::SafeDiv(h - target, std::max(target - 1, -1.0f) - target));
    return Unit(MathExtentions::SafeDiv(h - target, std::min(target + 1, 1.0f) - target));
}

::Engine::Vector3 CarController::YawHelp(::Engine::Vector3 w, float steer) {
    const float horizontal = HorizontalControl();
    const float yawRate = RB->AngularVelocity().y;
    float a = horizontal;
    if (!IsAI && Steer.MaxSpeedForMaxAngularHelp != 0) {
        // Human drivers get the countersteer help in full only once fast enough.
        float sum = 0;
        int count = 0;
        for (const auto& handle : DriveWheels) {
            if (auto* wheel = handle.Get()) {
                sum += wheel->TargetWheelSpeed;
                count++;
            }
        }
        const float wheelSpeed = count > 0 ? sum / static_cast<float>(count) : 0.0f;
        a *= Unit(std::max(wheelSpeed, CurrentSpeed) / Steer.MaxSpeedForMaxAngularHelp);
    }

    float help = 0;
    if (horizontal * VelocityAngle >= 0 && std::fabs(VelocityAngle) < 150)
        help = a * Steer.DriftResistanceCurve.Evaluate(VelocityAngle < 0 ? yawRate : -yawRate) *
               Unit(std::fabs(VelocityAngle) / 60);

    const bool handBrake = InHandBrake();
    if (handBrake) {
        const float rate = w.y * steer >= 0 ? std::fabs(w.y) : -std::fabs(w.y);
        help += Steer.HandBrakeAngularHelpCurve.Evaluate(rate) * steer * Unit(CurrentSpeed / 30);
    }

    auto* drifthelper = SettingsProfile::Control::Drifthelper();
    if (drifthelper && drifthelper->Value() == 1 && !IsAI && !handBrake && VelocityAngle * yawRate < 0) {
        int grounded = 0;
        for (const auto& handle : Wheels)
            if (auto* wheel = handle.Get(); wheel && wheel->IsGrounded())
                grounded++;
        const float f = DriftAssistFactor(std::fabs(VelocityAngle), Steer.DriftLimit);
        const float share =
            Wheels.empty() ? 0.0f : static_cast<float>(grounded) / static_cast<float>(Wheels.size());
        const float t = Unit(::Engine::Time::FixedDeltaTime() * share * 10);
        w.y = ::Engine::Mathf::Lerp(w.y, w.y * f, t);
    }
    // Added once per step, without the step time: the help is tuned for 50 steps a second.
    return {w.x, w.y + help, w.z};
}

bool CarController::SteeringWheelDeviceActive() const {
    auto* input = UserInput.Get();
    return input && input->SteeringWheelIsActive;
}

void CarController::SteeringStep() {
    if (!RB)
        return;
    ::Engine::Vector3 w = RB->AngularVelocity();
    const float absAngle = std::fabs(VelocityAngle);
    const bool inWindow = 0.001f < absAngle && absAngle < Steer.MaxVelocityAngleForHelp &&
                          CurrentSpeed > Steer.MinSpeedForHelp && CurrentGear() > 0;
    bool steerGrounded = false;
    for (const auto& handle : SteeringWheels)
        if (auto* wheel = handle.Get(); wheel && wheel->IsGrounded())
            steerGrounded = true;

    if (SteeringWheelDeviceActive())
        DeviceSteering(w, inWindow, steerGrounded);
    else
        StandardSteering(w, inWindow, steerGrounded);

    SetWheelSteerAngles();
    RB->SetAngularVelocity(w);
}

float CarController::AckermannAngle(float angle, float lateral, float wheelbase) {
    if (wheelbase <= 0.1f || angle == 0)
        return angle;
    const float t = std::tan(angle * ::Engine::Mathf::Deg2Rad);
    // The turn's centre lies on the rear axle's line, wheelbase / tan(angle) to the side of the car's middle.
    const float ahead = wheelbase - lateral * t;
    if (ahead <= 1e-3f)
        return angle > 0 ? 89.0f : -89.0f;
    return std::atan2(wheelbase * t, ahead) * ::Engine::Mathf::Rad2Deg;
}

void CarController::SetWheelSteerAngles() {
    // The geometry counts where the tyres would scrub, at manoeuvring speeds; from 2 m/s it gives way to
    // parallel front wheels by 8 m/s, which the handling and its slides are tuned for.
    const float share = Unit((8 - CurrentSpeed) / 6);
    // The rear axle: the middle of the wheels that do not steer (of them all when every wheel steers).
    const ::Engine::Transform& body = GetTransform();
    float rear = 0;
    int count = 0;
    for (const auto& handle : Wheels) {
        if (auto* wheel = handle.Get(); wheel && !wheel->IsDead() && !wheel->SteeringWheel) {
            rear += body.InverseTransformPoint(wheel->GetTransform().Position()).z;
            count++;
        }
    }
    for (const auto& handle : SteeringWheels) {
        auto* wheel = handle.Get();
        if (!wheel)
            continue;
        float angle = CurrentSteerAngle;
        if (share > 0 && count > 0 && !wheel->IsDead()) {
            const ::Engine::Vector3 at = body.InverseTransformPoint(wheel->GetTransform().Position());
            const float rolling =
                AckermannAngle(CurrentSteerAngle, at.x, at.z - rear / static_cast<float>(count));
            angle += (rolling - angle) * share;
        }
        wheel->SetSteerAngle(angle);
    }
}

void CarController::StandardSteering(::Engine::Vector3& w, bool inWindow, bool steerGrounded) {
    const float maxAngle = Steer.MaxSteerAngle;
    const float horizontal = HorizontalControl();
    float countersteer = 0;
    if (inWindow) {
        if (steerGrounded)
            w = YawHelp(w, horizontal);
        countersteer =
            std::clamp(VelocityAngle * Steer.HelpDriftIntensity, -std::fabs(maxAngle), std::fabs(maxAngle));
    }
    const float change =
        (VelocityAngle - PrevVelocityAngle) * Steer.HelpWhenChangeAngle.Evaluate(std::fabs(w.y));
    const float lock = Steer.EnableSteerLimit && VehicleDirection() >= 1
                           ? Steer.SteerLimitCurve.Evaluate(CurrentSpeed)
                           : 1.0f;
    const float target =
        MathExtentions::Clamp(countersteer + lock * horizontal * maxAngle, -maxAngle, maxAngle);

    // Toward the direction of travel the steering moves at one rate, away from it at another.
    const bool toward = !inWindow ||
                        (PrevSteerAngle > CurrentSteerAngle && CurrentSteerAngle > VelocityAngle) ||
                        (PrevSteerAngle < CurrentSteerAngle && CurrentSteerAngle < VelocityAngle);
    const auto& rateCurve = toward ? Steer.SteerChangeSpeedToVelocity : Steer.SteerChangeSpeedFromVelocity;
    const float maxChange = rateCurve.Evaluate(std::fabs(VelocityAngle - CurrentSteerAngle)) *
                            Steer.SteerChangeSpeed.Evaluate(CurrentSpeed) * ::Engine::Time::FixedDeltaTime();

    PrevSteerAngle = CurrentSteerAngle;
    CurrentSteerAngle = ::Engine::Mathf::MoveTowards(CurrentSteerAngle, target, maxChange);
    CurrentSteerAngle = MathExtentions::Clamp(change + CurrentSteerAngle, -maxAngle, maxAngle);
}

void CarController::DeviceSteering(::Engine::Vector3& w, bool inWindow, bool steerGrounded) {
    const float maxAngle = Steer.MaxSteerAngle;
    const float horizontal = HorizontalControl();
    const float dt = ::Engine::Time::FixedDeltaTime();
    if (inWindow) {
        if (steerGrounded) {
            TargetHorizontal = ::Engine::Mathf::Lerp(
                TargetHorizontal, std::clamp(VelocityAngle, -90.0f, 90.0f) / 90 * 0.8f, Unit(dt * 0.5f));
            float slip = 0;
            bool any = false;
            for (size_t i = 0; i < SteeringWheels.size() && i < 2; i++) {
                if (auto* wheel = SteeringWheels[i].Get()) {
                    slip =
                        any ? std::min(slip, wheel->SidewaysSlipNormalized) : wheel->SidewaysSlipNormalized;
                    any = true;
                }
            }
            float d = (CurrentSteerAngle - PrevSteerAngle) * (Unit(2.5f - slip) * 1.2f + 0.3f);
            d *= VelocityAngle * d < 0 ? 0.4f : 2.0f;
            const float e = DeviceSteerOffset(horizontal, TargetHorizontal);
            w = YawHelp(w, std::clamp(d + e, -1.0f, 1.0f));
        }
    } else if (CurrentSpeed < Steer.MinSpeedForHelp && CurrentAcceleration > 0 && CurrentBrake > 0) {
        // Both pedals at low speed spin the car on the spot.
        w.y = Steer.HandBrakeAngularHelpCurve.Evaluate(std::fabs(w.y)) * horizontal * 5;
        RB->SetAngularVelocity(w);
    }
    PrevSteerAngle = CurrentSteerAngle;
    CurrentSteerAngle = MathExtentions::Clamp(horizontal * maxAngle, -maxAngle, maxAngle);
}

void CarController::UpdateSteerWheelMesh() {
    auto* mesh = SteerWheel.Get();
    if (!mesh)
        return;
    const float turn = MathExtentions::SafeDiv(CurrentSteerAngle, Steer.MaxSteerAngle) * SteerWheelMaxAngle;
    mesh->GetTransform().SetLocalRotation(
        ::Engine::Quaternion::AngleAxis(SteerWheelStartXAngle, ::Engine::Vector3::Right()) *
        ::Engine::Quaternion::AngleAxis(turn, ::Engine::Vector3::Back()));
}

}  // namespace Tarvik
