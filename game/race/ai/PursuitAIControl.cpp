/*
 * Each physics step either backs the car out or runs ForwardStep, which holds the hand brake until
 * InPursuit is set. Sighting runs after it, and only while the chase has not begun, so a target
 * seen in one step is driven at from the next. Steering and speed use two separate points
 * predicted from the target's velocity.
 */
#include "game/race/ai/PursuitAIControl.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

void PursuitAIControl::Start() {
    BaseAIControl::Start();
    // A missing asset or one of another kind fails the cast, and default tuning is used.
    if (auto* pursuit = dynamic_cast<const PursuitAIConfigAsset*>(AIConfigAsset.get()))
        PursuitAIConfig = pursuit->PursuitAIConfig;
    else
        PursuitAIConfig = Tarvik::PursuitAIConfig();
    VisibilityAreaIgnoreObstacleSqr =
        PursuitAIConfig.VisibilityAreaIgnoreObstacle * PursuitAIConfig.VisibilityAreaIgnoreObstacle;
    if (Car) {
        // Half the largest dimension plus a margin: 2 by 1.4 by 4.6 m gives 2.4 m. The sight ray
        // starts this far out because its query does not exclude the chaser's own body.
        const Engine::Vector3 size = Car->Bounds.Size();
        StartHitPointDistance = std::max({size.x, size.y, size.z}) / 2 + 0.1f;
    }
}

void PursuitAIControl::FixedUpdate() {
    if (!Car || !TargetRB)
        return;
    if (Reverse) {
        ReverseStep();
        return;
    }
    ForwardStep();
    if (!InPursuit)
        Sighting();
}

float PursuitAIControl::TargetSpeed(float lookAngle) const {
    // With a limit of 60 degrees, 30 gives a factor of 0.5, so speeds of 10 to 50 yield 30. A
    // limit of zero or less turns the slowdown off.
    const float limit = MaxLookAngleSppedFactor();
    const float f = limit > 0 ? std::min(std::abs(1 - std::abs(lookAngle) / limit), 1.0f) : 1.0f;
    return std::clamp(MinSpeed() + (MaxSpeed() - MinSpeed()) * f, MinSpeed(),
                      std::max(MinSpeed(), MaxSpeed()));
}

void PursuitAIControl::ForwardStep() {
    if (!InPursuit) {
        SetHorizontal(0);
        SetVertical(0);
        SetHandBrake(true);
        return;
    }
    SetHandBrake(false);
    const float v = Car->CurrentSpeed;
    const Engine::Transform& car = Car->GetTransform();
    const Engine::Vector3 x = TargetRB->Position();
    const Engine::Vector3 u = TargetRB->Velocity();
    // The look-ahead values are seconds of the target's travel.
    TargetPoint = x + u * (OffsetToTargetPoint() + SpeedFactorToTargetPoint());
    TurnPredictionPoint = x + u * (OffsetTurnPrediction() + SpeedFactorToTurnPrediction());

    const Engine::Vector3 localTarget = car.InverseTransformPoint(TargetPoint);
    float target = TargetSpeed(AngleFromForward(car.InverseTransformPoint(TurnPredictionPoint)));
    // With the aim point behind the car, it goes at its lowest speed while it turns round.
    if (localTarget.z < 0)
        target = MinSpeed();
    // Standing still, any wanted speed is full throttle.
    SetVertical(v > 0 ? std::clamp(target / v - 1, -1.0f, 1.0f) : (target > 0 ? 1.0f : 0.0f));
    const float a = AngleFromForward(localTarget);
    SetHorizontal(SteerFor(a, a));

    // Returning early keeps ReverseTimer, so stuck time can build up over steps; otherwise it is
    // cleared.
    if (Vertical() > 0.1f && v < 1 && StuckStep(Vertical()))
        return;
    ReverseTimer = 0;
}

void PursuitAIControl::Sighting() {
    const Engine::Vector3 from = Car->GetTransform().Position();
    const Engine::Vector3 to = TargetRB->Position();
    // Inside this radius neither obstacles nor the facing of the car matter.
    if ((to - from).SqrMagnitude() <= VisibilityAreaIgnoreObstacleSqr) {
        InPursuit = true;
        return;
    }
    const float now = Engine::Time::TimeSinceStart();
    if (now - LastHitTime < PursuitAIConfig.HitDellayTime)
        return;
    LastHitTime = now;
    const Engine::Vector3 offset = to - from;
    // Coinciding positions have no direction; the zero vector then fails the ahead test below.
    const Engine::Vector3 dir = offset.Magnitude() < 0.00001f ? Engine::Vector3::Zero() : offset.Normalized();
    const Engine::Vector3 origin =
        from + dir * StartHitPointDistance + Engine::Vector3(0, PursuitAIConfig.HitPointHeight, 0);
    Engine::RaycastQuery query;
    query.layerMask = static_cast<std::uint32_t>(PursuitAIConfig.ObstacleHitMask);
    query.hitTriggers = false;
    Hit = Engine::Physics::Raycast(origin, dir, PursuitAIConfig.VisibilityArea, query);
    const bool ahead = Engine::Vector3::Dot(dir, Car->GetTransform().Forward()) > 0;
    // The first thing hit must be the target itself, so an obstacle in between hides it. The
    // target's layer therefore has to be in ObstacleHitMask.
    InPursuit = ahead && Hit && Hit->rigidbody && Hit->rigidbody.Get() == TargetRB.Get();
}

}  // namespace Tarvik
