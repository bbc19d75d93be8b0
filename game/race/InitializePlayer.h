#pragma once
// Base of every per-player component (the player set-up, minimap markers, statistics panels): the player's
// set-up hands it the player's car right after the car exists, before its first frame.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/race/CarStatistics.h"

#include <memory>

namespace Tarvik {

class CarController;
class GameController;

class InitializePlayer : public Engine::Component {
    ENGINE_COMPONENT(InitializePlayer)

public:
    Engine::Handle<CarController> Car;
    bool IsInitialized = false;

    // Stores the car; false (with an error) without one.
    virtual bool Initialize(CarController* car);

    // The race scene's controller; none outside a race.
    static Tarvik::GameController* GameController();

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

    // Finds the car's statistics in the race mode first; false (with an error) when there are none.
    bool Initialize(CarController* car) override;

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
    }
};

}  // namespace Tarvik
