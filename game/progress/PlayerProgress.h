#pragma once
// The player's progress record and the records nested in it. Money, bought items, track records and the
// statistics are stored only as cipher texts; in memory each has a plain twin beside it that is never
// stored. Stored form (members in this order): PlayerID, CryptoMoney, CryptoPurchasedItems,
// CryptoTracksRecords, CryptoGlobalStats, LastNewGroupIndex, LastNewGroupNotification, DataTime.

#include "game/progress/GlobalProgressStats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tarvik {

// The keys of every bought item, in the order they were bought.
struct SerializeStringList {
    std::vector<std::string> List;

    template <class F>
    void Fields(F& f) {
        f("List", List);
    }
};

// The best results on one track of one group.
struct TrackStatsSav {
    static constexpr std::int32_t NeverFinished = 255;

    std::string TrackID;  // "{group index}_{track ID}"
    std::vector<std::int32_t>
        Places;              // best place per difficulty 0..4; 255 (or 0) means never finished there
    std::int32_t Place = 0;  // best place over all difficulties, 1 = winner
    float Time = 0;          // best race time, seconds
    float Score = 0;         // best score

    TrackStatsSav() = default;
    // The first record of a track, finished at the race difficulty `difficulty` (0..4).
    TrackStatsSav(std::string trackID, std::int32_t place, float time, float score, int difficulty);

    template <class F>
    void Fields(F& f) {
        f("TrackID", TrackID);
        f("Places", Places);
        f("Place", Place);
        f("Time", Time);
        f("Score", Score);
    }
};

// One record per track ever finished, in order of first finish.
struct SerializeTrackStatsSavList {
    std::vector<TrackStatsSav> TracksRecords;

    template <class F>
    void Fields(F& f) {
        f("TracksRecords", TracksRecords);
    }
};

struct PlayerProgress {
    std::string PlayerID;  // the player the record belongs to
    // Plain twins, absent until deciphered.
    std::optional<SerializeStringList> PurchasedItems;
    std::optional<SerializeTrackStatsSavList> TracksRecordList;
    std::optional<GlobalProgressStats> GlobalStats;
    std::string CryptoMoney;  // the money total as decimal digits
    std::string CryptoPurchasedItems;
    std::string CryptoTracksRecords;
    std::string CryptoGlobalStats;
    std::int32_t LastNewGroupIndex = 0;  // lowest group whose completion can still raise the new-group notice
    bool LastNewGroupNotification = false;
    std::int64_t DataTime = 0;  // local time of the last save, in 100 ns ticks since 0001-01-01

    PlayerProgress() = default;
    // A fresh record of the player: the start money, empty lists and statistics, enciphered with the
    // facade's pass phrase; a part that fails to encipher stays empty (the cipher logs why).
    explicit PlayerProgress(std::string playerID);

    // True for a record of the current player; a default record never is.
    bool IsValid() const;

    template <class F>
    void Fields(F& f) {
        f("PlayerID", PlayerID);
        f("CryptoMoney", CryptoMoney);
        f("CryptoPurchasedItems", CryptoPurchasedItems);
        f("CryptoTracksRecords", CryptoTracksRecords);
        f("CryptoGlobalStats", CryptoGlobalStats);
        f("LastNewGroupIndex", LastNewGroupIndex);
        f("LastNewGroupNotification", LastNewGroupNotification);
        f("DataTime", DataTime);
    }
};

}  // namespace Tarvik
