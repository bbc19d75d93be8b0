/*
 * Answers the game's shared input questions by polling the current devices or the menu action set
 * at the moment of the call. The key and tap queries read devices directly, while the arrow
 * queries go through MenuInputController to the menu's actions, so they follow that set's
 * bindings. Nothing is stored between calls, and a device, menu set or event system that isn't
 * there counts as no input. The queries about a press or release in this frame have to be polled
 * every frame, or the event is missed.
 */
#include "game/input/InputHelper.h"

#include "engine/input/Accelerometer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/ui/EventSystem.h"
#include "game/input/MenuInputController.h"
#include "game/input/SteeringWheelDevice.h"

namespace {

// Takes a pointer so that a control a device does not have can be passed as null and simply counts
// as not pressed.
bool Down(const Engine::InputControl* control) {
    return control != nullptr && control->WasPressedThisFrame();
}

// Takes the accessor as a member function pointer, so one function serves all four arrows. Null
// means there is no menu set at present.
Engine::InputAction* Arrow(Engine::InputAction& (Tarvik::MainMenuInput::InputActions::*arrow)() const) {
    Tarvik::MainMenuInput* menu = Tarvik::MenuInputController::MenuInput();
    // Input() returns a temporary view, but the accessor returns a reference to the action the
    // wrapper points to, so the address stays usable after the view is gone.
    return menu != nullptr ? &(menu->Input().*arrow)() : nullptr;
}

using Actions = Tarvik::MainMenuInput::InputActions;

}  // namespace

// The devices are asked in turn and the first hit ends the search, so the wheel's layouts are
// registered only in calls where keyboard, mouse and gamepad report nothing.
bool InputHelper::AnyKeyOnDown() {
    if (const Engine::Keyboard* keyboard = Engine::Keyboard::Current();
        keyboard && keyboard->AnyKeyWasPressedThisFrame())
        return true;
    // Only the left button counts; the other mouse buttons, movement and scrolling do not.
    if (const Engine::Mouse* mouse = Engine::Mouse::Current(); mouse && Down(&mouse->LeftButton()))
        return true;
    if (const Engine::Gamepad* pad = Engine::Gamepad::Current()) {
        // Shoulder buttons, triggers, sticks and the directional pad are left out, so a player
        // holding or brushing those does not trigger an "any key" prompt.
        if (Down(&pad->ButtonEast()) || Down(&pad->ButtonNorth()) || Down(&pad->ButtonSouth()) ||
            Down(&pad->ButtonWest()))
            return true;
    }
    // Wheels are read through their layouts, which must exist by now.
    SteeringWheelDevice::RegisterLayouts();
    // Asked only after the registration above. The button accessors give pointers, which Down
    // checks for null.
    if (const SteeringWheelDevice* wheel = SteeringWheelDevice::current()) {
        if (Down(wheel->Button3()) || Down(wheel->Button4()) || Down(wheel->Button2()) ||
            Down(wheel->Button1()))
            return true;
    }
    // Reached when no device is present or none had a press in this frame.
    return false;
}

// Unlike AnyKeyOnDown, this stays true in every frame of a long touch, so a caller that wants one
// reaction per tap has to remember the previous answer.
bool InputHelper::AnyTap() {
    const Engine::Touchscreen* screen = Engine::Touchscreen::Current();
    if (screen == nullptr)
        return false;
    // Every slot is checked, because the finger still on the screen need not be in slot 0, for
    // instance after the first of two fingers has been lifted.
    for (int i = 0; i < Engine::Touchscreen::MaxTouches; i++) {
        if (screen->Touch(i).Press()->IsPressed())
            return true;
    }
    // No slot holds a pressed touch.
    return false;
}

// Defines one query from its name, the menu action and the action method to ask. LeftArrowOnDown,
// for example, fetches LeftArrow and returns its WasPressedThisFrame(). The null check makes every
// query false while no menu set exists.
#define TARVIK_ARROW_QUERY(Query, ArrowName, Poll)                 \
    bool InputHelper::Query() {                                    \
        const Engine::InputAction* a = Arrow(&Actions::ArrowName); \
        return a != nullptr && a->Poll();                          \
    }
// Four arrows with three questions each give the twelve queries declared in the header. A new line
// here needs a declaration there as well.
TARVIK_ARROW_QUERY(LeftArrowOnDown, LeftArrow, WasPressedThisFrame)
TARVIK_ARROW_QUERY(RightArrowOnDown, RightArrow, WasPressedThisFrame)
TARVIK_ARROW_QUERY(UpArrowOnDown, UpArrow, WasPressedThisFrame)
TARVIK_ARROW_QUERY(DownArrowOnDown, DownArrow, WasPressedThisFrame)
TARVIK_ARROW_QUERY(LeftArrowIsPressed, LeftArrow, IsPressed)
TARVIK_ARROW_QUERY(RightArrowIsPressed, RightArrow, IsPressed)
TARVIK_ARROW_QUERY(UpArrowIsPressed, UpArrow, IsPressed)
TARVIK_ARROW_QUERY(DownArrowIsPressed, DownArrow, IsPressed)
TARVIK_ARROW_QUERY(LeftArrowOnUp, LeftArrow, WasReleasedThisFrame)
TARVIK_ARROW_QUERY(RightArrowOnUp, RightArrow, WasReleasedThisFrame)
TARVIK_ARROW_QUERY(UpArrowOnUp, UpArrow, WasReleasedThisFrame)
TARVIK_ARROW_QUERY(DownArrowOnUp, DownArrow, WasReleasedThisFrame)
#undef TARVIK_ARROW_QUERY

void InputHelper::EnableAccelerometer() {
    // The device is looked up on each call and not remembered, so the call acts on whichever
    // accelerometer is current now.
    if (Engine::Accelerometer* accelerometer = Engine::Accelerometer::Current())
        Engine::InputSystem::EnableDevice(*accelerometer);
}

// Asks the event system for everything under the touch position and needs only to know whether the
// result is empty.
bool InputHelper::IsPointerOverUIObject(const Engine::TouchView& touch) {
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    // The order of the tests matters: the event system is used only once it is known to exist, and
    // the position is read only from a valid touch. An invalid touch gives false.
    return events && touch.Valid() && !events->RaycastAll(touch.Position()).empty();
}

void InputHelper::DisableAccelerometer() {
    // Looked up afresh, as in EnableAccelerometer; if the current device changed in between, the
    // newer one is switched off.
    if (Engine::Accelerometer* accelerometer = Engine::Accelerometer::Current())
        Engine::InputSystem::DisableDevice(*accelerometer);
}
