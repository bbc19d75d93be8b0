#pragma once
// How far one car has come along the track's positioning path: distance, lap, share of the race, the
// wrong-way warning and the finish. Its record steps it once per physics step of the running race; it also
// puts the car back on the track when the car is reset.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/race/ai/Path.h"

#include <memory>

namespace Engine {
class Transform;
}

namespace Tarvik {

class CarController;
class CarStatistics;
class GameController;

class CarPositioning {
public:
    CarPositioning(CarController& car, CarStatistics& statistics);
    ~CarPositioning();
    CarPositioning(const CarPositioning&) = delete;
    CarPositioning& operator=(const CarPositioning&) = delete;

    Engine::Event<int> OnFinishLapAction;     // the lap just completed, from 1
    Engine::Event<> OnFinishRaceAction;       // once, at the finish line
    Engine::Event<> OnStopAfterFinishAction;  // once, when the finished car has come to rest
    Engine::Handle<CarController> Car;
    CarStatistics* Statistics = nullptr;  // the owning record
    int CurrentLap = 1;                   // 1..GameController::LapsCount
    bool IsFinished = false;
    bool IsWrongDirection = false;
    Tarvik::Path::RoutePoint ProgressPoint;  // the path's point at ProgressDistance
    float ProgressDistance = 0;              // m over all laps; never decreases
    float LapDistance = 0;                   // m within the lap
    float ProgressPercent = 0;               // of the whole race, 0..1
    Engine::Vector3 StartPosition;           // the grid place
    Engine::Quaternion StartRotation;
    float DistanceToProgressPoint = 0;  // m², the reference for the wrong-way warning

    float DistanceToStart() const;  // minus the distance from the car to its progress point
    Engine::Transform* Transform() const;
    Engine::Vector3 Position() const;
    static Tarvik::Path* Path();
    static Tarvik::GameController* GameController();

    void UpdateProgress();
    void CrossedFinishLine();
    void ResetCar();
    // Raises OnStopAfterFinishAction once the car has stopped; ends with the car.
    Engine::Routine WaitStopCar();

private:
    bool IsLoopedPath() const;
    Engine::EventToken resetToken_;
    std::shared_ptr<int> lifetime_;  // tells the stop routine that this positioning still exists
};

}  // namespace Tarvik
