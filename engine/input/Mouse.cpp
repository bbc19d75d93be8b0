/*
 * Lays out the mouse's 28-byte state block, tracks the current mouse and moves the pointer on
 * request.
 */
#include "engine/input/Mouse.h"

#include "engine/input/ControlBuilder.h"
#include "engine/input/InputSystem.h"
#include "engine/input/detail/BuiltinLayouts.h"

namespace Engine {
namespace {

Mouse* current = nullptr;

void Build(InputDevice& device) {
    using ControlBuilder::AddBit;
    using ControlBuilder::AddVector2;
    // Three pairs of floats fill bytes 0 to 23, and the five buttons share byte 24 as bits 0 to 4.
    // Delta and scroll accumulate while position is simply replaced.
    AddVector2(device, nullptr, "position", "Position", 0, 4, {.noisy = true});
    AddVector2(device, nullptr, "delta", "Delta", 8, 12, {.noisy = true, .accumulates = true});
    AddVector2(device, nullptr, "scroll", "Scroll", 16, 20, {.accumulates = true});
    AddBit(device, nullptr, "leftButton", "Left Button", 24, 0);
    AddBit(device, nullptr, "rightButton", "Right Button", 24, 1);
    AddBit(device, nullptr, "middleButton", "Middle Button", 24, 2);
    AddBit(device, nullptr, "forwardButton", "Forward", 24, 3);
    AddBit(device, nullptr, "backButton", "Back", 24, 4);
}

}  // namespace

Mouse* Mouse::Current() {
    return current;
}

void Mouse::WarpCursorPosition(Vector2 position) {
    // Without a backend the pointer itself does not move, but the new position is still queued
    // below.
    if (auto* backend = InputSystem::Backend())
        backend->WarpPointer(position);
    // Only the position control is written, so this call adds nothing to delta.
    InputSystem::QueueValue(Position(), InputValue(position));
}

void Mouse::MakeCurrent() {
    current = this;
}

void Mouse::OnRemoved() {
    // Another mouse may have become current since, and it must stay so.
    if (current == this)
        current = nullptr;
}

namespace Detail {

std::vector<InputLayout> MouseLayouts() {
    InputLayout layout;
    layout.name = std::string(Mouse::LayoutName);
    layout.stateSize = 28;
    layout.build = Build;
    layout.create = [] { return std::make_unique<Mouse>(); };
    std::vector<InputLayout> list;
    list.push_back(std::move(layout));
    return list;
}

}  // namespace Detail
}  // namespace Engine
