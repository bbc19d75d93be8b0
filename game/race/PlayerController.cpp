#include "game/race/PlayerController.h"

#include "engine/audio/EventEmitter.h"
#include "game/vehicle/CarController.h"

#include "engine/scene/GameObject.h"
#include "game/settings/SettingsProfile.h"

namespace Tarvik {

namespace {

void ActivateAndBind(const std::vector<Engine::Handle<InitializePlayer>>& list, CarController* car) {
    for (const auto& entry : list) {
        if (InitializePlayer* component = entry.Get()) {
            component->GetGameObject().SetActive(true);
            component->Initialize(car);
        }
    }
}

void Hide(const std::vector<Engine::Handle<InitializePlayer>>& list) {
    for (const auto& entry : list) {
        if (InitializePlayer* component = entry.Get())
            component->GetGameObject().SetActive(false);
    }
}

}  // namespace

bool PlayerController::Initialize(CarController* car) {
    if (!InitializePlayer::Initialize(car)) {
        Engine::Destroy(GetGameObject());
        return false;
    }
    // The race is heard from the player's car; in split screen each car gets its own listener.
    if (!car->GetGameObject().GetComponent<Engine::AudioListener>())
        car->GetGameObject().AddComponent<Engine::AudioListener>();
    // Copies, so that a component that edits a list while it is bound cannot upset the walk.
    const auto mobile = MobileInitializeObjects;
    const auto console = ConsoleInitializeObjects;
    if (SettingsProfile::IsMobilePlatform()) {
        ActivateAndBind(mobile, car);
        Hide(console);
    } else {
        ActivateAndBind(console, car);
        Hide(mobile);
    }
    // A failing entry logs its own error and stays unbound; the player still gets the rest.
    const auto always = InitializeObjects;
    for (const auto& entry : always) {
        if (InitializePlayer* component = entry.Get())
            component->Initialize(car);
    }
    return true;
}

}  // namespace Tarvik
