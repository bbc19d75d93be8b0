#pragma once
// The race-scene driver: one per race scene and absent everywhere else, which is how the vehicle, sound,
// particle and set-up components tell the main menu from a race.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

#include <cstdint>

namespace Tarvik {

class CarController;
class BaseRaceRegimeEntity;

class GameController : public Singleton<GameController> {
    ENGINE_COMPONENT(GameController)

public:
    bool RaceIsStarted = false;            // set when the countdown ends; never set back during the scene
    bool IsLoaded = false;                 // the race set-up has finished
    std::int32_t StartGameDifficulty = 0;  // 0..4
    std::int32_t PlayerCarContacts = 0;    // contacts of player 1's car; 0 is a clean race
    Engine::Handle<CarController> Player1Car;
    Engine::Handle<CarController> Player2Car;
    Engine::Handle<BaseRaceRegimeEntity> RegimeEntity;
    // Read by the steering-wheel force feedback.
    int MaxNoiseMagnitude = 3000;
    float MaxSpeed = 100;  // m/s
    float FFNoiseDamper = 0.5f;

    Engine::Event<bool> OnChangePause;  // true when the race pauses, false when it resumes
    Engine::Event<> OnEndGameAction;    // once, when the race or drift run ends
    Engine::Event<> FixedUpdateAction;  // every physics step of the race scene

    bool InPause() const { return inPause_; }
    // Stops (0) or restarts (1) scaled time, then raises OnChangePause.
    void SetInPause(bool paused);

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("MaxNoiseMagnitude", MaxNoiseMagnitude);
        f("MaxSpeed", MaxSpeed);
        f("FFNoiseDamper", FFNoiseDamper);
    }

protected:
    void FixedUpdate() override;

private:
    bool inPause_ = false;
};

}  // namespace Tarvik
