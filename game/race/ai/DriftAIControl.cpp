/*
 * Drives a car along the AI path with deliberate slides. Each physics step updates the position on
 * the path, then either backs out of a stop or works out aim, target speed, pedals, steering and a
 * direct correction of the body's velocity. Ray runs after the forward step, at intervals, and
 * leaves AheadCar and DistanceToAheadRB for later steps, which slow down behind the car found. The
 * values drawn in SelectDifficulty set the top speed and scale the pedals and corrections.
 */
#include "game/race/ai/DriftAIControl.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Balance/B.h"
#include "game/core/MathExtentions.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

Engine::Vector3 Flat(Engine::Vector3 v) {
    return {v.x, 0, v.z};
}

// Path directions can be zero at the end of an open route; returning zero then simply drops the
// aim shift.
Engine::Vector3 SafeNormal(Engine::Vector3 v) {
    return v.Magnitude() < 0.00001f ? Engine::Vector3::Zero() : v.Normalized();
}

}  // namespace

void DriftAIControl::Start() {
    if (!StartPositioning())
        return;  // no path or tuning: the driver has switched itself off
    if (auto* drift = dynamic_cast<const DriftAIConfigAsset*>(AIConfigAsset.get()))
        DriftAIConfig = drift->DriftAIConfig;
    else
        DriftAIConfig = Tarvik::DriftAIConfig();
    const Engine::Vector3 size = Car->Bounds.Size();
    // Half the longest side plus 0.5 puts the ray's start outside the car: a length of 4.5 gives
    // 2.75.
    StartPointDistance = std::max({size.x, size.y, size.z}) / 2 + 0.5f;
    SelectDifficulty(DifficultyFraction());
}

void DriftAIControl::SelectDifficulty(float t) {
    SelectedAiDifficulty = B::AISettings().GetAiDifficulty(t);
    OverrideMaxSpeed = SelectedAiDifficulty.DriftMaxSpeed.GetRandomValue();
    DriftPercentPower = SelectedAiDifficulty.DriftPercentPower.GetRandomValue();
    DriftAggressiveness = SelectedAiDifficulty.DriftAggressiveness.GetRandomValue();
    DriftVelocityCorrector = SelectedAiDifficulty.DriftVelocityCorrector.GetRandomValue();
    MaxDriftTime = SelectedAiDifficulty.MaxDriftTime.GetRandomValue();
}

void DriftAIControl::FixedUpdate() {
    if (!Car)
        return;
    if (Finished()) {
        SetHandBrake(true);
        SetHorizontal(0);
        SetVertical(0);
        return;
    }
    PositioningStep();
    if (Reverse) {
        ReverseStep();
    } else {
        ForwardStep();
        Ray();
    }
}

