#pragma once
// Base of the drivers that follow an AI path: picks the path and tuning, finds where on the path the car
// stands and keeps a progress point just ahead of it every physics step. Resets a car that the track
// positioning reports as driving the wrong way.

#include "engine/scene/Event.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/ai/Path.h"

#include <memory>

namespace Tarvik {

class CarStatistics;

class PositioningAIControl : public BaseAIControl {
    ENGINE_COMPONENT(PositioningAIControl)

public:
    Engine::Handle<Path> AIPath;
    float ProgressDistance = 0;  // m along AIPath
    Path::RoutePoint ProgressPoint;
    std::shared_ptr<Tarvik::CarStatistics> CarStatistics;  // the regime's record of this car; may be none
    bool SkipSearchNearestPoint = false;                   // start at distance 0
    float WrongDirectionTimer = 0;

    // On an open path once the progress has reached its end.
    bool Finished() const;

    // Continues on a random AI path of the track from distance 0; an open path is driven once and ends.
    void OnFinishLap();
    // Moves the progress to the route point nearest the car (a car put back on the track, a taken-over car).
    void SearchNearestPoint();
    // After the car has been put back somewhere (a reset), the progress follows it there: a driver still
    // aiming at its old point would head across the infield, be stuck and put back again without end, as a
    // finished car is, which goes back to the finish line.
    void OnCarReset();

    template <class F>
    void Fields(F& f) {
        BaseAIControl::Fields(f);
        f("AIPath", AIPath);
        f("SkipSearchNearestPoint", SkipSearchNearestPoint);
    }

protected:
    float SpeedMultiplier = 1;  // of the progress point

    // Sets up the path, tuning and progress; false when the driver has disabled itself.
    bool StartPositioning();
    void Start() override;
    // Advances the progress point; the subclasses call it before they steer.
    void PositioningStep();
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Handle<CarController> resetCar_;
    Engine::EventToken resetToken_;
};

}  // namespace Tarvik
