#pragma once
// The root of one local player's race display: it binds the dashboard and the standings panel of the race
// kind, shows the wrong-direction sign, shakes the display with the car's motion and hides itself when the
// race ends. Beside it: the tap-cycled layouts, the split-screen divider lines and the frame-rate readout.

#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Singleton.h"
#include "game/race/InitializePlayer.h"
#include "game/ui/hud/CarStateUI.h"

#include <string>
#include <vector>

namespace Tarvik {

class GamePanelUI : public InitializePlayerWithStatistics {
    ENGINE_COMPONENT(GamePanelUI)

public:
    Engine::Handle<CarStateUI> CarState;
    Engine::Handle<Engine::RectTransform> ParentForUI;
    float MaxShakeMagnitude = 50;
    float ShakeMiltiplier = 8;
    Engine::Handle<Engine::GameObject> WrongDirectionObject;
    Engine::Vector3 CarVelocity;

    using InitializePlayerWithStatistics::Initialize;
    bool Initialize(CarController* car) override;

    // One step of the shake for the car's local velocity `v`: smooths CarVelocity and returns the offset.
    Engine::Vector3 Shake(Engine::Vector3 v);

    template <class F>
    void Fields(F& f) {
        InitializePlayerWithStatistics::Fields(f);
        f("CarState", CarState);
        f("ParentForUI", ParentForUI);
        f("MaxShakeMagnitude", MaxShakeMagnitude);
        f("ShakeMiltiplier", ShakeMiltiplier);
        f("WrongDirectionObject", WrongDirectionObject);
    }

protected:
    void FixedUpdate() override;
};

struct StateUI {
    std::vector<Engine::Handle<Engine::GameObject>> GameObjects;
    float ParentHeight = 0;

    template <class F>
    void Fields(F& f) {
        f("GameObjects", GameObjects);
        f("ParentHeight", ParentHeight);
    }
};

// Display layouts cycled by a press anywhere on it; the choice is kept in the preference store.
class GameStateUI : public Engine::Component, public Engine::IPointerDownHandler {
    ENGINE_COMPONENT(GameStateUI)

public:
    Engine::Handle<Engine::RectTransform> ParentTransformmUI;
    std::vector<Engine::Handle<Engine::GameObject>> AllObjectsForHide;
    std::vector<StateUI> States;
    std::string PlayerPrefsName;
    int DefaultStateIndex = 0;
    int _SelectedIndex = 0;

    int SelectedIndex() const { return _SelectedIndex; }
    void SetSelectedIndex(int index);
    // Shows state `index`, wrapped into the states.
    void ChangeState(int index);
    void OnPointerDown(Engine::PointerEventData& eventData) override;

    template <class F>
    void Fields(F& f) {
        f("ParentTransformmUI", ParentTransformmUI);
        f("AllObjectsForHide", AllObjectsForHide);
        f("States", States);
        f("PlayerPrefsName", PlayerPrefsName);
        f("DefaultStateIndex", DefaultStateIndex);
    }

protected:
    void Start() override;
};

// The divider lines of split-screen layouts.
class SplitScreenLines : public Engine::Component {
    ENGINE_COMPONENT(SplitScreenLines)

public:
    Engine::Handle<Engine::GameObject> HorizontalLine;
    Engine::Handle<Engine::GameObject> VerticalLine;

    // Shows the line of split-screen setting `value` for `displays` displays.
    void Apply(int value, int displays = 1);

    template <class F>
    void Fields(F& f) {
        f("HorizontalLine", HorizontalLine);
        f("VerticalLine", VerticalLine);
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::EventToken settingToken_;
};

class FPSCounter : public Singleton<FPSCounter> {
    ENGINE_COMPONENT(FPSCounter)

public:
    float UpdateTime = 0.3f;
    Engine::Handle<Engine::TextLabel> Text;
    int FpsCount = 0;
    float Timer = 0;

    // Shown exactly at 1.
    void OnSwitchShowFPS(int value);

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("UpdateTime", UpdateTime);
        f("Text", Text);
    }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::EventToken settingToken_;
};

}  // namespace Tarvik
