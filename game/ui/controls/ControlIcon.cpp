/*
 * Shows which control triggers a menu action on the device in use, as a picture if the input
 * settings have one and otherwise as a short key name. FindControls sorts the action's controls
 * into keyboard, wheel and gamepad slots, and ShowFor picks a slot and switches the objects. While
 * enabled, the icon listens for device changes; OnEnable and OnDisable keep that to one
 * subscription.
 */
#include "game/ui/controls/ControlIcon.h"

#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/Keyboard.h"
#include "game/Balance/B.h"
#include "game/input/MenuInputController.h"

namespace Tarvik {

namespace {

// Accepts null, so callers can pass optional objects unchecked, and skips SetActive when the state
// would not change.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

// Searches device name and control path together: a device "Keyboard" with control "space" gives
// "/Keyboard/space", which contains "Keyboard".
bool PathHas(const Engine::InputControl& control, std::string_view part) {
    const std::string path = "/" + control.Device().Name() + "/" + control.PathInDevice();
    return path.find(part) != std::string::npos;
}

}  // namespace

const std::map<std::string, std::string, std::less<>> ControlIcon::StringDictionary = {
    {"Control", "Ctrl"}, {"Button1", "1"}, {"Button2", "2"},   {"Button3", "3"},
    {"Button4", "4"},    {"Button5", "5"}, {"Button6", "6"},   {"Button7", "7"},
    {"Button8", "8"},    {"Button9", "9"}, {"Button10", "10"},
};

std::string ControlIcon::ShortName(std::string_view displayName) {
    // "Button4" becomes "4", while a name not in the table is returned unchanged.
    const auto it = StringDictionary.find(displayName);
    return it == StringDictionary.end() ? std::string(displayName) : it->second;
}

void ControlIcon::Awake() {
    FindControls();
}

void ControlIcon::OnEnable() {
    if (!subscribed_) {
        const Engine::Handle<ControlIcon> self = this;
        deviceToken_ = MenuInputController::OnChangeDevice().Add(*this, [self](InputDeviceType device) {
            if (ControlIcon* icon = self.Get())
                icon->ShowFor(device);
        });
        subscribed_ = true;
    }
    // The device may have changed while the icon was disabled and not listening, so the current
    // one is shown at once.
    ShowFor(MenuInputController::CurrentDevice());
}

void ControlIcon::OnDisable() {
    if (subscribed_)
        MenuInputController::OnChangeDevice().Remove(deviceToken_);
    subscribed_ = false;
}

void ControlIcon::FindControls() {
    MainMenuInput* menu = MenuInputController::IsValid() ? MenuInputController::MenuInput() : nullptr;
    const Engine::InputAction* action = menu ? menu->asset().FindAction(ActionName) : nullptr;
    // Input may not be ready at Awake; the slots then stay empty and ShowFor searches again.
    if (!action)
        return;
    for (Engine::InputControl* control : action->Controls()) {
        if (!control)
            continue;
        if (PathHas(*control, "Keyboard") || PathHas(*control, "Mouse")) {
            // The first control of each kind wins, and a repeated search does not replace it.
            if (!KeyboardControl)
                KeyboardControl = control;
        } else if (PathHas(*control, "WheelDevice")) {
            if (!WheelDeviceControl)
                WheelDeviceControl = control;
        } else if (!GamepadControl) {
            GamepadControl = control;
        }
    }
}

void ControlIcon::ShowFor(InputDeviceType device) {
    Engine::InputControl* control = nullptr;
    if (device == InputDeviceType::Keyboard) {
        if (!KeyboardControl)
            FindControls();
        control = KeyboardControl;
    } else {
        if (!GamepadControl)
            FindControls();
        if (device == InputDeviceType::WheelDevice)
            control = WheelDeviceControl;
        else if (device == InputDeviceType::DualShock || device == InputDeviceType::XBoxGamepad)
            control = GamepadControl;
    }
    // The substitute object shows exactly when the action has no control for this device.
    SetShown(ObjectIfNotControll.Get(), control == nullptr);
    Engine::Image* image = KeyImage.Get();
    Engine::GameObject* background = TextBackground.Get();
    if (!control) {
        SetShown(image ? &image->GetGameObject() : nullptr, false);
        SetShown(background, false);
        return;
    }
    Engine::GameObject* imageObject = image ? &image->GetGameObject() : nullptr;
    if (std::shared_ptr<Engine::Texture2D> picture =
            B::InputSettings().GetHintIcon(device, control->Name())) {
        if (image)
            image->Sprite = std::move(picture);
        SetShown(imageObject, true);
        SetShown(background, false);
        return;
    }
    SetShown(imageObject, false);
    // The text form also depends on a keyboard being present; without one, picture and text are
    // both hidden.
    if (!Engine::Keyboard::Current()) {
        SetShown(background, false);
        return;
    }
    SetShown(background, true);
    if (Engine::TextLabel* text = KeyText.Get())
        text->SetText(ShortName(control->DisplayName()));
}

}  // namespace Tarvik
