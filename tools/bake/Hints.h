#pragma once
// The menus' control hints: a key cap for each keyboard key the menus name, and a picture of every pad
// control for each pad family (face buttons, shoulders, triggers, the d-pad and its four directions, the
// sticks and their presses, start and select). Pictures are 64 pixels high: single keys and pad controls
// square, long keys twice as wide, so they fill the hint box beside a bar button.

#include <string>

namespace Bake {

// Reads Hints.json; writes "<output>/Textures/Hints/Keyboard/<control>.png" and
// "<output>/Textures/Hints/<Family>/<control>.png" (control as the input settings name it: buttonSouth,
// startButton, dpadUp, ...); returns how many.
int BakeHints(const std::string& sourceFile, const std::string& shownName, const std::string& output);

}  // namespace Bake
