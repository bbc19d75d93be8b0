#pragma once
// Base of every per-player component (the player root, camera, input, minimap marker, statistics panels):
// it is bound once to the player's car, and where it shows standings or times, to the car's statistics.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/race/CarStatistics.h"

#include <memory>

namespace Tarvik {

class BaseRaceRegimeEntity;
class CarController;
class GameController;

class InitializePlayer : public Engine::Component {
    ENGINE_COMPONENT(InitializePlayer)

public:
    Engine::Handle<CarController> Car;
    bool IsInitialized = false;

    // Stores the car; false (with an error) without a live one.
    virtual bool Initialize(CarController* car);

    // The race scene's controller; none outside a race.
    static Tarvik::GameController* GameController();
    // The running race's regime; none outside a race.
    static BaseRaceRegimeEntity* RegimeEntity();

    template <class F>
    void Fields(F& f) {
        (void)f;
    }
};

// A per-player component that also binds the car's race statistics.
class InitializePlayerWithStatistics : public InitializePlayer {
    ENGINE_COMPONENT(InitializePlayerWithStatistics)

public:
    std::shared_ptr<Tarvik::CarStatistics> CarStatistics;

    // Finds the car's statistics in the regime and binds both; false (with an error) when there are none.
    bool Initialize(CarController* car) override;
    virtual bool Initialize(CarController* car, std::shared_ptr<Tarvik::CarStatistics> carStatistics);

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
    }
};

}  // namespace Tarvik
