#pragma once
// The test ground: a large flat area in surface zones, a 15-degree asphalt ramp, walls and landmarks.

#include <string>

namespace Bake {

// Reads the ground source and writes "<output>/Models/Tracks/TestGround.glb".
void BakeTestGround(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
