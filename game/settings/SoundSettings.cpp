#include "game/settings/SoundSettings.h"

namespace Tarvik {

std::unique_ptr<SettingsProfile::FloatRangeProfile> SettingsProfile::Sound::gameSoundsVolume_;
std::unique_ptr<SettingsProfile::FloatRangeProfile> SettingsProfile::Sound::uiSoundsVolume_;
std::unique_ptr<SettingsProfile::FloatRangeProfile> SettingsProfile::Sound::musicVolume_;

void SettingsProfile::Sound::Init() {
    gameSoundsVolume_ = std::make_unique<FloatRangeProfile>(0.0f, 1.0f, "GameSoundsVolume", 0.8f);
    uiSoundsVolume_ = std::make_unique<FloatRangeProfile>(0.0f, 1.0f, "UISoundsVolume", 0.8f);
    musicVolume_ = std::make_unique<FloatRangeProfile>(0.0f, 1.0f, "MusicVolume", 0.8f);
    // Loading the audio banks and binding these volumes to the mixer buses comes with the sound engine.
}

void SettingsProfile::Sound::Reset() {
    gameSoundsVolume_.reset();
    uiSoundsVolume_.reset();
    musicVolume_.reset();
}

}  // namespace Tarvik
