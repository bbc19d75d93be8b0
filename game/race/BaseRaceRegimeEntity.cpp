/*
 * Finds a car's statistics by comparing object identity, skipping empty entries; null when the
 * list has no match.
 */
#include "game/race/BaseRaceRegimeEntity.h"

#include "game/vehicle/CarController.h"

namespace Tarvik {

std::shared_ptr<CarStatistics> BaseRaceRegimeEntity::GetStatistics(const CarController& car) const {
    for (const auto& statistics : StatisticsList)
        if (statistics && statistics->Car.Get() == &car)
            return statistics;
    return nullptr;
}

}  // namespace Tarvik
