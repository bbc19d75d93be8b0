/*
 * Forwards one-shot sounds to a replaceable player, so this code needs no audio engine itself;
 * SetPlayer must run before sounds can be heard.
 */
#include "game/core/FMODExtentions.h"

#include "engine/platform/Log.h"

#include <utility>

namespace Tarvik {

namespace {

FMODExtentions::Player& CurrentPlayer() {
    // Built on first use, so it does not depend on the initialization order of other files.
    static FMODExtentions::Player player;
    return player;
}

}  // namespace

void FMODExtentions::PlayOneShot(const EventReference& eventRef, float volume, Engine::Vector3 position) {
    if (eventRef.empty())
        return;
    // A copy: a player may replace itself while it plays.
    const Player player = CurrentPlayer();
    // No player at all and a player that returns false end in the same warning.
    if (!player || !player(eventRef, volume, position))
        Engine::Log::Warning("[FMOD] Event not found");
}

FMODExtentions::Player FMODExtentions::SetPlayer(Player player) {
    return std::exchange(CurrentPlayer(), std::move(player));
}

}  // namespace Tarvik
