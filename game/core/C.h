#pragma once
// Constants shared across the game, and the clock texts that the in-race displays show without building a
// new text each frame.

#include <array>
#include <string_view>

namespace Tarvik {

class C {
public:
    // Animation parameters and triggers.
    static constexpr std::string_view HideTrigger = "Hide";
    static constexpr std::string_view InDriftPName = "InDrift";
    static constexpr std::string_view ChangeTriggerPName = "ChangeTrigger";
    static constexpr std::string_view SuccessDriftPName = "SuccessDrift";
    // Preference keys.
    static constexpr std::string_view CameraIndex = "CameraIndex";          // int
    static constexpr std::string_view SelectedCarName = "SelectedCarName";  // text
    // Text id of the finished marker in the standings.
    static constexpr std::string_view FinishLC = "finish";
    // Metres per second to miles and kilometres per hour; kilometres to miles.
    static constexpr float MPHMult = 2.2369363f;
    static constexpr float KPHMult = 3.6f;
    static constexpr float KmToMiMult = 0.621371f;
    // The local player's id before sign-in; the save files are named after it, so it never changes.
    static constexpr std::string_view LocalPlayerId = "local_player";

    // "00" to "99": entry i is i in two digits.
    static const std::array<std::string_view, 100> TimeIntTexts;

    // A clock reading as indexes into TimeIntTexts.
    struct ClockIndexes {
        int Minutes = 0;
        int Seconds = 0;
        int Hundredths = 0;
        constexpr bool operator==(const ClockIndexes&) const = default;
    };
    struct ClockTexts {
        std::string_view Minutes;
        std::string_view Seconds;
        std::string_view Hundredths;
    };
    // Minutes, seconds and hundredths of `seconds` as the race clock shows them: 83.456 s reads 01 23 45.
    // The display holds at 99:59:99 from 100 minutes on; a negative time or NaN reads 00:00:00.
    static ClockIndexes Clock(float seconds);
    static ClockTexts ClockText(float seconds);
};

}  // namespace Tarvik
