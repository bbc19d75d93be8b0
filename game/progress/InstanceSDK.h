#pragma once
// The one entry point to the player's progress and economy. Everything is static and lives for the whole
// process; one component on the persistent object "SDK" runs the start routine and reports pauses. At
// start-up it signs in to the game services, derives the save pass phrase, loads the progress and the car
// configurations, and then compares the progress with the cloud copy. Money, bought items, track records
// and statistics are kept enciphered and in plain form. Operations report failure by their result and never
// raise; callers save (SaveProgress) after they change progress.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TrackDescription.h"
#include "game/Balance/UnlockableItem.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/progress/GameServicesClient.h"
#include "game/progress/ImplSDK.h"
#include "game/progress/PlayerProgress.h"
#include "game/progress/RaceFacts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tarvik {

class InstanceSDK final : public Engine::Component {
    ENGINE_COMPONENT(InstanceSDK)

public:
    // The current progress record; empty and not valid until loaded.
    static inline PlayerProgress Progress;
    static Engine::Handle<InstanceSDK> Instance;
    // Set once the car files have been read.
    static inline std::shared_ptr<CarConfigsProgress> CarConfigs;
    // The saving indicator: shown while the progress file is written; the menus count as busy meanwhile.
    static inline Engine::Handle<Engine::GameObject> SaveProgressGO;
    static inline std::shared_ptr<ImplSDK> CurrentSDK;
    // The save pass phrase, a GUID text derived from the settings' seed; empty until the start routine.
    static inline std::string Pass;
    // Raised with the new total after every successful money change.
    static inline Engine::Event<std::int32_t> OnChangeMoney;
    // Plain cache of the deciphered money total.
    static inline std::int32_t Money = 0;

    // Creates the persistent object, the game-services back end and starts sign-in; once, at the end of
    // the settings profile's start-up. The back end's client is the local service folder of the settings.
    static void Init();
    // The same with a client of the caller's choice.
    static void Init(std::shared_ptr<GameServicesClient> client);

    static bool ProgressIsLoaded() { return Progress.IsValid() && CarConfigs != nullptr; }
    // The fixed player id: names the save files and marks the records of this player.
    static std::string ID();
    static std::string PlayerName();
    static std::int32_t FriendsCount();
    static bool Initialized();
    static bool SDKIsAuthenticated();
    static bool LastNewGroupNotification() { return Progress.LastNewGroupNotification; }
    static bool SaveIndicatorShown();

    // Stamps the record with the local time and saves it; the cloud copy follows when it may.
    static void SaveProgress();
    // Loads progress and car configurations (part of the start routine).
    static void LoadProgress();
    // Fills the plain twins and the money cache from the record's cipher texts.
    static void InitProgress();

    // Adds a signed amount; false when the total would fall below 0 or on a cipher failure. Does not save.
    static bool TryAddMoney(std::int32_t money);
    // True when the key is (now) in the bought-item list.
    static bool TryAddPurchasedItem(const std::string& id);
    // The key forCar followed by the item's ID, whatever the item's kind.
    static bool TryAddPurchasedItem(const IUnlockable& item, const std::string& forCar);
    // Whether the item's key is bought: forCar followed by the ID for items unique per car, else the ID.
    static bool ItemIsPurchased(const IUnlockable& item, const std::string& forCar);
    // Pays the price and records the item, both or neither; saves when asked. Buying an owned item charges
    // again: callers check first.
    static bool TryBuyItem(const IUnlockable& item, const CarDescription* car, bool saveProgress);

    // Game events for the achievements.
    static void OnBuyCar();
    static void OnUpgradeCar(bool isFullUpgrade);
    static void OnLoseWheel();
    static void OnLoseEngine();
    static void OnReloadScene();
    static void OpenAchivsWindow();
    static void OpenLeadersWindow();

    // Track records and statistics. The record of the track in the group, kept under
    // "{group index}_{track ID}".
    static bool GetTrackRecord(const TrackData& trackData, const GameBalance::GameSettings::TrackGroup& group,
                               TrackStatsSav& record);
    // True and the record when found; false and an empty record otherwise.
    static bool GetTrackRecord(const std::string& trackID, TrackStatsSav& record);
    // Records a finished race: the track's best results, the race achievements and the statistics. False
    // when the track records or the statistics could not be stored. Does not save.
    static bool OnCompleteRace(const TrackData& trackData, std::int32_t groupId, std::int32_t place,
                               float time, float score);
    static bool SaveStats(const TrackData& trackData, std::int32_t place, float time);
    // Reports the group achievement when every point of the group is won.
    static void CheckCompletedGroup(const GameBalance::GameSettings::TrackGroup& group);
    // The race flow tells the progress about the race just finished.
    static void SetRaceFacts(std::function<RaceFacts()> source);

    // The cloud copy arrived: offered to the player when it is this player's and newer or longer driven.
    static void OnLoadProgressFromCloud(const std::string& cryptoFile);
    static void CompareProgressFileFromCloud(const PlayerProgress& cloudProgress);
    // Whether local saves are uploaded: only once the cloud copy was found empty, or compared and any
    // offer answered.
    static bool CloudUploadAllowed();

    // Forgets every static (tests and tools that start the facade more than once).
    static void Reset();

    template <class F>
    void Fields(F&) {}  // made by code only

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    static Engine::Routine LaunchRoutine();
    static void BothLoaded();
    static void ProgressLoaded(PlayerProgress progress);
    static void AskCloud();
    static void AdoptCloud(const PlayerProgress& cloudProgress);
    static void SaveFinished(const std::string& cipherText);
    static RaceFacts CurrentRace();
    static bool TryUpdateTrackRecords(const TrackData& trackData, std::int32_t groupId, std::int32_t place,
                                      float time, float score, const RaceFacts& race);
    static bool SaveStats(const TrackData& trackData, std::int32_t place, float time, const RaceFacts& race);
};

}  // namespace Tarvik
