#pragma once
// The layouts the input system knows without being told: each defined beside its device class.

#include "engine/input/InputLayout.h"

#include <vector>

namespace Engine::Detail {

std::vector<InputLayout> KeyboardLayouts();
std::vector<InputLayout> MouseLayouts();
std::vector<InputLayout> GamepadLayouts();
std::vector<InputLayout> TouchscreenLayouts();
std::vector<InputLayout> SensorLayouts();

}  // namespace Engine::Detail
