#pragma once
// The start-up shared by the game and the unattended playtest: folders, the text table, the balance and
// services settings, the user settings (which start the progress facade), the component and asset types of
// every layer, and the frames that carry the progress load. A missing or malformed content file ends the
// start with one line that names it.

#include "engine/audio/Audio.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Tarvik::Startup {

struct Options {
    std::filesystem::path dataFolder;     // empty: the platform's
    std::filesystem::path contentFolder;  // empty: beside the program (build/bin/x reads build/content), or
                                          // share/velmora/content of an installed game
    bool phone = false;
    // Where sounds go: a device (silent when none opens), a loopback capture, or nowhere.
    Engine::AudioOutput audio = Engine::AudioOutput::Device;
};

// The scene the game opens with, for the game and its scripted play alike.
inline constexpr const char* StartScene = "Scenes/Start.scene";

// Content sits beside the programs.
std::filesystem::path DefaultContentFolder();

// Everything up to the user settings. False with `error` (the one line to print) on a bad content file.
bool Run(const Options& options, std::string& error);

// Registers the component types of the engine layers and the game (scene files read them by name).
void RegisterTypes();

// Runs frames through `frame` (each given the real seconds it should cover) until the progress has loaded
// or `limitSeconds` of frame time have passed; true when it loaded.
bool WaitForProgress(const std::function<double()>& frame, double limitSeconds);

// Writes what is pending: preferences, saves, queued files.
void FinishWrites();

}  // namespace Tarvik::Startup
