/*
 * Decides whether a progress record is whole enough to be used, and returns it with its plain
 * twins filled in. Read starts from the enciphered file, deciphers the outer record and checks its
 * owner, then hands over to CheckParts, which deciphers the four nested parts and checks their
 * shape. A caller that already holds a deciphered record can call CheckParts directly but must
 * check the owner itself. The first fault found ends the check and is described in why.
 */
#include "game/progress/ProgressCheck.h"

#include "game/progress/Cryptography.h"

#include <fmt/format.h>

namespace Tarvik {
namespace {

// Race results index these lists by difficulty, so a list of another length is treated as damage.
bool FivePlaces(const std::vector<std::int32_t>& places) {
    return places.size() == static_cast<std::size_t>(GlobalProgressStats::Difficulties);
}

// Keys and values are held as two parallel lists, so unequal lengths would leave a key without a
// value or a value without a key.
template <class Dictionary>
bool ListsMatch(const Dictionary& dictionary) {
    return dictionary.Keys().size() == dictionary.Values().size();
}

// What is wrong with the statistics, or empty. Statistics without distances per car are not damaged: they
// come from before those were kept, and the facade starts them afresh (InitProgress).
std::string StatsFault(const GlobalProgressStats& stats) {
    if (!FivePlaces(stats.FirstPlacesForDifficulties) || !FivePlaces(stats.SecondPlacesForDifficulties) ||
        !FivePlaces(stats.ThirdPlacesForDifficulties))
        return "a place list of the statistics does not have five entries";
    if (!ListsMatch(stats.DistancesForTags) ||
        (stats.DistancesForCars && !ListsMatch(*stats.DistancesForCars)) ||
        !ListsMatch(stats.EndRacesForCars))
        return "a dictionary of the statistics has lists of different lengths";
    return {};
}

}  // namespace

std::optional<CheckedProgress> ProgressCheck::Read(std::string_view cipherText, std::string_view passPhrase,
                                                   std::string_view playerId, std::string& why) {
    PlayerProgress record;
    if (!Cryptography::Decrypt(cipherText, passPhrase, record)) {
        why = "the record cannot be deciphered";
        return std::nullopt;
    }
    if (record.PlayerID != playerId) {
        why = fmt::format("the record belongs to another player [{0}]", record.PlayerID);
        return std::nullopt;
    }
    return CheckParts(std::move(record), passPhrase, why);
}

std::optional<CheckedProgress> ProgressCheck::CheckParts(PlayerProgress record, std::string_view passPhrase,
                                                         std::string& why) {
    // An empty why means success further down, so text left by an earlier call must not remain.
    why.clear();
    CheckedProgress checked;
    SerializeStringList items;
    SerializeTrackStatsSavList tracks;
    GlobalProgressStats stats;
    if (!Cryptography::Decrypt(record.CryptoMoney, passPhrase, checked.Money)) {
        why = "the money cannot be deciphered";
    } else if (!Cryptography::Decrypt(record.CryptoPurchasedItems, passPhrase, items)) {
        why = "the bought items cannot be deciphered";
    } else if (!Cryptography::Decrypt(record.CryptoTracksRecords, passPhrase, tracks)) {
        why = "the track records cannot be deciphered";
    } else if (!Cryptography::Decrypt(record.CryptoGlobalStats, passPhrase, stats)) {
        why = "the statistics cannot be deciphered";
    } else {
        // One malformed track record rejects the whole progress, not just that track.
        for (const TrackStatsSav& track : tracks.TracksRecords) {
            if (!FivePlaces(track.Places)) {
                why = fmt::format("the track record [{0}] does not have five places", track.TrackID);
                return std::nullopt;
            }
        }
        why = StatsFault(stats);
    }
    if (!why.empty())
        return std::nullopt;
    // The twins are filled only after every part has passed, so a returned record always has all
    // three. The money total travels beside the record, in checked.Money.
    record.PurchasedItems = std::move(items);
    record.TracksRecordList = std::move(tracks);
    record.GlobalStats = std::move(stats);
    checked.Record = std::move(record);
    return checked;
}

}  // namespace Tarvik
