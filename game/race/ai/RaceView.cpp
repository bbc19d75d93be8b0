#include "game/race/ai/RaceView.h"

#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/race/ai/Path.h"
#include "game/vehicle/CarController.h"

namespace Tarvik::RaceView {

std::vector<Engine::Handle<Path>> AiPaths() {
    return {};
}

bool SkipSearchNearestPoint() {
    return false;
}

float RaceLength() {
    return 0;
}

bool IsSplitScreen() {
    return false;
}

std::shared_ptr<CarStatistics> StatisticsOf(const CarController& car) {
    auto* game = GameController::Instance();
    auto* regime = game ? game->RegimeEntity.Get() : nullptr;
    return regime ? regime->GetStatistics(car) : nullptr;
}

bool TryGetProgress(const CarStatistics* statistics, Progress& progress) {
    (void)statistics;
    (void)progress;
    return false;
}

const CarStatistics* ReferencePlayer() {
    return nullptr;
}

}  // namespace Tarvik::RaceView
