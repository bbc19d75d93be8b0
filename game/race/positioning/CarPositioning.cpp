/*
 * Tracks a car by pushing a progress point forward along the positioning path until the point is
 * no longer behind the car, then derives lap, race share and the wrong-way flag from the distance
 * reached. Crossing the line raises the lap event and, after the last lap, the race event and a
 * routine that waits for the car to stop. The same progress point decides where a reset car is put
 * back. The car is held by handle and may vanish first, so the methods look it up again before
 * using it.
 */
#include "game/race/positioning/CarPositioning.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/CoroutineHelper.h"
#include "game/core/MathExtentions.h"
#include "game/race/GameController.h"
#include "game/race/ai/PositioningAIControl.h"
#include "game/race/regime/CarStatistics.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Teleports the car, its body included, and keeps it from moving on.
void PlaceCar(CarController& car, Engine::Vector3 position, Engine::Quaternion rotation) {
    // Both velocities are cleared along with the move, otherwise the body would carry its old
    // speed and spin into the new place.
    if (Engine::Rigidbody* body = car.RB.Get()) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        body->SetPosition(position);
        body->SetRotation(rotation);
    } else {
        car.GetTransform().SetPositionAndRotation(position, rotation);
    }
}

// Facing along the route; a point without direction (the end of an open path) keeps the car's heading.
Engine::Quaternion Facing(const Path::RoutePoint& point, const CarController& car) {
    if (point.Direction.SqrMagnitude() == 0)
        return car.GetTransform().Rotation();
    return Engine::Quaternion::LookRotation(point.Direction, Engine::Vector3::Up());
}

// True when the car has passed the point: with the point at 10 m and the car at 12 m along the
// direction the product is -2. A point without direction gives 0 and so never counts as behind,
// which also ends the advance at the end of an open path.
bool IsBehind(const Path::RoutePoint& point, Engine::Vector3 car) {
    return Engine::Vector3::Dot(point.Position - car, point.Direction) < 0;
}

}  // namespace

CarPositioning::CarPositioning(CarController& car, CarStatistics& statistics)
    : Car(&car), Statistics(&statistics), lifetime_(std::make_shared<int>(0)) {
    if (Tarvik::Path* path = Path())
        ProgressPoint = path->GetRoutePoint(0);
    // The callback captures `this`, so the destructor has to remove it by this token while the car
    // still exists.
    resetToken_ = car.ResetVehicleAction.AddAction([this] { ResetCar(); }, Order::Normal);
    const Engine::Vector3 position = car.GetTransform().Position();
    // Squared metres with 10 of slack: a car 20 m from the first point gets the reference 410, so
    // before any progress it is warned only beyond about 20.2 m.
    DistanceToProgressPoint = (ProgressPoint.Position - position).SqrMagnitude() + 10;
    StartPosition = position;
    StartRotation = car.GetTransform().Rotation();
}

CarPositioning::~CarPositioning() {
    if (CarController* car = Car.Get())
        car->ResetVehicleAction.RemoveAction(resetToken_);
}

float CarPositioning::DistanceToStart() const {
    return -(ProgressPoint.Position - Position()).Magnitude();
}

Engine::Transform* CarPositioning::Transform() const {
    CarController* car = Car.Get();
    return car ? &car->GetTransform() : nullptr;
}

Engine::Vector3 CarPositioning::Position() const {
    const Engine::Transform* transform = Transform();
    return transform ? transform->Position() : Engine::Vector3{};
}

Path* CarPositioning::Path() {
    const auto* game = GameController();
    return game ? game->PositioningPath().Get() : nullptr;
}

GameController* CarPositioning::GameController() {
    return GameController::Instance();
}

bool CarPositioning::IsLoopedPath() const {
    const Tarvik::Path* path = Path();
    return path && path->LoopedPath;
}

