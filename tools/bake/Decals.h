#pragma once
// Decal pictures laid out for the cars' second texture coordinates. The top half is the car seen from above
// (front up, u = 0.5 + x / 2.6, v = 0.25 - z / 10.4). The bottom half holds the two flanks, each with the
// front to the right (u = 0.5 + z / 5.2) and their sills meeting in the middle: the right flank above
// (v = 0.75 - (y - 0.1) / 4), the left one below, upside down (v = 0.75 + (y - 0.1) / 4). Each flank has a
// picture of its own, so lettering reads the right way round on both while flames and slopes still run
// from the nose back. The first texels are always clear: pieces that take no decal point there.

#include <string>

namespace Bake {

// Size of a decal picture, square, in pixels.
inline constexpr int kDecalSize = 1024;
// Where pieces that take no decal (grilles, plates, lamp surrounds) sample the pictures.
inline constexpr float kNoDecalUV = 2.0f / kDecalSize;

// Writes "<output>/Textures/Decals/<Name>.png" for every decal of the source and its garage tile
// ".../Decals/Icons/<Name>.png", and ".../Decals/Icons/<Kind>.png" for every decal kind; returns how many.
int BakeDecals(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
