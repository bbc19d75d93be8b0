#pragma once
// Puts the player's car on the test ground: the selected car (or the first car that has a model) from its
// description's object template, set up with the player's configuration, driven by the player's input and
// followed by the chase camera. The scene's race controller then counts the race as started.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Balance/CarConfig.h"
#include "game/race/CameraController.h"

#include <string>

namespace Tarvik {

class CarController;
class UserInput;

class TestGroundSpawner : public Engine::Component {
    ENGINE_COMPONENT(TestGroundSpawner)

public:
    Engine::Handle<Engine::GameObject> SpawnPoint;  // none: the spawner's own object
    Engine::Handle<CameraController> Camera;
    std::string FallbackCar = "Strivane";  // when the selected car has no model yet

    Engine::Handle<CarController> SpawnedCar;
    Engine::Handle<Tarvik::UserInput> PlayerInput;

    // The configuration to drive: the player's selected car when its description has a model, else the
    // fallback car's stored or default configuration.
    CarConfig ChooseConfig() const;

    // Copies the car's template into the active scene at the pose, standing on its wheels, with the
    // configuration applied, and counts it in the race mode. None, with `error`, when the car has no template
    // or it does not load.
    static CarController* SpawnCar(const CarConfig& config, Engine::Vector3 position,
                                   Engine::Quaternion rotation, std::string& error);
    // A human driver for the car on an object of its own (the car destroys it when another takes over).
    static Tarvik::UserInput* AddPlayerInput(CarController& car);

    template <class F>
    void Fields(F& f) {
        f("SpawnPoint", SpawnPoint);
        f("Camera", Camera);
        f("FallbackCar", FallbackCar);
    }

protected:
    void Start() override;
};

}  // namespace Tarvik
