/*
 * Drives a car round its path in a race. Each step moves the progress point first, then
 * ForwardStep turns it into look-ahead points, a target speed, a sideways offset and finally
 * steering and throttle. The rays are cast after that, so steering works from hits of an earlier
 * step, held between casts. Offsets across the road are metres from the route, positive to the
 * right. Blocked cars either wait in a queue or go on to the stuck recovery.
 */
#include "game/race/ai/RaceAIControl.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/Balance/B.h"
#include "game/core/MathExtentions.h"
#include "game/race/ai/RaceView.h"
#include "game/race/regime/CarStatistics.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Drops height, so that slopes do not count towards the bend angle.
Engine::Vector3 Flat(Engine::Vector3 v) {
    return {v.x, 0, v.z};
}

Engine::Vector3 SafeNormal(Engine::Vector3 v) {
    return v.Magnitude() < 0.00001f ? Engine::Vector3::Zero() : v.Normalized();
}

}  // namespace

void RaceAIControl::Start() {
    if (!StartPositioning())
        return;  // no path or tuning: the driver has switched itself off
    if (auto* race = dynamic_cast<const RaceAIConfigAsset*>(AIConfigAsset.get())) {
        RaceAIConfig = race->RaceAIConfig;
    } else {
        RaceAIConfig = Tarvik::RaceAIConfig();
        // Without race tuning the driver does not hold back for the player.
        EnableWaitPlayer = false;
    }
    PlaceRays();
    SelectDifficulty(DifficultyFraction());
    if (!SkipSearchNearestPoint) {
        // Starts from the side of the route where the car already stands, so it does not swerve to
        // the line at once. A route point to the car's right means the car is left of it, hence
        // the negative sign.
        const Engine::Vector3 local = Car->GetTransform().InverseTransformPoint(ProgressPoint.Position);
        CurrentHorizontalOffset =
            Engine::Vector3::Distance(Car->GetTransform().Position(), ProgressPoint.Position);
        if (local.x > 0)
            CurrentHorizontalOffset = -CurrentHorizontalOffset;
    }
}

// Builds the curve of how far ahead of the player this driver may be at each fraction of the race.
// It starts at the difficulty's limit and ends at -10. A 4000 m race with a draw of 0 gives n = 4:
// a zero key at 0.5 and one random key around 0.25.
void RaceAIControl::SelectDifficulty(float t) {
    SelectedAiDifficulty = B::AISettings().GetAiDifficulty(t);
    const float total = RaceView::RaceLength();
    const int k = MathExtentions::RoundToInt(total * 0.0005f);
    const int c = Engine::Random::Range(-1, 2);
    const int n = k + c < 0 ? 2 : k + c + 2;
    const float maxOffset = SelectedAiDifficulty.MaxFrwardOffset;
    std::vector<Engine::Keyframe> keys;
    keys.push_back({0, maxOffset, 0, 0});
    keys.push_back({1, -10, 0, 0});
    if (n > 2)
        keys.push_back({static_cast<float>(n - 2) / n, 0, 0, 0});
    const float spread = 0.7f / n;
    for (int i = 1; i <= n - 3; ++i) {
        const float time = static_cast<float>(i) / n + Engine::Random::Range(-0.5f * spread, spread);
        // Random leads shrink towards the finish, and negative ones are halved so the driver is
        // held back less far behind than it may run ahead.
        float value = Engine::Random::Range(-maxOffset, maxOffset) * (1 - time);
        if (value < 0)
            value *= 0.5f;
        keys.push_back({time, value, 0, 0});
    }
    // Jittered inner keys may fall out of order or onto another's time: the curve sorts them and keeps the
    // first at any one time.
    OffsetToPlayerInDistanceTrack = Engine::AnimationCurve();
    for (const auto& key : keys)
        OffsetToPlayerInDistanceTrack.AddKey(key);
}

