#pragma once
// The one entry point to the player's progress: bought items and track records. Everything is static and
// lives for the whole process. Operations report failure by their result and never raise; a call before
// the progress has loaded is a caller error that logs and changes nothing.

#include "game/Balance/GameSettings.h"
#include "game/Balance/TrackDescription.h"
#include "game/Balance/UnlockableItem.h"
#include "game/progress/PlayerProgress.h"

#include <string>

namespace Tarvik {

class InstanceSDK {
public:
    // The current progress record; empty and not valid until loaded.
    static inline PlayerProgress Progress;

    // The fixed player id: names the save files and marks the records of this player.
    static std::string ID();
    static bool ProgressIsLoaded() { return Progress.IsValid(); }

    // True when the key is (now) in the bought-item list.
    static bool TryAddPurchasedItem(const std::string& id);
    // The key forCar followed by the item's ID, whatever the item's kind.
    static bool TryAddPurchasedItem(const IUnlockable& item, const std::string& forCar);
    // Whether the item's key is bought: forCar followed by the ID for items unique per car, else the ID.
    static bool ItemIsPurchased(const IUnlockable& item, const std::string& forCar);

    // The record of the track in the group, kept under "{group index}_{track ID}".
    static bool GetTrackRecord(const TrackData& trackData, const GameBalance::GameSettings::TrackGroup& group,
                               TrackStatsSav& record);
    // True and the record when found; false and an empty record otherwise.
    static bool GetTrackRecord(const std::string& trackID, TrackStatsSav& record);
};

}  // namespace Tarvik
