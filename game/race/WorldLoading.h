#pragma once
// The race chosen in the menus, filled before a track scene loads.

#include "game/Balance/CarConfig.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TrackDescription.h"
#include "game/core/Tags.h"

#include <optional>

namespace Tarvik {

class WorldLoading {
public:
    static inline bool MainMenuActiveOrInLoad = false;  // the main menu is shown or being loaded
    static inline std::optional<TrackData> SelectedTrack;
    static inline std::optional<GameBalance::GameSettings::TrackGroup> SelectedGroup;
    static inline CarConfig Player1Car;
    static inline CarConfig Player2Car;
    static inline bool IsSplitScreen = false;

    // Of the selected track; race and free without one.
    static VehicleTag VehicleType();
    static RaceTag RaceType();
};

}  // namespace Tarvik
