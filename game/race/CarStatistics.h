#pragma once
// What the race keeps about one racer. The track positioning that tells the driving direction is attached
// by the race flow; without one the car never counts as driving the wrong way.

#include "engine/scene/Object.h"

#include <memory>

namespace Tarvik {

class CarController;

// A racer's place on the track, as the race flow measures it.
class ITrackPositioning {
public:
    virtual ~ITrackPositioning() = default;
    virtual bool IsWrongDirection() const = 0;  // drives against the track direction
};

class CarStatistics {
public:
    Engine::Handle<CarController> Car;
    std::shared_ptr<ITrackPositioning> Positioning;

    bool IsWrongDirection() const { return Positioning && Positioning->IsWrongDirection(); }
};

}  // namespace Tarvik
