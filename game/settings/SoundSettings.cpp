/*
 * Creates the three volume profiles, sets each mixer bus to its stored volume and keeps the bus in
 * step through the profile's change event. The accessors return null before Init and after Reset.
 */
#include "game/settings/SoundSettings.h"

#include "engine/audio/Audio.h"

namespace Tarvik {

std::unique_ptr<SettingsProfile::FloatRangeProfile> SettingsProfile::Sound::gameSoundsVolume_;
std::unique_ptr<SettingsProfile::FloatRangeProfile> SettingsProfile::Sound::uiSoundsVolume_;
std::unique_ptr<SettingsProfile::FloatRangeProfile> SettingsProfile::Sound::musicVolume_;

void SettingsProfile::Sound::Init() {
    gameSoundsVolume_ = std::make_unique<FloatRangeProfile>(0.0f, 1.0f, "GameSoundsVolume", 0.8f);
    uiSoundsVolume_ = std::make_unique<FloatRangeProfile>(0.0f, 1.0f, "UISoundsVolume", 0.8f);
    musicVolume_ = std::make_unique<FloatRangeProfile>(0.0f, 1.0f, "MusicVolume", 0.8f);
    // Each volume drives its bus now and on every change.
    const auto bind = [](FloatRangeProfile& profile, std::string_view bus) {
        Engine::Audio::GetBus(bus).SetVolume(profile.Value());
        // The handler outlives this call, so it holds its own copy of the path. It looks the bus
        // up afresh at each change instead of keeping a reference to it.
        profile.OnChangeAction().Add(
            [path = std::string(bus)](float v) { Engine::Audio::GetBus(path).SetVolume(v); });
    };
    bind(*gameSoundsVolume_, Engine::Audio::GameBus);
    bind(*uiSoundsVolume_, Engine::Audio::UIBus);
    bind(*musicVolume_, Engine::Audio::MusicBus);
}

void SettingsProfile::Sound::Reset() {
    gameSoundsVolume_.reset();
    uiSoundsVolume_.reset();
    musicVolume_.reset();
}

}  // namespace Tarvik
