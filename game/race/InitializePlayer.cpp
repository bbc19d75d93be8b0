/*
 * Binds per-player components to a car and, for those that need it, to the car's race statistics.
 * The statistics variant looks these up through the current regime, then passes them to its
 * two-argument overload, which ends in the base binding. IsInitialized follows the latest base
 * binding.
 */
#include "game/race/InitializePlayer.h"

#include "engine/platform/Log.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

namespace {

std::string NameOf(const CarController* car) {
    return car ? car->GetGameObject().Name() : std::string("null");
}

}  // namespace

bool InitializePlayer::Initialize(CarController* car) {
    Car = car;
    // A car already on its way out counts as none: its handles lapse at the end of the frame.
    IsInitialized = car != nullptr && !car->IsDestroying() && !car->GetGameObject().IsDestroying();
    if (!IsInitialized)
        Engine::Log::Error("Error initialize player: Car is null");
    return IsInitialized;
}

GameController* InitializePlayer::GameController() {
    return Tarvik::GameController::Instance();
}

BaseRaceRegimeEntity* InitializePlayer::RegimeEntity() {
    auto* game = GameController();
    return game ? game->RegimeEntity.Get() : nullptr;
}

// A null car, no running regime and a car without statistics all end in the same error. This
// returns before the base binding, so Car and IsInitialized keep their former values.
bool InitializePlayerWithStatistics::Initialize(CarController* car) {
    std::shared_ptr<Tarvik::CarStatistics> found;
    if (BaseRaceRegimeEntity* regime = RegimeEntity(); regime && car)
        found = regime->GetStatistics(*car);
    if (!found) {
        Engine::Log::Error("CarStatistics not found for the car({0})", NameOf(car));
        return false;
    }
    return Initialize(car, std::move(found));
}

// Statistics are stored before the car is checked, so they are replaced even when the car is
// refused. The qualified base call avoids dispatching back into the one-argument override.
bool InitializePlayerWithStatistics::Initialize(CarController* car,
                                                std::shared_ptr<Tarvik::CarStatistics> carStatistics) {
    CarStatistics = std::move(carStatistics);
    return InitializePlayer::Initialize(car);
}

}  // namespace Tarvik
