#pragma once
// The garage tiles' pictures: each car from the side in its first kit's paint, each rim from the front, and
// a pictogram for every technical part, every drive type and the body-kit list. Pictograms are light grey
// with the theme's accent, on transparent, so they read on the tiles' dark cards.

#include "tools/bake/Car.h"

#include <string>

namespace Bake {

// Writes "<output>/Textures/Garage/Cars/<Car>.png" and, for each body kit, ".../Bodies/<Car>_<BodyID>.png".
void BakeCarIcon(const CarSource& car, const std::string& output);
// Writes "<output>/Textures/Garage/Wheels/<Rim>.png" for every rim of the wheel source; returns how many.
int BakeRimIcons(const std::string& sourceFile, const std::string& shownName, const std::string& output);
// Reads the pictograms' colours and the body-kit car from Garage.json; writes
// "<output>/Textures/Garage/Parts/<tag>.png", ".../Drive/<type>.png", ".../BodyKit.png" and the program's
// icon
// "<output>/Textures/App/Icon.png"; returns how many.
int BakeGarageIcons(const std::string& sourceFile, const std::string& shownName,
                    const std::string& carsFolder, const std::string& output);

}  // namespace Bake
