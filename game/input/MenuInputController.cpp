/*
 * Watches which device starts a menu action and derives the device kind and the cursor's state
 * from it. Awake builds the action set and subscribes the handlers. From then on an action from a
 * new device runs through OnAnyAction, which first adjusts the cursor and then passes the
 * classified name to ChangeDevice, where listeners are told and the choice is saved. The flag, the
 * current kind, the last device and the mouse position are static, so they can be read without an
 * instance and outlive one. The action set itself belongs to the instance.
 */
#include "game/input/MenuInputController.h"

#include "engine/input/Cursor.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Mouse.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Preferences.h"
#include "game/race/GameController.h"

namespace Tarvik {
namespace {

// The settings profile's platform test; read here directly, as the settings are built on this layer.
bool IsMobilePlatform() {
    return Engine::SystemInfo::IsMobile();
}

// During an unpaused race (the countdown, the drive, the results) the cursor keeps its visibility.
bool RaceRunsUnpaused() {
    // No controller means no race, so in plain menus the cursor is free to change.
    const GameController* race = GameController::Instance();
    return race != nullptr && !race->InPause();
}

}  // namespace

// The controller keeps ownership of the returned set, so a caller must not delete it or hold it
// longer than the controller lives. The result needs a null test, as there may be no instance.
MainMenuInput* MenuInputController::MenuInput() {
    MenuInputController* instance = Instance();
    return instance != nullptr ? instance->_MenuInput.get() : nullptr;
}

void MenuInputController::SetInputIsActive(bool active) {
    // Asking for the instance may create it, and its set-up switches input off: store the flag after that,
    // so that the flag and the maps agree.
    MenuInputController* instance = Instance();
    inputIsActive_ = active;
    // Without an instance only the flag changes, and the Awake of a later instance sets it back to
    // false.
    if (instance != nullptr)
        instance->ApplyInputIsActive();
}

// The event is built on the first call, so subscribers need not care about the initialisation
// order of statics. It is shared by the whole process: subscriptions do not end with the
// controller instance, only by removal or through ResetShared.
Engine::Event<InputDeviceType>& MenuInputController::OnChangeDevice() {
    static Engine::Event<InputDeviceType> event;
    return event;
}

Engine::Event<>& MenuInputController::OnNavigation() {
    static Engine::Event<> event;
    return event;
}

// Looks for name fragments, case-sensitively and in a fixed order, and the first hit decides. A
// mouse counts as Keyboard, since both belong to the same way of playing. A name with none of the
// fragments, such as "XInputControllerWindows", ends as XBoxGamepad, so a new kind of device needs
// its own test above that last line.
InputDeviceType MenuInputController::Classify(std::string_view name) {
    auto has = [&](std::string_view fragment) { return name.find(fragment) != std::string_view::npos; };
    if (has(Mouse) || has(Keyboard))
        return InputDeviceType::Keyboard;
    if (has(DualShock))
        return InputDeviceType::DualShock;
    if (has(WheelDevice))
        return InputDeviceType::WheelDevice;
    if (has(TouchscreenDevice))
        return InputDeviceType::Touchscreen;
    return InputDeviceType::XBoxGamepad;
}

// Clearing the last device makes the next menu action count as a device switch again. The saved
// preference stays, so the next Awake still restores the stored kind. Listeners of both events are
// dropped and have to subscribe anew.
void MenuInputController::ResetShared() {
    inputIsActive_ = false;
    currentDevice_ = InputDeviceType::Keyboard;
    lastActiveDevice_ = nullptr;
    mouseLastVisiblePos_ = {};
    UseSingleInstance = false;
    OnChangeDevice().Clear();
    OnNavigation().Clear();
}

void MenuInputController::Awake() {
    GetGameObject().DontDestroyOnLoad();
    _MenuInput = std::make_unique<MainMenuInput>();
    MainMenuInput& menu = *_MenuInput;
    // One handler serves all the actions below, because it needs only the device from the context
    // and not which action fired.
    auto any = [this](const Engine::InputActionContext& c) { OnAnyAction(c); };
    // These actions belong to the "Input" and "UI" maps, so a device switch is noticed only while
    // menu input is on. The actions of the always enabled map are not in the list and do not
    // change the current device.
    for (Engine::InputAction* a :
         {&menu.Input().ViewDelta(), &menu.Input().ScrollDelta(), &menu.Input().LeftClick(),
          &menu.UI().Submit(), &menu.UI().Cancel(), &menu.Input().UpArrow(), &menu.Input().DownArrow(),
          &menu.Input().LeftArrow(), &menu.Input().RightArrow(), &menu.Input().LeftList(),
          &menu.Input().RightList()})
        a->Started().Add(*this, any);
    // Canceled comes when the arrow is let go, so one press gives one navigation event however
    // long the key is held.
    auto navigation = [this](const Engine::InputActionContext& c) { OnAnyNavigationAction(c); };
    for (Engine::InputAction* a : {&menu.Input().UpArrow(), &menu.Input().DownArrow(),
                                   &menu.Input().LeftArrow(), &menu.Input().RightArrow()})
        a->Canceled().Add(*this, navigation);

    // Used only when no choice has been saved yet, as on a first start.
    const InputDeviceType fallback =
        IsMobilePlatform() ? InputDeviceType::Touchscreen : InputDeviceType::Keyboard;
    // The preference holds the enumerator's number, so renumbering InputDeviceType would change
    // the meaning of saved values. The restored kind is set directly, without raising
    // OnChangeDevice: listeners read the starting kind from CurrentDevice.
    currentDevice_ = Engine::Preferences::HasKey(ActiveDeviceKey)
                         ? static_cast<InputDeviceType>(Engine::Preferences::GetInt(ActiveDeviceKey))
                         : fallback;

    // This turns on the whole set, so the flag must be applied after it; the other way round
    // "Input" and "UI" would stay on while the flag says off. Menu input therefore starts switched
    // off until SetInputIsActive(true).
    menu.Enable();
    inputIsActive_ = false;
    ApplyInputIsActive();
    menu.AlwaysEnable().Enable();
    UseSingleInstance = true;
    GetGameObject().DontDestroyOnLoad();
}

// Brings the two maps in line with the flag. It needs the action set, so it may run only after
// Awake has created it, and it leaves the always enabled map alone.
void MenuInputController::ApplyInputIsActive() {
    if (inputIsActive_) {
        _MenuInput->Input().Enable();
        _MenuInput->UI().Enable();
    } else {
        _MenuInput->Input().Disable();
        _MenuInput->UI().Disable();
    }
}

// Works only on a change of device, so repeated input from the same one neither moves the cursor
// nor writes the preference. Devices are compared by pointer, not by kind: going from keyboard to
// mouse passes this test and shows the cursor, although both are of the Keyboard kind and
// ChangeDevice then does nothing.
void MenuInputController::OnAnyAction(const Engine::InputActionContext& context) {
    Engine::InputDevice* device = context.Device();
    if (device == nullptr || device == lastActiveDevice_)
        return;
    lastActiveDevice_ = device;
    // The cursor comes first, so listeners of OnChangeDevice already find it in its new state.
    ChangeCursorVisible(device->Name().find(Mouse) != std::string::npos);
    ChangeDevice(Classify(device->Name()));
}

void MenuInputController::OnAnyNavigationAction(const Engine::InputActionContext&) {
    OnNavigation().SafeInvoke();
}

// The new kind is stored before the event is raised, so a listener that reads CurrentDevice gets
// the same value as its argument. The early return keeps both the event and the preference write
// to real changes.
void MenuInputController::ChangeDevice(InputDeviceType kind) {
    if (kind == currentDevice_)
        return;
    currentDevice_ = kind;
    OnChangeDevice().SafeInvoke(kind);
    Engine::Preferences::SetInt(ActiveDeviceKey, static_cast<std::int32_t>(kind));
}

// Hides the cursor when another device takes over and brings it back where it was. For example,
// with the cursor visible at (640, 360) a gamepad press stores that position, hides the cursor and
// warps it to (0, 0); the next mouse action shows it and warps it back to (640, 360).
void MenuInputController::ChangeCursorVisible(bool activeMouse) {
    if (IsMobilePlatform())
        return;
    Engine::Mouse* mouse = Engine::Mouse::Current();
    // This has to happen before the visibility changes and the cursor is warped, or the position
    // would be lost. While the cursor is hidden its position is not stored, so the parked (0, 0)
    // does not replace the remembered one.
    if (Engine::Cursor::Visible() && mouse != nullptr)
        mouseLastVisiblePos_ = mouse->Position().ReadVector2();
    if (!RaceRunsUnpaused())
        Engine::Cursor::SetVisible(activeMouse);
    // Asks for the actual visibility instead of activeMouse, because a running race may have left
    // it unchanged. A cursor that stayed visible is warped to the position just read, so it does
    // not jump.
    if (mouse != nullptr)
        mouse->WarpCursorPosition(Engine::Cursor::Visible() ? mouseLastVisiblePos_ : Engine::Vector2());
}

}  // namespace Tarvik