// Ray starts in the car's frame. Index 0 is left and 1 is right in both sets, which ForwardStep
// relies on; main index 2 is the centre, a metre beyond the nose. The additional pair starts at
// the tail to cover the flanks.
void RaceAIControl::PlaceRays() {
    const Engine::Bounds& bounds = Car->Bounds;
    const Engine::Vector3 size = bounds.Size();
    const float halfWidth = size.x / 2;
    const float halfLength = size.z / 2;
    const float h = RaceAIConfig.HitPointHeight;
    MainHitPoints[0] = {-(halfWidth + RaceAIConfig.OffsetForMainHitPoints), h, halfLength};
    MainHitPoints[1] = {+(halfWidth + RaceAIConfig.OffsetForMainHitPoints), h, halfLength};
    MainHitPoints[2] = {bounds.center.x, h, halfLength + 1};
    AdditionalHitPoints[0] = {-(halfWidth + RaceAIConfig.OffsetForAdditionalHitPoints), h, -halfLength};
    AdditionalHitPoints[1] = {+(halfWidth + RaceAIConfig.OffsetForAdditionalHitPoints), h, -halfLength};
}

Engine::Vector3 RaceAIControl::MainRayDirection(int i) const {
    const float x0 = MainHitPoints[i].x;
    // The sideways part opposes the start's side, so with a positive factor the rays lean inwards.
    // At a factor of 1 a side ray heads for the centre line ObstacleHitDistance ahead; the centre
    // ray runs straight if its x is 0.
    return Engine::Vector3(-x0 * RaceAIConfig.OffsetForMainHitDirections, 0, RaceAIConfig.ObstacleHitDistance)
        .Normalized();
}

float RaceAIControl::TargetSpeed(float lookAngle, float speed) const {
    const float maxLook = MaxLookAngleSppedFactor();
    const float minLook = MinLookAngleSppedFactor();
    const float look = std::min(lookAngle, maxLook);
    // Falls from 1 at the lower look limit to 0 at the upper one: limits of 10 and 50 with a look
    // of 30 give 0.5. Equal limits would divide by zero and yield 0 instead.
    const float f = maxLook == minLook ? 0.0f : Clamp01((look - maxLook) / (minLook - maxLook));
    float target = f * MaxSpeed();
    // The waypoint's multiplier acts only on a target above the present speed.
    if (target > speed)
        target *= SpeedMultiplier;
    target = std::clamp(target, MinSpeed(), std::max(MinSpeed(), MaxSpeed()));
    if (AheadRB) {
        // Starts from the speed of the car ahead and moves towards the target by aggressiveness,
        // then by the free room beyond 2 m. Ahead at 20, target 40, aggressiveness 0.5: 30; with
        // 12 m of a 20 m ray free: 35. The minimum below keeps this from raising the target.
        float u = AheadRB->Velocity().Magnitude();
        u += (target - u) * Clamp01(SelectedAiDifficulty.Aggressiveness);
        u += (target - u) *
             Clamp01(MathExtentions::SafeDiv(DistanceToAheadCollider - 2, RaceAIConfig.ObstacleHitDistance));
        target = std::min(target, u);
    }
    return target;
}

float RaceAIControl::WaitPlayerPower(float lead, float progress) {
    // The cut grows over 100 m of excess lead: 50 m with a forward power of 0.6 gives 0.8, times
    // the track value. A negative lead cuts nothing here.
    const float share = Clamp01(lead * 0.01f);
    const float forward = SelectedAiDifficulty.PercentPowerForwardPlayer;
    return (1 + (forward - 1) * share) * SelectedAiDifficulty.PrecentPowerDistanceTrack.Evaluate(progress);
}

