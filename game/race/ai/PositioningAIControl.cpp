/*
 * Keeps a driver's place on its route as a distance along the path plus the route point there.
 * StartPositioning has to succeed first, since it settles path, tuning and car; afterwards
 * PositioningStep pushes the point forward whenever the car has passed it. Laps end in
 * OnFinishLap, while a car reset goes through OnCarReset to a fresh nearest-point search.
 */
#include "game/race/ai/PositioningAIControl.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/race/ai/RaceView.h"
#include "game/race/regime/CarStatistics.h"
#include "game/vehicle/CarController.h"

#include <algorithm>

namespace Tarvik {

namespace {

Engine::Handle<Path> RandomAiPath() {
    const auto paths = RaceView::AiPaths();
    if (paths.empty()) {
        Engine::Log::Error("List is null or empty");
        return {};
    }
    return paths[Engine::Random::Range(0, static_cast<int>(paths.size()))];
}

// Negative when the car has passed the point along the route: a point at z 10 facing +z and a car
// at z 12 give -2. A zero direction gives 0, so it counts as not passed and ends the stepping
// loop.
bool Behind(const Path::RoutePoint& point, Engine::Vector3 carPosition) {
    return Engine::Vector3::Dot(point.Position - carPosition, point.Direction) < 0;
}

}  // namespace

bool PositioningAIControl::Finished() const {
    return AIPath && !AIPath->LoopedPath && ProgressDistance >= AIPath->Length();
}

bool PositioningAIControl::StartPositioning() {
    if (!AIPath)
        AIPath = RandomAiPath();
    if (!AIPath) {
        Engine::Log::Error("AIPath not found");
        SetEnabled(false);
        return false;
    }
    if (!AIConfigAsset && !AIPath->AIConfigAsset) {
        Engine::Log::Error("AIConfig not found");
        SetEnabled(false);
        return false;
    }
    // The driver's own tuning wins; the path's is only the fallback.
    if (!AIConfigAsset)
        AIConfigAsset = AIPath->AIConfigAsset;
    BaseAIConfig = AIConfigAsset->AIConfig;
    ProgressPoint = AIPath->GetRoutePoint(0);
    if (!TakeCar()) {
        SetEnabled(false);
        return false;
    }
    SkipSearchNearestPoint = SkipSearchNearestPoint || RaceView::SkipSearchNearestPoint();
    if (!SkipSearchNearestPoint) {
        SearchNearestPoint();
    } else {
        ProgressDistance = 0;
        ProgressPoint = AIPath->GetRoutePoint(0);
    }
    CarStatistics = RaceView::StatisticsOf(*Car);
    // Late, after the track positioning has put the car where it goes.
    if (!resetCar_) {
        // Remembering the car keeps a second call from subscribing twice, and lets OnDestroy take
        // the callback off the same car.
        resetCar_ = Car;
        resetToken_ = Car->ResetVehicleAction.AddAction([this] { OnCarReset(); }, Order::Late);
    }
    return true;
}

void PositioningAIControl::OnCarReset() {
    if (!IsActiveAndEnabled() || Finished())
        return;
    SearchNearestPoint();
}

void PositioningAIControl::OnDestroy() {
    if (CarController* car = resetCar_.Get())
        car->ResetVehicleAction.RemoveAction(resetToken_);
    BaseAIControl::OnDestroy();
}

// Tries the whole route at 2 m spacing and keeps the closest sample, the earlier one on a tie. A 5
// m path is sampled at 0, 2, 4 and 6.
void PositioningAIControl::SearchNearestPoint() {
    if (!AIPath || !Car)
        return;
    const Engine::Vector3 car = Car->GetTransform().Position();
    float best = (AIPath->GetRoutePoint(0).Position - car).SqrMagnitude();
    float dist = 0;
    // Even metres up to the first sample at or past the end.
    for (float s = 2, prev = 0; prev < AIPath->Length(); prev = s, s += 2) {
        const float q = (AIPath->GetRoutePoint(s).Position - car).SqrMagnitude();
        if (q < best) {
            best = q;
            dist = s;
        }
    }
    ProgressDistance = dist;
    ProgressPoint = AIPath->GetRoutePoint(dist);
}

void PositioningAIControl::Start() {
    StartPositioning();
}

void PositioningAIControl::OnFinishLap() {
    // An open path is driven once: the car stops at its end instead of heading back to the start.
    if (AIPath && !AIPath->LoopedPath)
        return;
    if (auto next = RandomAiPath())
        AIPath = next;
    // Any overshoot past the end is dropped. ProgressPoint keeps its old value until the car has
    // passed it.
    ProgressDistance = 0;
}

void PositioningAIControl::PositioningStep() {
    if (!AIPath || !Car)
        return;
    const Engine::Vector3 car = Car->GetTransform().Position();
    if (Behind(ProgressPoint, car)) {
        // The half metre minimum keeps a slow car's progress moving: speed 50 with a 0.02 s step
        // advances 1 m, speed 10 is raised from 0.2 to 0.5.
        const float advance = std::max(0.5f, Car->CurrentSpeed * Engine::Time::FixedDeltaTime());
        // A lap's worth of steps at most, for a car far off its path.
        for (int steps = static_cast<int>(AIPath->Length() / advance) + 2; steps > 0; --steps) {
            ProgressDistance += advance;
            ProgressPoint = AIPath->GetRoutePoint(ProgressDistance);
            if (!Behind(ProgressPoint, car) || Finished())
                break;
        }
        if (ProgressDistance >= AIPath->Length())
            OnFinishLap();
    }
    SpeedMultiplier = ProgressPoint.SpeedMultiplier;

    // The timer runs whether or not the car is going the wrong way, so the flag is looked at about
    // every three seconds.
    if (WrongDirectionTimer > 3) {
        WrongDirectionTimer = 0;
        if (CarStatistics && CarStatistics->IsWrongDirection())
            Car->ResetVehicle();
    } else {
        WrongDirectionTimer += Engine::Time::FixedDeltaTime();
    }
}

void PositioningAIControl::FixedUpdate() {
    PositioningStep();
}

}  // namespace Tarvik
