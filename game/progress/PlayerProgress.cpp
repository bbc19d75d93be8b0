/*
 * Builds the starting contents of a player's progress and tells whether a record belongs to the
 * current player. A new record takes its plain values first and enciphers them with the facade's
 * pass phrase, which must therefore be derived beforehand.
 */
#include "game/progress/PlayerProgress.h"

#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"

#include <algorithm>

namespace Tarvik {

GlobalProgressStats GlobalProgressStats::GetEmptyProgressStats() {
    GlobalProgressStats stats;
    stats.DistancesForCars.emplace();
    // The lists are indexed by difficulty and need their full length from the start; ProgressCheck
    // rejects any other length.
    stats.FirstPlacesForDifficulties.assign(Difficulties, 0);
    stats.SecondPlacesForDifficulties.assign(Difficulties, 0);
    stats.ThirdPlacesForDifficulties.assign(Difficulties, 0);
    return stats;
}

TrackStatsSav::TrackStatsSav(std::string trackID, std::int32_t place, float time, float score, int difficulty)
    : TrackID(std::move(trackID)),
      Places(GlobalProgressStats::Difficulties, NeverFinished),
      Place(place),
      Time(time),
      Score(score) {
    // The other difficulties keep 255: third place at difficulty 2 gives 255, 255, 3, 255, 255. A
    // difficulty out of range leaves all five at 255, but the overall place still counts.
    if (difficulty >= 0 && difficulty < GlobalProgressStats::Difficulties) {
        Places[static_cast<std::size_t>(difficulty)] = place;
    } else {
        Engine::Log::Error("Race difficulty {0} is not one of 0 to 4", difficulty);
    }
}

PlayerProgress::PlayerProgress(std::string playerID)
    : PlayerID(std::move(playerID)),
      PurchasedItems(SerializeStringList{}),
      TracksRecordList(SerializeTrackStatsSavList{}),
      GlobalStats(GlobalProgressStats::GetEmptyProgressStats()),
      LastNewGroupIndex(-1) {
    const std::string& pass = InstanceSDK::Pass;
    Cryptography::TryEncrypt(B::GameSettings().StartMoney, pass, CryptoMoney);
    Cryptography::TryEncrypt(*PurchasedItems, pass, CryptoPurchasedItems);
    Cryptography::TryEncrypt(*TracksRecordList, pass, CryptoTracksRecords);
    Cryptography::TryEncrypt(*GlobalStats, pass, CryptoGlobalStats);
}

bool PlayerProgress::IsValid() const {
    return !PlayerID.empty() && PlayerID == InstanceSDK::ID();
}

}  // namespace Tarvik