void CarPositioning::UpdateProgress() {
    Tarvik::Path* path = Path();
    CarController* car = Car.Get();
    if (!path || !car)
        return;
    const Engine::Vector3 c = car->GetTransform().Position();
    const float d2 = (ProgressPoint.Position - c).SqrMagnitude();
    const float length = path->Length();
    const bool looped = path->LoopedPath;
    // Progress grows only while the car is within the path's distance limit of the point; farther
    // away the distance stands still, even if the point lies behind the car.
    if (IsBehind(ProgressPoint, c) && d2 < path->SqrMaxDistanceToCorrectDirection()) {
        // The stride follows the car's speed but never drops below 0.5, so the loop gets ahead
        // even when the car barely moves. A speed of 40 and a step of 0.02 s give 0.8.
        const float stride = std::max(0.5f, car->CurrentSpeed * Engine::Time::FixedDeltaTime());
        // Within one lap a point ahead of the car exists; the bound only guards a degenerate path.
        const float limit = ProgressDistance + length + stride;
        do {
            ProgressDistance += stride;
            if (looped && length > 0) {
                // The remainder within the lap: 2300 m on a 1000 m loop gives 300 m. The clamp
                // catches rounding that would land just outside the lap.
                LapDistance = std::clamp(ProgressDistance - length * std::floor(ProgressDistance / length),
                                         0.0f, length);
            } else {
                LapDistance = ProgressDistance;
            }
            ProgressPoint = path->GetRoutePoint(ProgressDistance);
        } while (IsBehind(ProgressPoint, c) && ProgressDistance < limit);
        DistanceToProgressPoint = (ProgressPoint.Position - c).SqrMagnitude();
        IsWrongDirection = false;
        // An open path ends where its last point has no direction; reaching it is the finish.
        const bool crossed =
            looped ? ProgressDistance > length * static_cast<float>(CurrentLap) : ProgressDistance >= length;
        // Tested after the point has moved, against the end of the current lap: on a 1000 m loop
        // lap 2 ends once the distance exceeds 2000 m.
        if (crossed)
            CrossedFinishLine();
    } else if (ProgressDistance > 0 && d2 > DistanceToProgressPoint + 100) {
        // The reference rises with the car's retreat, so the next comparison starts from here.
        // From 25 m² the warning comes beyond 125 m², about 11.2 m, and it stays until the car
        // advances the point again.
        IsWrongDirection = true;
        DistanceToProgressPoint = d2;
    } else if (ProgressDistance == 0) {
        // Before any progress the reference is left alone, so the flag clears by itself when the
        // car comes back within it.
        IsWrongDirection = d2 > DistanceToProgressPoint;
    }
    ProgressPercent = MathExtentions::SafeDiv(ProgressDistance, path->LengthAllLaps());
}

void CarPositioning::CrossedFinishLine() {
    if (IsFinished)
        return;
    // Raised before the lap counter moves, so subscribers receive the lap just completed. With 3
    // laps on a loop, the first two crossings raise the counter and the third finishes the race;
    // an open path finishes at its first crossing.
    OnFinishLapAction.SafeInvoke(CurrentLap);
    const auto* game = GameController();
    const int laps = game ? game->LapsCount : 1;
    if (IsLoopedPath() && laps >= CurrentLap + 1) {
        ++CurrentLap;
    } else {
        IsFinished = true;
        OnFinishRaceAction.SafeInvoke();
        CoroutineHelper::LaunchCoroutine(WaitStopCar());
    }
    // The inner max keeps the upper bound at 1 or more, since std::clamp requires bounds in order.
    CurrentLap = std::clamp(CurrentLap, 1, std::max(1, laps));
}

Engine::Routine CarPositioning::WaitStopCar() {
    // The record may go before the car does; neither is touched once gone.
    const std::weak_ptr<int> alive = lifetime_;
    const Engine::Handle<CarController> car = Car;
    while (true) {
        // Checked again after each wait and before the event is touched, because the event is a
        // member of this object. The car handle is a local copy for the same reason.
        if (alive.expired())
            co_return;
        const CarController* current = car.Get();
        if (!current || current->IsDestroying())
            co_return;
        if (current->CurrentSpeed <= 0.01f)
            break;
        co_await Engine::Wait::NextFrame();
    }
    OnStopAfterFinishAction.SafeInvoke();
}

void CarPositioning::ResetCar() {
    CarController* car = Car.Get();
    if (!car)
        return;
    if (ProgressDistance == 0) {
        PlaceCar(*car, StartPosition, StartRotation);
        return;
    }
    // An active driver returns to its own path, at the point nearest the progress point and not
    // nearest the car, so being off course doesn't shift the place. Other cars return to the
    // progress point itself. Progress is not changed by a reset.
    const PositioningAIControl* driver = car->PositioningAI.Get();
    if (driver && driver->IsActiveAndEnabled()) {
        if (Tarvik::Path* driverPath = driver->AIPath.Get()) {
            const Path::RoutePoint nearest = driverPath->GetNearesPoint(ProgressPoint.Position, 5);
            PlaceCar(*car, nearest.Position, Facing(nearest, *car));
            return;
        }
    }
    PlaceCar(*car, ProgressPoint.Position, Facing(ProgressPoint, *car));
}

}  // namespace Tarvik