void DriftAIControl::ForwardStep() {
    const float v = Car->CurrentSpeed;
    const float vn = Car->CurrentSpeedNorm;
    const float fdt = Engine::Time::FixedDeltaTime();
    const Engine::Transform& car = Car->GetTransform();

    // A long slide tires: the aim shift and the corrections fade to a tenth over MaxDriftTime.
    float g = 1;
    if (MaxDriftTime > 0) {
        const float ratio = DriftTimer / MaxDriftTime;
        // With MaxDriftTime 4 and 2 s of sliding, g is 0.55; from 4 s on it stays at 0.1.
        g = ratio < 0 ? 1.0f : 1 - 0.9f * Clamp01(ratio);
        if (v > 5 && std::abs(Car->VelocityAngle) > 10)
            DriftTimer += fdt;
        else
            DriftTimer = 0;
    }

    TargetPoint =
        AIPath->GetRoutePoint(ProgressDistance + OffsetToTargetPoint() + SpeedFactorToTargetPoint() * v);
    // A right bend makes this angle negative and the cross product below points left, so their
    // product moves the aim right. With vn and g at 1, 4 degrees shift it by 12 m; at vn * g of
    // 0.1 or less there is no shift.
    const float bend =
        std::clamp(SignedAngle(Flat(TargetPoint.Direction), Flat(ProgressPoint.Direction)), -10.0f, 10.0f) *
        Clamp01((vn * g - 0.1f) / 0.9f);
    const Engine::Vector3 n = SafeNormal(TargetPoint.Direction);
    TargetPointResult = TargetPoint.Position + Engine::Vector3::Cross(n, Engine::Vector3::Up()) * (3 * bend);

    const float a = AngleFromForward(car.InverseTransformPoint(TargetPointResult));
    const float maxLook = MaxLookAngleSppedFactor();
    const float minLook = MinLookAngleSppedFactor();
    // The defaults 20 and 30 give 1 up to 20 degrees, 0.5 at 25 and 0 from 30. Equal limits would
    // divide by zero, so they give 0 and the target falls to MinSpeed.
    const float f = maxLook == minLook ? 0.0f : Clamp01((std::abs(a) - maxLook) / (minLook - maxLook));
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires, when the drawn top speed is under MinSpeed.
    float target = std::clamp(f * MaxSpeed() * SpeedMultiplier, MinSpeed(), std::max(MinSpeed(), MaxSpeed()));
    if (AheadCar) {
        const float u0 = DriftAggressiveness * AheadCar->CurrentSpeed;
        // With target 40, u0 20 and a car 7.5 m off in a 15 m range, u is 30. The min below keeps
        // a faster car ahead from raising the target.
        const float u = u0 + (target - u0) * Clamp01(MathExtentions::SafeDiv(
                                                 DistanceToAheadRB, DriftAIConfig.ObstacleHitDistance));
        target = std::min(target, u);
    }
    const float ratio = v != 0 ? target / v - 1 : 1.0f;

    const float maxSteer = Car->Steer.MaxSteerAngle;
    float pedal, steerAngle;
    if (std::abs(a) > maxLook / 2 && std::abs(Car->VelocityAngle) < 2) {
        // The aim swung away while the car still runs straight: throw it sideways.
        SetHandBrake(ratio < 0.5f);
        pedal = Clamp01(ratio);
        steerAngle = a >= 0 ? maxSteer : -maxSteer;
    } else {
        SetHandBrake(false);
        pedal = std::clamp(ratio, -1.0f, 1.0f);
        steerAngle = a;
    }
    SetVertical(pedal * DriftPercentPower);
    SetHorizontal(SteerFor(steerAngle, a));

    auto* body = Car->RB.Get();
    if (DriftVelocityCorrector > 0 && body && Car->VehicleIsGrounded && ProgressDistance > 0) {
        const Engine::Vector3 velocity = body->Velocity();
        const Engine::Vector3 wanted = ProgressPoint.Direction * v;
        const float lengths = velocity.Magnitude() * wanted.Magnitude();
        const float angle = lengths < 1e-15f ? 0.0f : Engine::Vector3::Angle(velocity, wanted);
        // From 90 degrees off the path w is 0, so the blend below only slows the car and does not
        // turn its velocity round.
        const float w = Clamp01((90 - angle) / 90);
        const float s = Engine::Vector3::Distance(car.Position(), ProgressPoint.Position);
        // Grows with the square of the distance from the path point: with the other factors at 1,
        // 2 m off gives 0.25, and from 4 m the velocity is replaced fully.
        const float k = Clamp01(g * DriftVelocityCorrector * vn * s * s * 0.0625f);
        body->SetVelocity(velocity + (wanted * w - velocity) * k);
        Engine::Vector3 spin = body->AngularVelocity();
        // Uses the steering set just above and adds nothing while the aim is within 5 degrees.
        spin.y += Clamp01((std::abs(a) - 5) / 25) * Horizontal() * 0.5f * vn * g * DriftVelocityCorrector;
        body->SetAngularVelocity(spin);
    }

    // The early return keeps ReverseTimer counting; reaching the reset below would restart the
    // wait on every step.
    if (v < 1 && Vertical() > 0.1f && Car->RaceIsStarted() && StuckStep(1))
        return;
    ReverseTimer = 0;
}

CarController* DriftAIControl::CarOfBody(const Engine::RaycastHit& hit) {
    if (hit.rigidbody) {
        const Engine::ObjectId id = hit.rigidbody->Id();
        if (auto it = CarsDict.find(id); it != CarsDict.end())
            return it->second.Get();
    }
    CarController* found = nullptr;
    if (hit.collider)
        found = hit.collider->GetGameObject().GetComponentInParent<CarController>();
    // Null results are stored too, so a body without a car is searched only once.
    if (hit.rigidbody)
        CarsDict[hit.rigidbody->Id()] = found;
    return hit.rigidbody ? found : nullptr;
}

void DriftAIControl::Ray() {
    const float now = Engine::Time::TimeSinceStart();
    // Between casts the previous result stands and ForwardStep keeps using it.
    if (now - LastMainHitTime < DriftAIConfig.HitDellayTime)
        return;
    AheadCar = {};
    LastMainHitTime = now;
    DistanceToAheadRB = std::numeric_limits<float>::max();
    auto* body = Car->RB.Get();
    // The ray follows the velocity and not the nose, since a sliding car does not move where it
    // points. A standing car has no direction and casts no ray.
    const Engine::Vector3 dir = body ? SafeNormal(body->Velocity()) : Engine::Vector3::Zero();
    if (dir.SqrMagnitude() == 0) {
        MainHit.reset();
        return;
    }
    const Engine::Vector3 origin =
        Car->GetTransform().TransformPoint({0, DriftAIConfig.HitPointHeight, 0}) + dir * StartPointDistance;
    Engine::RaycastQuery query;
    query.layerMask = static_cast<std::uint32_t>(DriftAIConfig.ObstacleHitMask);
    query.hitTriggers = false;
    query.ignoreBody = body;
    MainHit = Engine::Physics::Raycast(origin, dir, DriftAIConfig.ObstacleHitDistance, query);
    if (!MainHit)
        return;
    DistanceToAheadRB = MainHit->distance;
    AheadCar = CarOfBody(*MainHit);
}

}  // namespace Tarvik
