/*
 * Each function asks the game controller singleton afresh, so nothing is cached, and a missing
 * controller, config, path or regime gives an empty, false, zero or null answer. Per-car records
 * come from the regime, and the progress read from them serves the choice of the reference player.
 */
#include "game/race/ai/RaceView.h"

#include "game/race/GameController.h"
#include "game/race/TrackConfig.h"
#include "game/race/ai/Path.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/race/regime/CarStatistics.h"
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
    // A 1200 m path driven for 3 laps gives 3600 m.
    return path ? path->Length() * static_cast<float>(game->LapsCount) : 0.0f;
}

bool IsSplitScreen() {
    auto* game = GameController::Instance();
    return game && game->IsSplitScreen;
}

namespace {

BaseRaceRegimeEntity* Regime() {
    auto* game = GameController::Instance();
    return game ? game->RegimeEntity.Get() : nullptr;
}

}  // namespace

std::shared_ptr<CarStatistics> StatisticsOf(const CarController& car) {
    auto* regime = Regime();
    return regime ? regime->TryGetCarStatistics(car) : nullptr;
}

bool TryGetProgress(const CarStatistics* statistics, Progress& progress) {
    // On false `progress` keeps its old values, so the caller has to test the result before
    // reading it.
    if (!statistics || !statistics->CarPosition)
        return false;
    progress.Distance = statistics->CarPosition->ProgressDistance;
    progress.Percent = statistics->CarPosition->ProgressPercent;
    return true;
}

const CarStatistics* ReferencePlayer() {
    auto* regime = Regime();
    if (!regime)
        return nullptr;
    // These are borrowed pointers: the regime's shared records own the objects, so a result must
    // not be kept beyond the moment the regime empties or rebuilds its records.
    const CarStatistics* p1 = regime->P1Statistics.get();
    const CarStatistics* p2 = regime->P2Statistics.get();
    Progress first, second;
    if (IsSplitScreen() && TryGetProgress(p1, first) && TryGetProgress(p2, second) &&
        first.Distance < second.Distance)
        return p2;
    return p1;
}

}  // namespace Tarvik::RaceView
