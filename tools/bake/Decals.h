#pragma once
// Decal pictures laid out for the cars' second texture coordinates: the top half is the car seen from above
// (front up, u = 0.5 + x / 2.6, v = 0.25 - z / 10.4), the bottom half its side (front to the right, the
// left side mirrored onto the same picture: u = 0.5 + z / 5.2, v = 1 - (y - 0.1) / 2).

#include <string>

namespace Bake {

// Writes "<output>/Textures/Decals/<Name>.png" for every decal of the source; returns how many.
int BakeDecals(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
