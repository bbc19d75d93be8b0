// Race records and statistics: what a finished race leaves in the progress.

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/core/MathExtentions.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/InstanceSDKState.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvik {

using Facade::State;

namespace {

bool IsDifficulty(int difficulty) {
    return difficulty >= 0 && difficulty < GlobalProgressStats::Difficulties;
}

// Adds `amount` to the entry of `key`; a missing key starts at `amount`.
template <class Dictionary, class Key>
void AddTo(Dictionary& dictionary, const Key& key, float amount) {
    float value = 0;
    dictionary.TryGetValue(key, value);
    dictionary.Set(key, value + amount);
}

// A difficulty outside 0 to 4, or beyond the end of the list, changes nothing, so the rest of the
// race's statistics can still be stored.
void CountPlace(std::vector<std::int32_t>& places, int difficulty) {
    if (IsDifficulty(difficulty) && static_cast<std::size_t>(difficulty) < places.size())
        ++places[static_cast<std::size_t>(difficulty)];
}

}  // namespace

void InstanceSDK::SetRaceFacts(std::function<RaceFacts()> source) {
    State().raceFacts = std::move(source);
}

RaceFacts InstanceSDK::CurrentRace() {
    if (State().raceFacts)
        return State().raceFacts();
    // A missing source does not stop the caller: it goes on with default facts.
    Engine::Log::Error("No race facts: the race flow has not reported the race");
    return RaceFacts{};
}

bool InstanceSDK::GetTrackRecord(const TrackData& trackData,
                                 const GameBalance::GameSettings::TrackGroup& group, TrackStatsSav& record) {
    return GetTrackRecord(fmt::format("{0}_{1}", group.GroupIndex(), trackData.ID()), record);
}

bool InstanceSDK::GetTrackRecord(const std::string& trackID, TrackStatsSav& record) {
    // The result is emptied first, so a caller that reuses one variable never sees the previous
    // track's record after a miss. The search reads the plain twin and deciphers nothing.
    record = TrackStatsSav{};
    if (!Progress.IsValid() || !Progress.TracksRecordList)
        return false;
    for (const TrackStatsSav& candidate : Progress.TracksRecordList->TracksRecords) {
        if (candidate.TrackID == trackID) {
            record = candidate;
            return true;
        }
    }
    return false;
}

bool InstanceSDK::OnCompleteRace(const TrackData& trackData, std::int32_t groupId, std::int32_t place,
                                 float time, float score) {
    // The facts are fetched once, so the record and the statistics describe the same race. The
    // track record goes first because SaveStats then asks whether the group is completed, which
    // has to take the new result into account.
    const RaceFacts race = CurrentRace();
    const bool recorded = TryUpdateTrackRecords(trackData, groupId, place, time, score, race);
    // The statistics are kept whatever became of the track record.
    const bool counted = SaveStats(trackData, place, time, race);
    return recorded && counted;
}

bool InstanceSDK::TryUpdateTrackRecords(const TrackData& trackData, std::int32_t groupId, std::int32_t place,
                                        float time, float score, const RaceFacts& race) {
    // The work is done on a list freshly deciphered from the stored text. Progress stays untouched
    // until the changed list has been enciphered, so a cipher failure leaves the old records
    // whole.
    SerializeTrackStatsSavList list;
    if (!Cryptography::Decrypt(Progress.CryptoTracksRecords, Pass, list))
        return false;  // nothing was recorded, so the race is not reported as recorded
    // The same track in two groups has two records: track "7" gives "1_7" in group 1 and "2_7" in
    // group 2. The format must match the one in GetTrackRecord, or the record would not be found
    // again.
    const std::string key = fmt::format("{0}_{1}", groupId, trackData.ID());
    const int difficulty = race.StartGameDifficulty;
    auto found = std::find_if(list.TracksRecords.begin(), list.TracksRecords.end(),
                              [&](const TrackStatsSav& record) { return record.TrackID == key; });
    if (found == list.TracksRecords.end()) {
        list.TracksRecords.emplace_back(key, place, time, score, difficulty);
    } else {
        if (IsDifficulty(difficulty) && static_cast<std::size_t>(difficulty) < found->Places.size()) {
            std::int32_t& best = found->Places[static_cast<std::size_t>(difficulty)];
            // 0 also stands for never finished and is lower than any real place, so it needs its
            // own test; 255 is replaced by the plain comparison.
            if (best > place || best == 0)
                best = place;
        }
        if (found->Place == 0 || place < found->Place)
            found->Place = place;
        // Each best value improves on its own and may come from a different race. With place 3 and
        // time 92.5 stored, a race finished second in 95.0 gives place 2 and keeps 92.5.
        found->Time = std::min(found->Time, time);
        found->Score = std::max(found->Score, score);
    }
    std::string text;
    if (!Cryptography::TryEncrypt(list, Pass, text))
        return false;
    // The cipher text and its plain twin are replaced together, since readers use the twin and
    // saving uses the text.
    Progress.CryptoTracksRecords = std::move(text);
    Progress.TracksRecordList = std::move(list);

    if (!CurrentSDK)
        return true;
    if (place == 1)
        CurrentSDK->AddWin(difficulty);
    // The back end gets this race's distance in thousands, rounded: a track of 2400 with 3 laps
    // gives 7200, reported as 7. SaveStats reports the running total instead.
    const float distance = trackData.TrackDistance() * static_cast<float>(trackData.LapsCount);
    CurrentSDK->AddDriveDistance(MathExtentions::RoundToInt(distance * 0.001f));
    if (race.PlayerCarContacts == 0)
        CurrentSDK->AddRaceWithoutCrashes();
    if (race.Player1WheelDead)
        CurrentSDK->WithoutWheel(place == 1);
    return true;
}

bool InstanceSDK::SaveStats(const TrackData& trackData, std::int32_t place, float time) {
    return SaveStats(trackData, place, time, CurrentRace());
}

bool InstanceSDK::SaveStats(const TrackData& trackData, std::int32_t place, float time,
                            const RaceFacts& race) {
    // As with the track records, a deciphered copy is changed and put back only once it has been
    // enciphered.
    GlobalProgressStats stats;
    if (!Cryptography::Decrypt(Progress.CryptoGlobalStats, Pass, stats))
        return false;
    stats.EndRaces += 1;
    stats.AllTime += time;
    const float distance = trackData.TrackDistance() * static_cast<float>(trackData.LapsCount);
    stats.AllDistance += distance;
    if (CurrentSDK)
        CurrentSDK->ReportDistance(MathExtentions::RoundToInt(stats.AllDistance * 0.001f));
    AddTo(stats.DistancesForTags, trackData.VehicleType(), distance);
    // Statistics from before distances per car were kept lack this dictionary, and it must exist
    // before it is dereferenced below.
    if (!stats.DistancesForCars)
        stats.DistancesForCars.emplace();
    AddTo(*stats.DistancesForCars, race.Player1CarName, distance);
    // In split screen each car gets the full distance, while the total and the vehicle type grow
    // once. If both players drive the same car over 7200, its entry grows by 14400.
    if (race.IsSplitScreen)
        AddTo(*stats.DistancesForCars, race.Player2CarName, distance);
    if (place == 1)
        CountPlace(stats.FirstPlacesForDifficulties, race.StartGameDifficulty);
    if (place == 2)
        CountPlace(stats.SecondPlacesForDifficulties, race.StartGameDifficulty);
    if (place == 3)
        CountPlace(stats.ThirdPlacesForDifficulties, race.StartGameDifficulty);
    // This is independent of the tests above: third of three counts both as a third place and as a
    // last place.
    if (place == race.RacersCount)
        stats.LastPlacesCount += 1;
    if (race.PlayerCarContacts == 0)
        stats.EndGamesWithoutContacts += 1;
    std::string text;
    if (!Cryptography::TryEncrypt(stats, Pass, text))
        return false;
    Progress.CryptoGlobalStats = std::move(text);
    Progress.GlobalStats = std::move(stats);

    const auto* group = race.SelectedGroup;
    if (group != nullptr) {
        // The group's cached counts predate this race, so they are dropped before GroupCompleted
        // is asked.
        group->ResetChache();
        // Each completion raises the notice once. From the initial -1, completing group 0 sets the
        // index to 1; another race in group 0 then fails the test and the notice is cleared below.
        // Completing a later group first also silences the groups before it.
        if (group->GroupIndex() >= Progress.LastNewGroupIndex && group->GroupCompleted()) {
            Progress.LastNewGroupIndex = group->GroupIndex() + 1;
            Progress.LastNewGroupNotification = true;
            return true;
        }
    }
    Progress.LastNewGroupNotification = false;
    return true;
}

void InstanceSDK::CheckCompletedGroup(const GameBalance::GameSettings::TrackGroup& group) {
    // The share is a float, so it is compared with 1 within a tolerance.
    if (Engine::Mathf::Approximately(group.GetProgressPercent(), 1.0f) && CurrentSDK)
        CurrentSDK->OnCompleteGroup(group.GroupIndex());
}

}  // namespace Tarvik
