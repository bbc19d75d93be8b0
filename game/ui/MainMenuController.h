#pragma once
// The main menu's scene driver: one per main-menu scene, none in a race. It shows the selected car and
// drives the menu car's wheels once per frame through UpdateAction.

#include "engine/scene/Event.h"
#include "game/Balance/CarConfig.h"
#include "game/core/Singleton.h"

namespace Tarvik {

class MainMenuController final : public Singleton<MainMenuController> {
    ENGINE_COMPONENT(MainMenuController)
public:
    // Raised once per rendered frame, after the frame's regular updates.
    Engine::Event<> UpdateAction;
    // The configuration of the car shown in the menu.
    CarConfig SelectedCarConfig;

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
    }

    void LateUpdate() override;
};

}  // namespace Tarvik
