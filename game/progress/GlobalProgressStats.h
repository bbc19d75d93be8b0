#pragma once
// The player's statistics over every recorded race. Stored enciphered inside the progress record; members
// in this order: AllTime, AllDistance, DriftScores, EndRaces, DistancesForTags, DistancesForCars,
// EndRacesForCars, FirstPlacesForDifficulties, SecondPlacesForDifficulties, ThirdPlacesForDifficulties,
// LastPlacesCount, EndGamesWithoutContacts.

#include "game/core/SerializableDictionary.h"
#include "game/core/Tags.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

struct GlobalProgressStats {
    static constexpr int Difficulties = 5;  // entries of each place list

    float AllTime = 0;                                           // seconds, summed over all races
    float AllDistance = 0;                                       // metres: track distance times laps
    std::int32_t DriftScores = 0;                                // stays 0: nothing adds to it
    std::int32_t EndRaces = 0;                                   // races recorded
    SerializableDictionary<VehicleTag, float> DistancesForTags;  // metres per vehicle type
    // Metres per car name; absent in statistics that never had it, which are then started afresh.
    std::optional<SerializableDictionary<std::string, float>> DistancesForCars;
    SerializableDictionary<std::string, std::int32_t> EndRacesForCars;  // stays empty
    std::vector<std::int32_t> FirstPlacesForDifficulties;               // per difficulty 0..4
    std::vector<std::int32_t> SecondPlacesForDifficulties;
    std::vector<std::int32_t> ThirdPlacesForDifficulties;
    std::int32_t LastPlacesCount = 0;
    std::int32_t EndGamesWithoutContacts = 0;

    static GlobalProgressStats GetEmptyProgressStats();

    template <class F>
    void Fields(F& f) {
        f("AllTime", AllTime);
        f("AllDistance", AllDistance);
        f("DriftScores", DriftScores);
        f("EndRaces", EndRaces);
        f("DistancesForTags", DistancesForTags);
        f("DistancesForCars", DistancesForCars);
        f("EndRacesForCars", EndRacesForCars);
        f("FirstPlacesForDifficulties", FirstPlacesForDifficulties);
        f("SecondPlacesForDifficulties", SecondPlacesForDifficulties);
        f("ThirdPlacesForDifficulties", ThirdPlacesForDifficulties);
        f("LastPlacesCount", LastPlacesCount);
        f("EndGamesWithoutContacts", EndGamesWithoutContacts);
    }
};

}  // namespace Tarvik