void RaceAIControl::FixedUpdate() {
    if (!Car)
        return;
    // Until the start the throttle is held down with straight wheels, and progress and the
    // wrong-way timer stand still.
    if (!Car->RaceIsStarted()) {
        SetHorizontal(0);
        SetVertical(1);
        return;
    }
    SetHandBrake(Finished());
    if (Finished()) {
        SetHorizontal(0);
        SetVertical(0);
        return;
    }
    // Must come before ForwardStep, which measures its look-ahead from ProgressDistance.
    PositioningStep();
    if (Reverse) {
        ReverseStep();
    } else {
        ForwardStep();
        MainRays();
        AdditionalRays();
    }
}

void RaceAIControl::ForwardStep() {
    const float v = Car->CurrentSpeed;
    const float vn = Car->CurrentSpeedNorm;
    const float fdt = Engine::Time::FixedDeltaTime();
    const Engine::Transform& car = Car->GetTransform();

    // Look ahead further at speed, by the path's own factor at the previous target.
    const float a = v * TargetPoint.TurnPredictionPointMultiplier * vn;
    // TargetPoint's multiplier is zero before the first step, so that step uses the fixed offsets
    // alone.
    TargetPoint =
        AIPath->GetRoutePoint(ProgressDistance + OffsetToTargetPoint() + a * SpeedFactorToTargetPoint());
    TurnPredictionPoint =
        AIPath->GetRoutePoint(ProgressDistance + OffsetTurnPrediction() + a * SpeedFactorToTurnPrediction());

    // Both vectors point back to the progress point, which leaves the angle between them
    // unchanged. An angle of 45 degrees or more counts as a full bend, 22.5 as half.
    const Engine::Vector3 toTurn = Flat(ProgressPoint.Position - TurnPredictionPoint.Position);
    const Engine::Vector3 toTarget = Flat(ProgressPoint.Position - TargetPoint.Position);
    const float turn = std::clamp(SignedAngle(toTurn, toTarget) / 45, -1.0f, 1.0f);

    const float look = std::abs(AngleFromForward(car.InverseTransformPoint(TurnPredictionPoint.Position)) -
                                Car->VelocityAngle);
    const float target = TargetSpeed(look, v);

    float power = 1;
    if (EnableWaitPlayer) {
        RaceView::Progress own, player;
        if (RaceView::TryGetProgress(CarStatistics.get(), own) &&
            RaceView::TryGetProgress(RaceView::ReferencePlayer(), player)) {
            const float allowed = OffsetToPlayerInDistanceTrack.Evaluate(own.Percent);
            // Only lead beyond the curve's allowance counts: 30 m ahead with 10 allowed is 20. If
            // either progress is unknown, power stays 1.
            power = WaitPlayerPower(own.Distance - player.Distance - allowed, own.Percent);
        }
    }

    // Speed differences of -20 to 20 map onto full brake to full throttle, so 10 too slow gives
    // 0.5. Power scales throttle only, so waiting for the player never weakens braking.
    float vertical = Clamp01((target - v + 20) / 40) * 2 - 1;
    if (vertical > 0)
        vertical *= power;

    // Where to be across the road: swerve away from what the front rays see, back to the line when clear.
    const bool left = MainHits[0].has_value(), right = MainHits[1].has_value(),
               centre = MainHits[2].has_value();
    float desired = CurrentHorizontalOffset;
    if (left && right) {
        // Blocked on both sides, it takes the side whose obstacle is farther: 6 m left and 10 m
        // right means right.
        bool goRight = MainHits[0]->distance < MainHits[1]->distance;
        if (OffsetToTargetPoint() == 0)
            goRight = Engine::Random::Value() < 0.5f;
        desired = goRight ? TargetPoint.OvertakeZoneRight : -TargetPoint.OvertakeZoneLeft;
    } else if (left) {
        desired = TargetPoint.OvertakeZoneRight;
    } else if (right) {
        desired = -TargetPoint.OvertakeZoneLeft;
    } else if (centre) {
        // Keeps to the side it is already on; from exactly on the line it goes left.
        desired = CurrentHorizontalOffset > 0 ? TargetPoint.OvertakeZoneRight : -TargetPoint.OvertakeZoneLeft;
    } else if ((!AdditionalHits[0] && CurrentHorizontalOffset > 0) ||
               (!AdditionalHits[1] && CurrentHorizontalOffset < 0)) {
        // A car right of the line has to move left to return, so the left flank ray must be clear,
        // and the reverse. Otherwise it holds its offset.
        desired = 0;
    }
    // The nearer the body ahead, the quicker the sidestep: 5 m of a 20 m ray gives 0.75, against
    // 0.2 with none.
    const float rate =
        AheadRB ? 1 - MathExtentions::SafeDiv(DistanceToAheadCollider, RaceAIConfig.ObstacleHitDistance)
                : 0.2f;
    const float maxStep = std::abs(rate * fdt * RaceAIConfig.ChangeHorizontalOffsetSpeed);
    CurrentHorizontalOffset += std::clamp(desired - CurrentHorizontalOffset, -maxStep, maxStep);
    // The zones are those at the target point, so a narrowing road pulls the offset in at once,
    // past the step limit above. The inner max keeps the clamp's bounds in order.
    CurrentHorizontalOffset =
        std::clamp(CurrentHorizontalOffset, -TargetPoint.OvertakeZoneLeft,
                   std::max(-TargetPoint.OvertakeZoneLeft, TargetPoint.OvertakeZoneRight));

    // Aim inside the bend at speed, at the current offset from the line.
    const Engine::Vector3 d = SafeNormal(TargetPoint.Direction);
    const float shift = turn * 15 * vn - CurrentHorizontalOffset;
    // This cross product points left of the route (facing +z it gives -x), which is why the
    // right-positive offset is subtracted in the shift.
    HorizontalOffset = Engine::Vector3::Cross(d, Engine::Vector3::Up()) * shift;
    const float b = AngleFromForward(car.InverseTransformPoint(TargetPoint.Position + HorizontalOffset));
    SetHorizontal(SteerFor(b, b));

    // Less throttle with more lock, so that the car does not push wide out of a bend; at walking pace there
    // is nothing to push, and a car pulling away from a hairpin's apex at full lock needs its throttle.
    const float h = std::abs(Horizontal());
    const float pace = MinSpeed() > 0 ? Clamp01(v / MinSpeed()) : 1.0f;
    // At lock 0.65 and at least MinSpeed, 65% of the throttle remains; at full lock 30%. Braking
    // shrinks with lock too, but not below 30%.
    if (vertical > 0)
        vertical *= 1 - 0.7f * Clamp01((h - 0.3f) / 0.7f) * pace;
    else
        vertical *= std::clamp(1 - h, 0.3f, 1.0f);
    SetVertical(vertical);

    if (v < 1 && target > v) {
        // Held up in a queue behind a car that is moving off: waiting is the way out, and backing into the
        // car behind or being put back onto the line in the middle of the queue would only make the jam
        // worse. The stuck clock stands still for a while, then the usual recovery takes over.
        Queued = QueuedBehindCar() && QueueTimer < QueueWaitLimit;
        if (Queued) {
            QueueTimer += fdt;
            return;
        }
        if (StuckStep(Vertical()))
            return;
    } else {
        QueueTimer = 0;
    }
    Queued = false;
    ReverseTimer = 0;
}

