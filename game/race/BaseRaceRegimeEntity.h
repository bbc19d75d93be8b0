#pragma once
// The running race mode: one statistics record per racer, so its count is the number of racers.

#include "engine/scene/Component.h"
#include "game/race/CarStatistics.h"

#include <memory>
#include <vector>

namespace Tarvik {

class BaseRaceRegimeEntity : public Engine::Component {
    ENGINE_COMPONENT(BaseRaceRegimeEntity)

public:
    std::vector<std::shared_ptr<CarStatistics>> StatisticsList;

    // The record of the car, or none.
    std::shared_ptr<CarStatistics> GetStatistics(const CarController& car) const;

    template <class F>
    void Fields(F& f) {
        (void)f;
    }
};

}  // namespace Tarvik
