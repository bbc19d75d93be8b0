#pragma once
// The user settings: language, units, difficulty, sound volumes, graphics, controls and key bindings. Each
// setting is a profile object that knows its preference key, range, default and labels, reads its value
// once at start-up, writes it back whenever it changes and raises a change event. The groups Game, Sound,
// Graphics and Control hold the profiles (RangeProfiles.h, KeyBindingProfile.h; GameSettings.h,
// SoundSettings.h, GraphicsSettings.h, ControlSettings.h).

#include <array>
#include <string_view>

namespace Tarvik {

class SettingsProfile {
public:
    class IntRangeProfile;
    class FloatRangeProfile;
    class KeyBindingProfile;
    class Game;
    class Sound;
    class Graphics;
    class Control;

    // Reads every setting (game, sound, graphics, controls, in this order), then starts the progress facade.
    // Runs once, before the first scene and after the localization has loaded; later calls do nothing.
    static void Init();
    static bool IsInited();
    // A phone or tablet, or a desktop run as one; chooses the phone behaviour throughout the game.
    static bool IsMobilePlatform();
    // The period of the per-car sound and particle routines, in seconds of game time.
    static float GlobalUpdateInterval();

    // Label ids of the settings windows (text ids of the localization).
    static constexpr std::array<std::string_view, 5> QualityLocals = {"vlow", "low", "med", "high", "ultra"};
    static constexpr std::array<std::string_view, 5> QualityLocalsWithOff = {"off", "low", "med", "high",
                                                                             "ultra"};
    static constexpr std::array<std::string_view, 5> DifficultyLocals = {"veasy", "easy", "meddiff", "hard",
                                                                         "vhard"};
    static constexpr std::array<std::string_view, 6> QualityLocalsWithCustom = {"vlow", "low",   "med",
                                                                                "high", "ultra", "custom"};
    static constexpr std::array<std::string_view, 2> OnOffLocals = {"off", "on"};
    static constexpr std::array<std::string_view, 3> MobileControlLocals = {"btns", "accelerometer",
                                                                            "steerwheel"};

    // Forgets every profile, action set and key binding, and the progress facade that Init started, so that
    // Init reads the store afresh (tests, reopening the store). Subscriptions made to the forgotten profiles
    // end with them.
    static void Reset();
};

}  // namespace Tarvik
