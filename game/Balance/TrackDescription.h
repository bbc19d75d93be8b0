#pragma once
// What a track is (its scene, race kind, vehicle type and lap length), and a track's entry in a track
// group with its laps and, for some races, cars lent to the player.

#include "game/Balance/CarConfigAsset.h"
#include "game/Balance/UnlockableItem.h"
#include "game/core/AssetReferences.h"
#include "game/core/Tags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class TrackDescription final : public UnlockableItem {
    ENGINE_ASSET(TrackDescription)
public:
    std::string TrackNameID;  // text id of the name
    SpriteAssetRef TrackIcon;
    SpriteAssetRef PathIcon;  // the route
    std::string TrackScene;   // address of the scene raced on
    RaceTag RaceType = RaceTag::free;
    VehicleTag VehicleType = VehicleTag::suv;  // cars race as this type here
    float TrackDistance = 0;                   // metres per lap
    std::int32_t TrackConfig = 0;              // layout inside the scene

    template <class F>
    void Fields(F& f) {
        UnlockableItem::Fields(f);
        f("TrackNameID", TrackNameID);
        f("TrackIcon", TrackIcon);
        f("PathIcon", PathIcon);
        f("TrackScene", TrackScene);
        f("RaceType", RaceType);
        f("VehicleType", VehicleType);
        f("TrackDistance", TrackDistance);
        f("TrackConfig", TrackConfig);
    }
};

// One track of a track group. The same track may appear in several groups; its records are kept by
// group index and track ID.
struct TrackData {
    std::shared_ptr<TrackDescription> Track;
    std::int32_t LapsCount = 1;
    bool PreselectedCar = false;  // the race uses the cars below instead of the player's
    std::vector<std::shared_ptr<CarConfigAsset>> PreselectedCarsConfigs;
    std::int32_t PlayerCarIndex = 0;   // player 1's car in that list
    std::int32_t Player2CarIndex = 0;  // player 2's in split screen

    // The track's fields; empty values without a track.
    std::string ID() const;
    std::string TrackNameID() const;
    const SpriteAssetRef* TrackIcon() const;
    const SpriteAssetRef* PathIcon() const;
    std::string TrackScene() const;
    RaceTag RaceType() const;
    VehicleTag VehicleType() const;
    float TrackDistance() const;
    std::int32_t TrackConfig() const;

    template <class F>
    void Fields(F& f) {
        f("Track", Track);
        f("LapsCount", LapsCount);
        f("PreselectedCar", PreselectedCar);
        f("PreselectedCarsConfigs", PreselectedCarsConfigs);
        f("PlayerCarIndex", PlayerCarIndex);
        f("Player2CarIndex", Player2CarIndex);
    }
};

}  // namespace Tarvik
