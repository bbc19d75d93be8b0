#pragma once
// The root of one local player's components, made from an object template by the race set-up: binding it to
// the player's car binds every per-player component it lists, choosing the phone or the desktop ones.

#include "engine/scene/Object.h"
#include "game/race/InitializePlayer.h"

#include <vector>

namespace Tarvik {

class PlayerController : public InitializePlayer {
    ENGINE_COMPONENT(PlayerController)

public:
    std::vector<Engine::Handle<InitializePlayer>> InitializeObjects;         // every platform
    std::vector<Engine::Handle<InitializePlayer>> MobileInitializeObjects;   // phones; hidden elsewhere
    std::vector<Engine::Handle<InitializePlayer>> ConsoleInitializeObjects;  // not phones; hidden there

    // Binds the car and the listed components; without a car the root destroys itself.
    bool Initialize(CarController* car) override;

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("InitializeObjects", InitializeObjects);
        f("MobileInitializeObjects", MobileInitializeObjects);
        f("ConsoleInitializeObjects", ConsoleInitializeObjects);
    }
};

}  // namespace Tarvik
