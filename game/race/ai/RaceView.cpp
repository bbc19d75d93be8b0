#include "game/race/ai/RaceView.h"

#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/race/TrackConfig.h"
#include "game/race/ai/Path.h"
#include "game/vehicle/CarController.h"

namespace Tarvik::RaceView {

std::vector<Engine::Handle<Path>> AiPaths() {
    auto* game = GameController::Instance();
    return game ? game->AiPaths() : std::vector<Engine::Handle<Path>>{};
}

bool SkipSearchNearestPoint() {
    auto* game = GameController::Instance();
    auto* config = game ? game->SelectedConfig.Get() : nullptr;
    return config && config->SkipSearchNearestPoint;
}

float RaceLength() {
    auto* game = GameController::Instance();
    if (!game)
        return 0;
    auto path = game->PositioningPath();
    return path ? path->Length() * static_cast<float>(game->LapsCount) : 0.0f;
}

bool IsSplitScreen() {
    auto* game = GameController::Instance();
    return game && game->IsSplitScreen;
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
