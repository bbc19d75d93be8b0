#pragma once
// The game's economy and content lists: every car, the track groups with their tracks, start money,
// reward rules and the base prices of the part upgrades. Track groups count the player's points from the
// track records of the progress.

#include "engine/assets/Asset.h"
#include "engine/math/AnimationCurve.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/DriftProgressSettings.h"
#include "game/Balance/TrackDescription.h"
#include "game/core/AssetReferences.h"
#include "game/core/MinMaxSlider.h"
#include "game/core/Tags.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tarvik::GameBalance {

class GameSettings final : public Engine::Asset {
    ENGINE_ASSET(GameSettings)
public:
    // A group of tracks, unlocked in order. Groups have identity: a group's index is its place in the
    // loaded game settings, so a copy has none (-1).
    struct TrackGroup {
        std::string GroupNameID;
        std::int32_t MinTechLevel = 0;  // lowest part level of the computer drivers' cars
        SpriteAssetRef GroupIcon;
        std::optional<std::vector<TrackData>> Tracks;  // absent differs from empty
        float AwardGroupMultiplier = 1;                // of the distance rewards
        bool OnlyOneAward = false;                     // one fixed award instead of distance rewards
        std::int32_t AwardForAnyTrack = 0;

        int GroupIndex() const;
        bool IsValid() const { return Tracks.has_value(); }
        // The point caches, counted on first read.
        int MaxPoints() const;
        int PlayerPoints() const;
        int MinDifficulty() const;
        // Three points per track, 3/2/1 for a best place of 1/2/3, and the lowest difficulty index at which
        // a best place was reached. Nothing happens while counted points are cached, unless forced.
        void CheckGroupPoints(bool forceRecalculate) const;
        void ResetChache() const;
        // One award: any track won. Otherwise at least 70 % of the points.
        bool GroupCompleted() const;
        // Player points over max points; 0 for a group without tracks.
        float GetProgressPercent() const;

        template <class F>
        void Fields(F& f) {
            f("GroupNameID", GroupNameID);
            f("MinTechLevel", MinTechLevel);
            f("GroupIcon", GroupIcon);
            f("Tracks", Tracks);
            f("AwardGroupMultiplier", AwardGroupMultiplier);
            f("OnlyOneAward", OnlyOneAward);
            f("AwardForAnyTrack", AwardForAnyTrack);
        }

    private:
        mutable std::int32_t _MaxPoints = 0;
        mutable std::int32_t _PlayerPoints = 0;
        mutable std::int32_t _MinDifficulty = 0;
    };

    GameSettings();

    std::int32_t StartMoney = 7500;
    std::vector<std::shared_ptr<CarDescription>> AvailableCars;  // shop order
    std::vector<TrackGroup> AvailableTracks;                     // unlock order; the index is the group index
    // Cups of first, second and third place in the menus.
    SpriteAssetRef Place1Sprite;
    SpriteAssetRef Place2Sprite;
    SpriteAssetRef Place3Sprite;
    float ResetCarTimeInterval = 5;  // seconds between two resets of a car
    std::shared_ptr<GameBalance::DriftProgressSettings> DriftSettings;
    std::string MainMenuScene;      // address of the main menu scene
    float DellayAfterPause = 0.2f;  // real seconds between closing the pause menu and resuming
    // Reward settings
    std::int32_t MoneyForKM = 0;
    float MultiplayerForDrift = 1.5f;
    // Authoring values of the content; the game does not read them.
    std::int32_t MinCarPrice = 7500;
    std::int32_t MaxCarPrice = 500000;
    // Base price of each part kind's upgrade steps. Fixed here, not content.
    std::map<TechTag, std::int32_t> PartPrices;

    // The car with this name; an unknown name logs an error and gives the first car.
    std::shared_ptr<CarDescription> GetDescription(const std::string& carName);
    // The base reward of one race on the track in the group, in whole hundreds.
    std::int32_t GetMoneyForTrack(const TrackData& track, const TrackGroup& group) const;

    template <class F>
    void Fields(F& f) {
        f("StartMoney", StartMoney);
        f("AvailableCars", AvailableCars);
        f("AvailableTracks", AvailableTracks);
        f("Place1Sprite", Place1Sprite);
        f("Place2Sprite", Place2Sprite);
        f("Place3Sprite", Place3Sprite);
        f("ResetCarTimeInterval", ResetCarTimeInterval);
        f("DriftSettings", DriftSettings);
        f("MainMenuScene", MainMenuScene);
        f("DellayAfterPause", DellayAfterPause);
        f("MoneyForKM", MoneyForKM);
        f("MultiplayerForDrift", MultiplayerForDrift);
        f("MinCarPrice", MinCarPrice);
        f("MaxCarPrice", MaxCarPrice);
    }

private:
    std::optional<std::map<std::string, std::shared_ptr<CarDescription>>> DescriptionDict;
};

// The computer drivers' difficulty; AISettings blends a minimum and a maximum by the chosen difficulty.
struct AiDifficulty {
    // Race config
    float Aggressiveness = 0;                          // 0..1
    Engine::AnimationCurve PrecentPowerDistanceTrack;  // share of power by progress along the track
    MinMaxSlider PercentPowerForwardPlayer;            // 0..1, while ahead of the player
    MinMaxSlider MaxFrwardOffset;                      // 0..1000, largest lead kept
    // Drift config
    MinMaxSlider DriftMaxSpeed;           // 10..150
    MinMaxSlider DriftPercentPower;       // 0..1
    MinMaxSlider MaxDriftTime;            // 0..10000
    MinMaxSlider DriftAggressiveness;     // 0..1
    MinMaxSlider DriftVelocityCorrector;  // 0..1

    // Every curve and slider of the result is new: its sliders have not drawn yet.
    static AiDifficulty Lerp(const AiDifficulty& a, const AiDifficulty& b, float t);

    template <class F>
    void Fields(F& f) {
        f("Aggressiveness", Aggressiveness);
        f("PrecentPowerDistanceTrack", PrecentPowerDistanceTrack);
        f("PercentPowerForwardPlayer", PercentPowerForwardPlayer);
        f("MaxFrwardOffset", MaxFrwardOffset);
        f("DriftMaxSpeed", DriftMaxSpeed);
        f("DriftPercentPower", DriftPercentPower);
        f("MaxDriftTime", MaxDriftTime);
        f("DriftAggressiveness", DriftAggressiveness);
        f("DriftVelocityCorrector", DriftVelocityCorrector);
    }
};

}  // namespace Tarvik::GameBalance
