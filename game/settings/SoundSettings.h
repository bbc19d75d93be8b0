#pragma once
// The sound group: the volumes of the game sounds, the interface sounds and the music, each 0..1. They
// drive the mixer buses "bus:/Game", "bus:/UI" and "bus:/Music" from their first reading on.

#include "game/settings/RangeProfiles.h"
#include "game/settings/SettingsProfile.h"

#include <memory>

namespace Tarvik {

class SettingsProfile::Sound {
public:
    static void Init();
    static void Reset();

    static FloatRangeProfile* GameSoundsVolume() { return gameSoundsVolume_.get(); }  // "GameSoundsVolume"
    static FloatRangeProfile* UISoundsVolume() { return uiSoundsVolume_.get(); }      // "UISoundsVolume"
    static FloatRangeProfile* MusicVolume() { return musicVolume_.get(); }            // "MusicVolume"

private:
    static std::unique_ptr<FloatRangeProfile> gameSoundsVolume_;
    static std::unique_ptr<FloatRangeProfile> uiSoundsVolume_;
    static std::unique_ptr<FloatRangeProfile> musicVolume_;
};

}  // namespace Tarvik
