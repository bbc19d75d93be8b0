#pragma once
// The game's entry windows: the main menu, the pause menu of a race, and the difficulty choice shown once
// on the very first start instead of the main menu.

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <vector>

namespace Tarvik {

class MainMenuWindow final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(MainMenuWindow)

public:
    std::vector<Engine::Handle<Engine::Selectable>> RightCollumSelectables;
    std::vector<Engine::Handle<Engine::Selectable>> LeftCollumSelectables;
    Engine::Handle<Window> SelectGroupWindow;
    Engine::Handle<Window> SelectPlayerDevicesWindow;
    Engine::Handle<Engine::Button> OnePlayerButton;
    Engine::Handle<Engine::Button> TwoPlayersButton;  // may be unset
    Engine::Handle<Engine::Button> SettingsButton;
    Engine::Handle<Engine::Button> ExitButton;
    Engine::Handle<Window> Settings;
    Engine::Handle<Engine::Button> LeaderboardButton;
    Engine::Handle<Engine::Button> AchivsButton;

    void Open(OpenCloseType type) override;
    // The main menu has no bar buttons.
    void InitGeneralButtons() override;

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("RightCollumSelectables", RightCollumSelectables);
        f("LeftCollumSelectables", LeftCollumSelectables);
        f("SelectGroupWindow", SelectGroupWindow);
        f("SelectPlayerDevicesWindow", SelectPlayerDevicesWindow);
        f("OnePlayerButton", OnePlayerButton);
        f("TwoPlayersButton", TwoPlayersButton);
        f("SettingsButton", SettingsButton);
        f("ExitButton", ExitButton);
        f("Settings", Settings);
        f("LeaderboardButton", LeaderboardButton);
        f("AchivsButton", AchivsButton);
    }

    void Awake() override;
    void Update() override;
};

class MainPauseWindow final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(MainPauseWindow)

public:
    Engine::Handle<Engine::Button> ContinueButton;
    Engine::Handle<Engine::Button> RestartButton;
    Engine::Handle<Engine::Button> SettingsButton;
    Engine::Handle<Engine::Button> ExitButton;
    Engine::Handle<Engine::Button> ForceEndRace_Debug;  // hidden, never used
    Engine::Handle<Window> Settings;

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("ContinueButton", ContinueButton);
        f("RestartButton", RestartButton);
        f("SettingsButton", SettingsButton);
        f("ExitButton", ExitButton);
        f("ForceEndRace_Debug", ForceEndRace_Debug);
        f("Settings", Settings);
    }

    void Awake() override;
};

class SelectDiffAiInStartWindow final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(SelectDiffAiInStartWindow)

public:
    Engine::Handle<Engine::GameObject> ParentSlider;  // receives the row
    Engine::Handle<SettingsItemIntRange> Slider;      // made at creation

    // Stores the difficulty and closes; the main menu opens when the close has ended.
    void Apply();
    void InitGeneralButtons() override;

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("ParentSlider", ParentSlider);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace Tarvik
