#pragma once
// The race display's pictures: the rev dial, its arc and needles (sharp and two motion-blurred), the gear
// ring, the turbo dial, the boost and turbo icons, the three lamps, and the damage diagram's car, wheel and
// engine. All are drawn white or light grey on transparent, so the display tints them.

#include <string>

namespace Bake {

// Writes the pictures under "<output>/Textures/Hud/"; returns how many.
int BakeHud(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
