#pragma once
// The race chosen in the menus: a process-wide holder that the menus fill before a track scene loads and
// that the race scene, the results and the progress read. Nothing is ever reset; each field keeps its last
// value until a menu writes it again.

#include "game/Balance/CarConfig.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TrackDescription.h"
#include "game/core/Tags.h"

#include <optional>

namespace Tarvik {

class WorldLoading {
public:
    // The main menu is shown or being loaded. The scene loader (SceneController) keeps it; the game starts on
    // the test ground until the main menu exists, so it starts false.
    static inline bool MainMenuActiveOrInLoad = false;
    static inline std::optional<TrackData> SelectedTrack;
    // Points into the balance settings' group list.
    static inline const GameBalance::GameSettings::TrackGroup* SelectedGroup = nullptr;
    static inline CarConfig Player1Car;
    static inline CarConfig Player2Car;
    static inline bool IsSplitScreen = false;

    static bool GameSceneActiveOrInLoad() { return !MainMenuActiveOrInLoad; }
    // The selected group's index in the balance settings; -1 without a group.
    static int SelectedGroupIndex();
    // Of the selected track; race and free without one.
    static VehicleTag VehicleType();
    static RaceTag RaceType();

    // The start of a race on a track without lent cars: player 1 drives the configuration, and so does
    // player 2 in split screen, as no menu picks a second car.
    static void SetPlayersCar(const CarConfig& config);
};

}  // namespace Tarvik