bool RaceAIControl::QueuedBehindCar() const {
    // Moving, or stopped in the same queue, which is then moving off at its head.
    auto holdsUp = [this](const Engine::Rigidbody& other) {
        if (other.Velocity().Magnitude() >= QueueAheadSpeed)
            return true;
        // Reads the other driver's flag from its last update, so waiting passes back along the
        // queue without one car's check calling the next.
        const auto* driver = other.GetGameObject().GetComponent<RaceAIControl>();
        return driver != nullptr && driver != this && driver->Queued;
    };
    if (AheadRB && DistanceToAheadCollider <= RaceAIConfig.ObstacleHitDistance / 2 && holdsUp(*AheadRB))
        return true;
    // A car against the nose or the side, too near for the front rays, which start at the nose.
    const float now = Engine::Time::TimeSinceStart();
    // Contact is reported once per physics step, so two steps of age still count as touching.
    return TouchingCar && now - TouchingCarTime <= 2 * Engine::Time::FixedDeltaTime() &&
           holdsUp(*TouchingCar);
}

void RaceAIControl::OnCollisionStay(const Engine::Collision& collision) {
    Engine::Rigidbody* other = collision.rigidbody.Get();
    if (other == nullptr || !Car || other == Car->RB.Get() || collision.contacts.empty() ||
        other->GetGameObject().GetComponent<VehicleController>() == nullptr)
        return;
    // Only what is ahead of the rear axle holds the car up; a car pushing from behind does not.
    const Engine::Transform& car = Car->GetTransform();
    // The line lies a quarter of the length behind the car's origin: -1.2 m for a 4.8 m car. One
    // contact ahead of it is enough.
    const float rear = -Car->Bounds.Size().z / 4;
    for (const auto& contact : collision.contacts) {
        if (car.InverseTransformPoint(contact.point).z > rear) {
            TouchingCar = collision.rigidbody;
            TouchingCarTime = Engine::Time::TimeSinceStart();
            return;
        }
    }
}

