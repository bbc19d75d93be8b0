/*
 * Start runs the whole chain once: it picks a configuration, spawns the car, gives it a player's
 * input, hands it to the camera and then reports it to the race controller. The spawn can fail,
 * and then the steps after it do not run. SpawnCar and AddPlayerInput are static and work without
 * a spawner in the scene. The race controller is optional throughout: without one the car still
 * drives, but no statistics are kept.
 */
#include "game/race/TestGroundSpawner.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/input/UserInput.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/CameraController.h"
#include "game/race/GameController.h"
#include "game/vehicle/CarController.h"

namespace Tarvik {

namespace {

// Looks only at whether a model address is set; a template that then fails to load shows up in
// SpawnCar.
bool HasTemplate(const CarConfig& config) {
    const auto description = config.IsValid() ? config.CarDescription() : nullptr;
    return description && description->CarPrefab.HasAsset();
}

// The race mode that holds the cars' statistics; the test ground makes a plain one on first use.
BaseRaceRegimeEntity* Regime(GameController& game) {
    if (BaseRaceRegimeEntity* regime = game.RegimeEntity.Get())
        return regime;
    // The new mode is stored in the controller's handle, so a second car finds it and joins the
    // same statistics list.
    auto& regime = game.GetGameObject().AddComponent<BaseRaceRegimeEntity>();
    game.RegimeEntity = &regime;
    return &regime;
}

}  // namespace

// The fallback is returned without a model check of its own; SpawnCar repeats the check and
// reports a car that has none.
CarConfig TestGroundSpawner::ChooseConfig() const {
    if (InstanceSDK::CarConfigs) {
        CarConfig selected = InstanceSDK::CarConfigs->GetSelectedConfig();
        if (HasTemplate(selected))
            return selected;
        return InstanceSDK::CarConfigs->GetOrCreateConfig(FallbackCar);
    }
    return CarConfig(FallbackCar);
}

CarController* TestGroundSpawner::SpawnCar(const CarConfig& config, Engine::Vector3 position,
                                           Engine::Quaternion rotation, std::string& error) {
    const auto description = config.IsValid() ? config.CarDescription() : nullptr;
    if (!description || !description->CarPrefab.HasAsset()) {
        error = "The car " + config.CarName + " has no model";
        return nullptr;
    }
    const std::string& address = description->CarPrefab.Asset();
    const auto prefab = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
    if (!prefab)
        return nullptr;
    // From here the copy is in the scene, so the failure below has to destroy it before returning.
    Engine::GameObject& copy = Engine::Instantiate(prefab->Root(), position, rotation);
    copy.SetName(description->CarName);
    auto* car = copy.GetComponent<CarController>();
    if (!car) {
        error = address + ": no CarController on the template's root";
        Engine::Destroy(copy);
        return nullptr;
    }
    // The parts are applied to the car while it is inactive, then it stands on its wheels.
    copy.SetActive(false);
    car->InitParts(config);
    // The offset is turned with the car, so it counts in the car's own axes: an offset of (0, 0,
    // 1) on a car turned 180 degrees about the up axis moves it by (0, 0, -1).
    copy.GetTransform().SetPosition(position + rotation * car->SpawnOffset());
    copy.SetActive(true);
    if (GameController* game = GameController::Instance()) {
        Regime(*game)->StatisticsList.push_back(std::make_shared<CarStatistics>(*car, "Player1"));
    }
    return car;
}

UserInput* TestGroundSpawner::AddPlayerInput(CarController& car) {
    Engine::GameObject& player = Engine::GameObject::Create("Player");
    auto& input = player.AddComponent<UserInput>();
    input.Initialize(&car);
    return &input;
}

void TestGroundSpawner::Start() {
    const Engine::Transform& at = SpawnPoint.Get() ? SpawnPoint->GetTransform() : GetTransform();
    std::string error;
    CarController* car = SpawnCar(ChooseConfig(), at.Position(), at.Rotation(), error);
    if (!car) {
        Engine::Log::Error("{}", error);
        return;
    }
    SpawnedCar = car;
    PlayerInput = AddPlayerInput(*car);
    if (CameraController* camera = Camera.Get())
        camera->Initialize(car);
    // Set last, when the car already has its input and camera; after a failed spawn the race does
    // not count as started.
    if (GameController* game = GameController::Instance()) {
        game->Player1Car = car;
        game->RaceIsStarted = true;
    }
}

}  // namespace Tarvik
