#pragma once
// What the scripted play reads of the running game: the start scene, the windows, the visible labels and
// the race, so that a script can wait for a window, click a label and print the state.

#include "engine/math/Vector.h"
#include "tools/playtest/Session.h"

#include <string>
#include <vector>

namespace Playtest {

// Loads the game's first scene and runs it until it has started.
bool LoadStartScene(Session& session, std::string& error);
// The class name of the top window of the history, else of a window shown outside it (the first-start
// window, the results); empty without one.
std::string TopWindowClass();
// The texts of every label a player can read now.
std::vector<std::string> VisibleTexts();
// The output pixel at the middle of the first visible label showing `text` ("TEXT@N": the Nth one).
bool FindVisibleLabel(const std::string& text, Engine::Vector2& at);
// The output pixel at the middle of the first active object named `name` that has a rectangle.
bool FindActiveObject(const std::string& name, Engine::Vector2& at);
// Computer drivers take the players' seats in the running race (both in split screen).
bool SeatComputerDriver();
// Once the seated driver has started: it drives at full strength and never waits for a player.
void StrengthenSeatedDriver();
// One JSON object: scene, window, message_box, focus, texts, money and, in a race, speed_kmh, gear, lap,
// place.
std::string StateJson();
// One JSON object of the car's look: the player's car in a race, else the car shown in the main menu (body
// kit, rims, paints, the five decal slots, drive type, the engine level its engine runs at and the tuning
// as the car has it), then its car file as it lies on disk.
std::string LookJson();

}  // namespace Playtest
