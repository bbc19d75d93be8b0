#pragma once
// What the progress reads from the race just finished when the results are reported. The race flow
// provides it; the progress keeps no race state of its own.

#include "game/Balance/GameSettings.h"

#include <cstdint>
#include <string>

namespace Tarvik {

struct RaceFacts {
    int StartGameDifficulty = 0;         // difficulty index 0..4
    std::int32_t PlayerCarContacts = 0;  // contacts of the player's car in this race
    int RacersCount = 1;                 // cars in the standings
    bool Player1WheelDead = false;       // any wheel of player 1's car is dead
    std::string Player1CarName;
    std::string Player2CarName;
    bool IsSplitScreen = false;
    // The selected track group; none outside a race selection.
    const GameBalance::GameSettings::TrackGroup* SelectedGroup = nullptr;
};

}  // namespace Tarvik
