#pragma once
// The keyboard, read by physical key position: keys are numbered like the USB keyboard usage page (the
// platform's scancodes), so bindings stay on the same keys whatever the keyboard's language.

#include "engine/input/InputDevice.h"

#include <string_view>

namespace Engine {

// clang-format off
enum class Key : int {
    A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit1 = 30, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9, Digit0,
    Enter = 40, Escape, Backspace, Tab, Space, Minus, Equals, LeftBracket, RightBracket, Backslash,
    Semicolon = 51, Quote, Backquote, Comma, Period, Slash, CapsLock,
    F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    PrintScreen = 70, ScrollLock, Pause, Insert, Home, PageUp, Delete, End, PageDown,
    RightArrow = 79, LeftArrow, DownArrow, UpArrow,
    NumLock = 83, NumpadDivide, NumpadMultiply, NumpadMinus, NumpadPlus, NumpadEnter,
    Numpad1 = 89, Numpad2, Numpad3, Numpad4, Numpad5, Numpad6, Numpad7, Numpad8, Numpad9, Numpad0, NumpadPeriod,
    ContextMenu = 101,
    NumpadEquals = 103,
    LeftCtrl = 224, LeftShift, LeftAlt, LeftMeta, RightCtrl, RightShift, RightAlt, RightMeta,
};
// clang-format on

class Keyboard : public InputDevice {
public:
    static constexpr std::string_view LayoutName = "Keyboard";
    // The keyboard that was added or typed on last; none without one.
    static Keyboard* Current();

    // The key's control; none for a number that is no key of the layout.
    InputControl* KeyControl(Key key) const;
    // 1 while any key is held.
    InputControl& AnyKey() const;
    // Whether some key went down in this frame.
    bool AnyKeyWasPressedThisFrame() const;
    // The key's control name ("upArrow"); empty for an unknown key.
    static std::string_view KeyName(Key key);

protected:
    void MakeCurrent() override;
    void OnRemoved() override;
};

}  // namespace Engine
