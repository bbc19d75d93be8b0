#pragma once
// The key bindings window: one row per rebindable driving action, with a button per binding of player 1
// (keyboard main and alternative, gamepad, steering wheel) and of player 2 (keyboard, gamepad), shown one
// device kind at a time. Pressing a button waits for the next input of that device kind and makes it the
// binding; a control already bound elsewhere loses its old binding. The new bindings drive at once, and are
// stored only when applied.

#include "engine/input/Rebinding.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiInputModule.h"
#include "game/core/FMODExtentions.h"
#include "game/settings/KeyBindingProfile.h"
#include "game/ui/controls/CustomButton.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Tarvik {

// One action's row: six binding buttons.
class SettingsItemControl final : public SettingsItem {
    ENGINE_COMPONENT(SettingsItemControl)

public:
    static constexpr int Player2StartIndex = SettingsProfile::KeyBindingProfile::Player2StartIndex;
    static constexpr int ButtonTextIndex = 1;   // child of a button holding its text
    static constexpr int ButtonImageIndex = 2;  // child of a button holding its image

    std::vector<Engine::Handle<CustomButton>> BindButtons;  // six
    Engine::Handle<Engine::Image> BackgroundImage;
    Engine::Color SelectedColorBackground{0.22f, 0.19f, 0.13f, 1};
    Engine::Color UnselectedColorBackground{0.12f, 0.14f, 0.19f, 0.9f};
    std::vector<Engine::Handle<Engine::TextLabel>> Texts;
    std::vector<Engine::Handle<Engine::Image>> Images;
    SettingsProfile::KeyBindingProfile* BindingProfile = nullptr;
    bool IsSelected = false;

    void Init(std::string_view captionID, SettingsProfile::KeyBindingProfile& profile,
              const std::vector<std::function<void()>>& actions);
    void UpdateDisplay();

    bool HasChanged() const override;
    void ApplyChanged() override;
    void CancelChanged() override;
    void SetDefaultSettings() override;

    template <class F>
    void Fields(F& f) {
        SettingsItem::Fields(f);
        f("BindButtons", BindButtons);
        f("BackgroundImage", BackgroundImage);
        f("SelectedColorBackground", SelectedColorBackground);
        f("UnselectedColorBackground", UnselectedColorBackground);
    }

    void Update() override;
    void OnDisable() override;
    void OnSelect(Engine::BaseEventData& eventData) override;
};

class KeyBindingsWindow final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(KeyBindingsWindow)

public:
    EventReference SoundEvent;  // navigation between buttons
    Engine::Handle<Engine::GameObject> ParentForItems;
    Engine::Handle<Engine::Selectable> UpSelectable;
    Engine::Handle<Engine::Selectable> DownSelectable;
    Engine::Handle<SettingsItemControl> ControlItemPrefab;
    Engine::Handle<Engine::GameObject> BindingOverlay;  // shown while a rebinding waits
    // The column headers of each device kind (scene-set), then its binding buttons.
    std::vector<Engine::Handle<Engine::GameObject>> KeyboardObjects;
    std::vector<Engine::Handle<Engine::GameObject>> GamepadObjects;
    std::vector<Engine::Handle<Engine::GameObject>> SteeringWheelObjects;
    Engine::Handle<SettingsItemIntRange> InputDeviceItem;  // the device filter
    std::unique_ptr<Engine::RebindingOperation> RebindOperation;
    std::vector<Engine::Handle<SettingsItemControl>> SettingsItemControls;
    Engine::Handle<Engine::GameObject> PrevSelectedObject;
    Engine::Handle<Engine::UiInputModule> NavigateAction;
    Engine::Handle<Engine::ScrollRect> Scroll;
    bool WaitRebind = false;

    bool IsBusy() const override;
    std::function<void()> OnBackAction() override;
    void InitGeneralButtons() override;

    // 0 keyboard, 1 gamepad, 2 steering wheel.
    void SwitchDevice(int device);
    void ApplyAllChanges();
    void CancelAllChanges();
    void SetDefaultSettings();
    bool HasChanges() const;
    Engine::Selectable* FirstItem() const;
    Engine::Selectable* LastItem() const;
    // Waits for the next control of the binding's device kind.
    void Rebind(SettingsItemControl& row, Engine::InputAction& action, int bindingIndex);

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("SoundEvent", SoundEvent);
        f("ParentForItems", ParentForItems);
        f("UpSelectable", UpSelectable);
        f("DownSelectable", DownSelectable);
        f("ControlItemPrefab", ControlItemPrefab);
        f("BindingOverlay", BindingOverlay);
        f("KeyboardObjects", KeyboardObjects);
        f("GamepadObjects", GamepadObjects);
        f("SteeringWheelObjects", SteeringWheelObjects);
        f("InputDeviceItem", InputDeviceItem);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    void OnCompleteOpen() override;

private:
    void EndRebind();
    Engine::Selectable* FirstActiveButton(int row) const;

    // A finished operation, freed on the next frame: its callbacks run inside it.
    std::unique_ptr<Engine::RebindingOperation> finished_;
    float waitRebindUntil_ = 0;  // real time at which a finished rebinding stops blocking the window
};

}  // namespace Tarvik
