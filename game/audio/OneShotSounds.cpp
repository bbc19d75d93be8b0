/*
 * Installs a player in FMODExtentions that looks the event up first and returns false for an
 * unknown one, which makes PlayOneShot there log its warning.
 */
#include "game/audio/OneShotSounds.h"

#include "engine/audio/Audio.h"
#include "game/core/FMODExtentions.h"

namespace Tarvik::OneShotSounds {

void PlugIn() {
    FMODExtentions::SetPlayer([](const EventReference& eventRef, float volume, Engine::Vector3 position) {
        if (!Engine::Audio::FindEvent(eventRef))
            return false;
        Engine::Audio::PlayOneShot(eventRef, volume, position);
        return true;
    });
}

}  // namespace Tarvik::OneShotSounds
