#pragma once
// Plays a saved run back on a ghost car: a copy of a car without physics, collisions, sound or effects of
// its own, moved between the recorded samples every frame, its wheels turned by the recorded axle speeds,
// its recorded hits dented in at their steps. The race scene carries one, switched off.

#include "engine/scene/Component.h"
#include "engine/scene/Operation.h"
#include "engine/scene/Routine.h"
#include "game/Balance/CarConfig.h"
#include "game/race/replay/Replay.h"
#include "game/vehicle/CarController.h"

#include <cstdint>

namespace Tarvik {

class CarSFX;
class CarVFX;
class VehicleDamageController;

class ReplayPlayer : public Engine::Component {
    ENGINE_COMPONENT(ReplayPlayer)

public:
    Engine::Handle<CarController> ReplayCar;  // the scene's car to use when no car configuration is given
    Tarvik::Replay Replay;
    std::int32_t Tick = 0;
    std::int32_t CurrentIndex = 0;
    std::int32_t NextIndex = 1;
    std::int32_t CurrentDamageIndex = 0;
    float CurrentFrontAxleRotation = 0;  // degrees
    float CurrentRearAxleRotation = 0;
    bool ReplayIsEnded = false;
    Engine::Handle<CarController> Car;
    Engine::Handle<VehicleDamageController> DamageController;
    Engine::Handle<Tarvik::CarSFX> CarSFX;
    Engine::Handle<Tarvik::CarVFX> CarVFX;

    // A file larger than this is no replay of ours and is not read.
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

    // Loads the replay file and makes the ghost: true once it plays. Without a file nothing happens (false,
    // silently); a file that cannot be read logs "Load replay error: <path>" and removes the ghost car.
    Engine::Operation<bool> StartPlayReplay(CarConfig carConfig);

    // Turns a car into a ghost: ghost layer, no controller, kinematic body, no sound, effects, colliders
    // or wheels.
    void MakeGhost(CarController& car);

    template <class F>
    void Fields(F& f) {
        f("ReplayCar", ReplayCar);
    }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    Engine::Task<bool> SetUp(CarConfig carConfig);
    bool Load(CarController& car);
};

}  // namespace Tarvik
