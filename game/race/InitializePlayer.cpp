#include "game/race/InitializePlayer.h"

#include "engine/platform/Log.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

bool InitializePlayer::Initialize(CarController* car) {
    Car = car;
    IsInitialized = car != nullptr;
    if (!IsInitialized)
        Engine::Log::Error("Error initialize player: Car is null");
    return IsInitialized;
}

GameController* InitializePlayer::GameController() {
    return Tarvik::GameController::Instance();
}

bool InitializePlayerWithStatistics::Initialize(CarController* car) {
    std::shared_ptr<Tarvik::CarStatistics> found;
    auto* game = GameController();
    if (car && game && game->RegimeEntity)
        found = game->RegimeEntity->GetStatistics(*car);
    if (!found) {
        Engine::Log::Error("CarStatistics not found for the car({0})",
                           car ? car->GetGameObject().Name() : "null");
        return false;
    }
    CarStatistics = std::move(found);
    return InitializePlayer::Initialize(car);
}

}  // namespace Tarvik
