/*
 * Turns a 32-byte state block into the keyboard's controls and answers questions about them. The
 * Keys table is the one source for control names, display names, the any-key scan and the lookup
 * from key number to control. Build adds the controls to a device, each reading its bit or
 * deriving its value from several, and the Keyboard methods then find them again by name or
 * position. The file-wide current pointer is set by MakeCurrent and cleared by OnRemoved.
 */
#include "engine/input/Keyboard.h"

#include "engine/input/ControlBuilder.h"
#include "engine/input/StateBlock.h"
#include "engine/input/detail/BuiltinLayouts.h"

#include <array>

namespace Engine {
namespace {

// State: one bit per key, indexed by key number.
constexpr int StateBytes = 32;

// The name is what KeyControl looks up on the device and what binding paths spell, so changing one
// breaks those paths. The display name is only handed on to the control.
struct KeyInfo {
    Key key;
    const char* name;
    const char* displayName;
};

// A key missing from this table gets no control, has no name and does not count for anyKey, even
// when its bit is set in the state. The highest number, RightMeta at 231, falls in byte 28 and so
// fits the state block.
constexpr KeyInfo Keys[] = {
    {Key::A, "a", "A"},
    {Key::B, "b", "B"},
    {Key::C, "c", "C"},
    {Key::D, "d", "D"},
    {Key::E, "e", "E"},
    {Key::F, "f", "F"},
    {Key::G, "g", "G"},
    {Key::H, "h", "H"},
    {Key::I, "i", "I"},
    {Key::J, "j", "J"},
    {Key::K, "k", "K"},
    {Key::L, "l", "L"},
    {Key::M, "m", "M"},
    {Key::N, "n", "N"},
    {Key::O, "o", "O"},
    {Key::P, "p", "P"},
    {Key::Q, "q", "Q"},
    {Key::R, "r", "R"},
    {Key::S, "s", "S"},
    {Key::T, "t", "T"},
    {Key::U, "u", "U"},
    {Key::V, "v", "V"},
    {Key::W, "w", "W"},
    {Key::X, "x", "X"},
    {Key::Y, "y", "Y"},
    {Key::Z, "z", "Z"},
    {Key::Digit1, "1", "1"},
    {Key::Digit2, "2", "2"},
    {Key::Digit3, "3", "3"},
    {Key::Digit4, "4", "4"},
    {Key::Digit5, "5", "5"},
    {Key::Digit6, "6", "6"},
    {Key::Digit7, "7", "7"},
    {Key::Digit8, "8", "8"},
    {Key::Digit9, "9", "9"},
    {Key::Digit0, "0", "0"},
    {Key::Enter, "enter", "Enter"},
    {Key::Escape, "escape", "Escape"},
    {Key::Backspace, "backspace", "Backspace"},
    {Key::Tab, "tab", "Tab"},
    {Key::Space, "space", "Space"},
    {Key::Minus, "minus", "-"},
    {Key::Equals, "equals", "="},
    {Key::LeftBracket, "leftBracket", "["},
    {Key::RightBracket, "rightBracket", "]"},
    {Key::Backslash, "backslash", "\\"},
    {Key::Semicolon, "semicolon", ";"},
    {Key::Quote, "quote", "'"},
    {Key::Backquote, "backquote", "`"},
    {Key::Comma, "comma", ","},
    {Key::Period, "period", "."},
    {Key::Slash, "slash", "/"},
    {Key::CapsLock, "capsLock", "Caps Lock"},
    {Key::F1, "f1", "F1"},
    {Key::F2, "f2", "F2"},
    {Key::F3, "f3", "F3"},
    {Key::F4, "f4", "F4"},
    {Key::F5, "f5", "F5"},
    {Key::F6, "f6", "F6"},
    {Key::F7, "f7", "F7"},
    {Key::F8, "f8", "F8"},
    {Key::F9, "f9", "F9"},
    {Key::F10, "f10", "F10"},
    {Key::F11, "f11", "F11"},
    {Key::F12, "f12", "F12"},
    {Key::PrintScreen, "printScreen", "Print Screen"},
    {Key::ScrollLock, "scrollLock", "Scroll Lock"},
    {Key::Pause, "pause", "Pause"},
    {Key::Insert, "insert", "Insert"},
    {Key::Home, "home", "Home"},
    {Key::PageUp, "pageUp", "Page Up"},
    {Key::Delete, "delete", "Delete"},
    {Key::End, "end", "End"},
    {Key::PageDown, "pageDown", "Page Down"},
    {Key::RightArrow, "rightArrow", "Right Arrow"},
    {Key::LeftArrow, "leftArrow", "Left Arrow"},
    {Key::DownArrow, "downArrow", "Down Arrow"},
    {Key::UpArrow, "upArrow", "Up Arrow"},
    {Key::NumLock, "numLock", "Num Lock"},
    {Key::NumpadDivide, "numpadDivide", "Numpad /"},
    {Key::NumpadMultiply, "numpadMultiply", "Numpad *"},
    {Key::NumpadMinus, "numpadMinus", "Numpad -"},
    {Key::NumpadPlus, "numpadPlus", "Numpad +"},
    {Key::NumpadEnter, "numpadEnter", "Numpad Enter"},
    {Key::Numpad1, "numpad1", "Numpad 1"},
    {Key::Numpad2, "numpad2", "Numpad 2"},
    {Key::Numpad3, "numpad3", "Numpad 3"},
    {Key::Numpad4, "numpad4", "Numpad 4"},
    {Key::Numpad5, "numpad5", "Numpad 5"},
    {Key::Numpad6, "numpad6", "Numpad 6"},
    {Key::Numpad7, "numpad7", "Numpad 7"},
    {Key::Numpad8, "numpad8", "Numpad 8"},
    {Key::Numpad9, "numpad9", "Numpad 9"},
    {Key::Numpad0, "numpad0", "Numpad 0"},
    {Key::NumpadPeriod, "numpadPeriod", "Numpad ."},
    {Key::ContextMenu, "contextMenu", "Context Menu"},
    {Key::NumpadEquals, "numpadEquals", "Numpad ="},
    {Key::LeftCtrl, "leftCtrl", "Left Control"},
    {Key::LeftShift, "leftShift", "Left Shift"},
    {Key::LeftAlt, "leftAlt", "Left Alt"},
    {Key::LeftMeta, "leftMeta", "Left System"},
    {Key::RightCtrl, "rightCtrl", "Right Control"},
    {Key::RightShift, "rightShift", "Right Shift"},
    {Key::RightAlt, "rightAlt", "Right Alt"},
    {Key::RightMeta, "rightMeta", "Right System"},
};

// Does not own the device. Null until a keyboard is made current, and again once that keyboard is
// removed.
Keyboard* current = nullptr;

// Eight keys share a byte: Key::A is 4, so byte 0, bit 4; Key::LeftCtrl is 224, so byte 28, bit 0.
// A number of 256 or more lies past the block and reads as up.
bool KeyDown(std::span<const std::byte> s, Key key) {
    const int n = static_cast<int>(key);
    return StateBlock::GetBits(s, n / 8, n % 8, 1) != 0;
}

void Build(InputDevice& device) {
    // This control has to be added first, because AnyKey() takes the front of the control list. It
    // has no bit of its own and scans the keys' bits at each read.
    ControlBuilder::AddDerived(device, nullptr, "anyKey", "Any Key", ControlType::Button, [](auto s) {
        for (const auto& k : Keys) {
            if (KeyDown(s, k.key))
                return InputValue(1.0f);
        }
        return InputValue(0.0f);
    });
    for (const auto& k : Keys) {
        // Declared inside the loop so that each key starts with no usages; only Enter and Escape
        // get one.
        std::vector<std::string> usages;
        if (k.key == Key::Enter)
            usages = {"Submit"};
        if (k.key == Key::Escape)
            usages = {"Cancel"};
        // The split into byte and bit must match KeyDown, or the derived controls would read other
        // bits than the key controls. Key::Space is 44, so byte 5, bit 4.
        const int n = static_cast<int>(k.key);
        ControlBuilder::AddBit(device, nullptr, k.name, k.displayName, n / 8, n % 8, std::move(usages));
    }
    // Either key of a pair.
    auto either = [&](const char* name, const char* display, Key a, Key b) {
        // The reader runs after this call has returned, so it holds copies of both keys.
        ControlBuilder::AddDerived(device, nullptr, name, display, ControlType::Button, [a, b](auto s) {
            return InputValue(KeyDown(s, a) || KeyDown(s, b) ? 1.0f : 0.0f);
        });
    };
    // With both keys of a pair held, letting go of one keeps the value at 1.
    either("shift", "Shift", Key::LeftShift, Key::RightShift);
    either("ctrl", "Control", Key::LeftCtrl, Key::RightCtrl);
    either("alt", "Alt", Key::LeftAlt, Key::RightAlt);
}

}  // namespace

Keyboard* Keyboard::Current() {
    return current;
}

// An unknown number stops at the empty name and gives null without asking the device.
InputControl* Keyboard::KeyControl(Key key) const {
    const std::string_view name = KeyName(key);
    return name.empty() ? nullptr : Control(name);
}

InputControl& Keyboard::AnyKey() const {
    // Relies on Build having run and having added anyKey before the other controls.
    return *Controls().front();
}

// Asks the single keys instead of anyKey, whose value stays at 1 when a second key goes down while
// the first is held, so that the second press is seen too.
bool Keyboard::AnyKeyWasPressedThisFrame() const {
    for (const InputControl* c : Controls()) {
        if (!c->Synthetic() && c->WasPressedThisFrame())
            return true;
    }
    return false;
}

// The view points at a string literal of the table, so it stays valid for the whole run.
std::string_view Keyboard::KeyName(Key key) {
    for (const auto& k : Keys) {
        if (k.key == key)
            return k.name;
    }
    return {};
}

void Keyboard::MakeCurrent() {
    current = this;
}

void Keyboard::OnRemoved() {
    // Removing a keyboard that is not the current one must leave the pointer alone. No other
    // keyboard is picked here; the pointer stays null until the next MakeCurrent.
    if (current == this)
        current = nullptr;
}

namespace Detail {

// Describes the layout for registration: create makes the device object and build fills it with
// controls. The state size has to cover the byte of the highest key number.
std::vector<InputLayout> KeyboardLayouts() {
    InputLayout layout;
    layout.name = std::string(Keyboard::LayoutName);
    layout.stateSize = StateBytes;
    layout.build = Build;
    layout.create = [] { return std::make_unique<Keyboard>(); };
    std::vector<InputLayout> list;
    list.push_back(std::move(layout));
    return list;
}

}  // namespace Detail
}  // namespace Engine
