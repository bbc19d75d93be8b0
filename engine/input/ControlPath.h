#pragma once
// Control paths: "<Layout>/control/child" names that control on every device of the layout or of a layout
// derived from it; "*" stands for any device, "{Usage}" for a control with that usage ("*/{Submit}"), and a
// '*' inside a name for any run of characters ("<Touchscreen>/touch*/press"). An empty path, or one naming
// an unknown layout or control, matches nothing; that is no error.

#include "engine/input/InputDevice.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::ControlPath {

// The controls the path names on these devices, devices in the given order, controls in layout order.
std::vector<InputControl*> Resolve(std::string_view path, std::span<InputDevice* const> devices);
// The first control the path names on the device, or none.
InputControl* Find(std::string_view path, const InputDevice& device);
bool Matches(std::string_view path, const InputControl& control);
// The control's path spelt from the most general layout of its device that has it ("<Gamepad>/buttonSouth"
// for a pad of the DualShock family).
std::string LayoutPath(const InputControl& control);
// What to show for a path: the control's short display name, else its display name; a usage by its name.
// Empty for an empty path.
std::string DisplayText(std::string_view path);

}  // namespace Engine::ControlPath
