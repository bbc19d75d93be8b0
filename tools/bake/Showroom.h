#pragma once
// The main menu's showroom: a round hall with a lit turntable stand for the car, light panels on a curved
// back wall, and the menu's pictures (place cups, group emblems).

#include <string>

namespace Bake {

// Writes "<output>/Models/Menu/Showroom.glb" and the pictures under "<output>/Textures/Menu/"; returns how
// many pictures.
int BakeShowroom(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
