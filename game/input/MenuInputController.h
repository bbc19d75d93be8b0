#pragma once
// The one owner of the menu action set for the whole process. It tells which kind of device the player
// uses (remembered in the preference "ActiveDevice" for the next start), shows the mouse cursor only while
// the mouse is in use outside a running race, and lets the menus and the race switch menu input on and
// off as a whole; "Pause" and "ResetScene" always listen.

#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "game/core/InputDeviceType.h"
#include "game/core/SingletonCreatable.h"
#include "game/input/MainMenuInput.h"

#include <memory>
#include <string_view>

namespace Engine {
class InputDevice;
}

namespace Tarvik {

class MenuInputController : public SingletonCreatable<MenuInputController> {
    ENGINE_COMPONENT(MenuInputController)

public:
    static constexpr std::string_view Mouse = "Mouse";
    static constexpr std::string_view Keyboard = "Keyboard";
    static constexpr std::string_view DualShock = "DualShock";
    static constexpr std::string_view WheelDevice = "WheelDevice";
    static constexpr std::string_view TouchscreenDevice = "Touchscreen";
    static constexpr std::string_view ActiveDeviceKey = "ActiveDevice";

    // The menu set of the single instance, created on demand; none once the instance is gone.
    static MainMenuInput* MenuInput();
    // Whether the "Input" and "UI" maps are on; writing switches both (creating the instance on demand).
    static bool InputIsActive() { return inputIsActive_; }
    static void SetInputIsActive(bool active);
    static InputDeviceType CurrentDevice() { return currentDevice_; }
    // The device of the last classified menu action, or none.
    static Engine::InputDevice* LastActiveDevice() { return lastActiveDevice_; }
    static Engine::Vector2 MouseLastVisiblePos() { return mouseLastVisiblePos_; }
    static Engine::Event<InputDeviceType>& OnChangeDevice();
    // A menu arrow was let go: the window history selects its top window's first control when nothing is
    // selected.
    static Engine::Event<>& OnNavigation();

    // The kind a device's name stands for.
    static InputDeviceType Classify(std::string_view deviceName);
    // Forgets the shared state (tests, process end).
    static void ResetShared();

    template <class F>
    void Fields(F& f) {
        SingletonCreatable::Fields(f);
    }

    void Awake() override;

private:
    void OnAnyAction(const Engine::InputActionContext& context);
    void OnAnyNavigationAction(const Engine::InputActionContext& context);
    static void ChangeDevice(InputDeviceType kind);
    static void ChangeCursorVisible(bool activeMouse);
    void ApplyInputIsActive();

    std::unique_ptr<MainMenuInput> _MenuInput;

    static inline bool inputIsActive_ = false;
    static inline InputDeviceType currentDevice_ = InputDeviceType::Keyboard;
    static inline Engine::InputDevice* lastActiveDevice_ = nullptr;
    static inline Engine::Vector2 mouseLastVisiblePos_{};
};

}  // namespace Tarvik
