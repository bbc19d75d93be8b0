#pragma once
// One-shot sounds of the menus and the cars. An event reference names an event of the audio content by
// path and may be empty. The audio layer plugs itself in as the player; until one is plugged in, every
// event counts as missing from the loaded content.

#include "engine/math/Vector.h"

#include <functional>
#include <string>

namespace Tarvik {

using EventReference = std::string;

class FMODExtentions {
public:
    // Plays the event and reports whether the loaded content has it.
    using Player =
        std::function<bool(const EventReference& eventRef, float volume, Engine::Vector3 position)>;

    // Plays the event once; an empty reference plays nothing silently, a missing event logs a warning.
    static void PlayOneShot(const EventReference& eventRef, float volume = 1, Engine::Vector3 position = {});
    // Installs the player (none: every event is missing) and returns the previous one.
    static Player SetPlayer(Player player);
};

}  // namespace Tarvik
