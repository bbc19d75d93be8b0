#pragma once
// Helpers for layouts: controls over the common state fields. Layouts with their own report formats write
// InputControl::Spec readers directly.

#include "engine/input/InputDevice.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::ControlBuilder {

// A button that is one bit of the byte at `offset`.
InputControl& AddBit(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                     int offset, int bit, std::vector<std::string> usages = {});
// A 32-bit float; `type` Button gives an analogue button (a trigger).
InputControl& AddFloat(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                       int offset, ControlType type = ControlType::Axis);
// Two floats with the children "x" and "y".
struct Vector2Options {
    bool noisy = false;
    bool accumulates = false;
};
InputControl& AddVector2(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                         int offsetX, int offsetY, Vector2Options options = {});
// A control computed from the state by `read`, never written.
InputControl& AddDerived(InputDevice& device, InputControl* parent, std::string name, std::string displayName,
                         ControlType type, std::function<InputValue(std::span<const std::byte>)> read);
// A d-pad over four button children "up", "down", "left", "right" added by the caller: its value is
// (right - left, up - down), normalised on the diagonals.
InputControl& AddDpad(InputDevice& device, InputControl* parent, std::string name, std::string displayName);

}  // namespace Engine::ControlBuilder