void RaceAIControl::OnCollisionEnter(const Engine::Collision& collision) {
    // The first step of a contact counts as well.
    OnCollisionStay(collision);
}

void RaceAIControl::MainRays() {
    const float now = Engine::Time::TimeSinceStart();
    if (now - LastMainHitsTime < RaceAIConfig.MainHitDellayTime)
        return;
    // Body and distance are cleared together and refilled from the nearest hit. Between casts both
    // keep their last values.
    AheadRB = {};
    LastMainHitsTime = now;
    DistanceToAheadCollider = std::numeric_limits<float>::max();
    const Engine::Transform& car = Car->GetTransform();
    Engine::RaycastQuery query;
    query.layerMask = static_cast<std::uint32_t>(RaceAIConfig.ObstacleHitMask);
    query.hitTriggers = false;
    query.ignoreBody = Car->RB.Get();
    for (int i = 0; i < 3; ++i) {
        // The centre ray is half as long, so the side rays notice things farther off.
        const float length = i == 2 ? RaceAIConfig.ObstacleHitDistance / 2 : RaceAIConfig.ObstacleHitDistance;
        MainHits[i] = Engine::Physics::Raycast(car.TransformPoint(MainHitPoints[i]),
                                               car.TransformDirection(MainRayDirection(i)), length, query);
        if (MainHits[i] && MainHits[i]->distance < DistanceToAheadCollider) {
            DistanceToAheadCollider = MainHits[i]->distance;
            // Taken from the same hit as the distance, so a wall nearer than a car leaves no body
            // ahead.
            AheadRB = MainHits[i]->rigidbody;
        }
    }
}

void RaceAIControl::AdditionalRays() {
    const float now = Engine::Time::TimeSinceStart();
    if (now - LastAdditionalHitsTime < RaceAIConfig.AdditionalHitDellayTime)
        return;
    LastAdditionalHitsTime = now;
    const Engine::Transform& car = Car->GetTransform();
    Engine::RaycastQuery query;
    query.layerMask = static_cast<std::uint32_t>(RaceAIConfig.ObstacleHitMask);
    query.hitTriggers = false;
    query.ignoreBody = Car->RB.Get();
    // The rays start at the tail, so the car's length is added to reach ObstacleHitDistance beyond
    // the nose.
    const float length = RaceAIConfig.ObstacleHitDistance + Car->Bounds.Size().z;
    for (int i = 0; i < 2; ++i)
        AdditionalHits[i] = Engine::Physics::Raycast(car.TransformPoint(AdditionalHitPoints[i]),
                                                     car.Forward(), length, query);
}

}  // namespace Tarvik
