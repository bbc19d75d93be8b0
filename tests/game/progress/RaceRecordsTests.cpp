/*
 * Finishes races through InstanceSDK::OnCompleteRace() without starting the facade and checks the
 * track records, the statistics, the reports to the SDK and the new-group notice. SetUp() puts in
 * the pass phrase first, then a record enciphered with it, a recording SDK and a source of race
 * facts. A finish takes track, group, place, time and score as arguments, but difficulty, cars,
 * contacts and the lost wheel from `race`. Most results are read back from the cipher text, the
 * form that gets stored.
 */
#include "engine/platform/Log.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/game/progress/RecordingServices.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

using GameBalance::GameSettings;

class RaceRecordsTest : public Testing::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        InstanceSDK::Pass = kPass;
        InstanceSDK::Progress = PlayerProgress(InstanceSDK::ID());
        sdk = std::make_shared<Testing::RecordingSDK>();
        InstanceSDK::CurrentSDK = sdk;
        race.Player1CarName = "Kitsura";
        race.RacersCount = 4;
        race.PlayerCarContacts = 1;
        // Returns the fixture's `race` as it is when asked, so a test can change the facts between
        // finishes.
        InstanceSDK::SetRaceFacts([this] { return race; });
        track.Track = std::make_shared<TrackDescription>();
        track.Track->SetName("Test_Track");
        // Three laps of 1700 make 5100 per race, the figure the statistics are checked against.
        track.Track->TrackDistance = 1700;
        track.Track->VehicleType = VehicleTag::rally;
        track.LapsCount = 3;
    }
    // The statistics as stored, deciphered.
    static GlobalProgressStats StoredStats() {
        GlobalProgressStats stats;
        EXPECT_TRUE(Cryptography::Decrypt(InstanceSDK::Progress.CryptoGlobalStats, kPass, stats));
        return stats;
    }
    static TrackStatsSav Stored(const std::string& key) {
        SerializeTrackStatsSavList list;
        EXPECT_TRUE(Cryptography::Decrypt(InstanceSDK::Progress.CryptoTracksRecords, kPass, list));
        for (const auto& record : list.TracksRecords) {
            if (record.TrackID == key)
                return record;
        }
        return {};
    }
    // The 1 is the group index, which Key() repeats as its prefix, so the two must change
    // together. Reports are cleared first and thus hold those of the latest race. The result is
    // false when the track record or the statistics could not be recorded.
    bool Finish(int difficulty, int place, float time, float score = 0) {
        race.StartGameDifficulty = difficulty;
        sdk->reports.clear();
        return InstanceSDK::OnCompleteRace(track, 1, place, time, score);
    }
    std::string Key() const { return "1_" + track.ID(); }

    std::shared_ptr<Testing::RecordingSDK> sdk;
    RaceFacts race;
    TrackData track;
};

TEST_F(RaceRecordsTest, ATrackKeepsItsBestPlacesTimeAndScore) {
    ASSERT_TRUE(Finish(1, 2, 80));
    TrackStatsSav record = Stored(Key());
    EXPECT_EQ(record.Places, (std::vector<std::int32_t>{255, 2, 255, 255, 255}));
    EXPECT_EQ(record.Place, 2);
    EXPECT_FLOAT_EQ(record.Time, 80);
    EXPECT_EQ(std::count(sdk->reports.begin(), sdk->reports.end(), "AddWin 1"), 0);

    ASSERT_TRUE(Finish(1, 4, 75, 10));
    record = Stored(Key());
    // Each value keeps its own best: place 4 does not replace 2, while the shorter time 75
    // replaces 80 and the higher score 10 replaces 0.
    EXPECT_EQ(record.Places, (std::vector<std::int32_t>{255, 2, 255, 255, 255}));
    EXPECT_EQ(record.Place, 2);
    EXPECT_FLOAT_EQ(record.Time, 75);
    EXPECT_FLOAT_EQ(record.Score, 10);

    ASSERT_TRUE(Finish(3, 1, 90, 5));
    record = Stored(Key());
    // A win at difficulty 3 fills its own slot and leaves the 2 at difficulty 1; Place becomes the
    // best of them, 1. Time 90 and score 5 are worse than 75 and 10 and change nothing.
    EXPECT_EQ(record.Places, (std::vector<std::int32_t>{255, 2, 255, 1, 255}));
    EXPECT_EQ(record.Place, 1);
    EXPECT_FLOAT_EQ(record.Time, 75);
    EXPECT_FLOAT_EQ(record.Score, 10);
    EXPECT_EQ(sdk->reports.front(), "AddWin 3");
    // The plain twin follows the cipher text, and the track groups read it.
    TrackStatsSav plain;
    ASSERT_TRUE(InstanceSDK::GetTrackRecord(Key(), plain));
    EXPECT_EQ(plain.Places, record.Places);
}

TEST_F(RaceRecordsTest, ARaceReportsItsDistanceAndAddsToTheStatistics) {
    race.IsSplitScreen = true;
    race.Player2CarName = "Oxbrun";
    race.PlayerCarContacts = 0;
    ASSERT_TRUE(Finish(2, 3, 100));
    // Distances are reported in whole thousands, so 5100 gives 5. AddDriveDistance takes this race
    // and ReportDistance the total, which is why the second race below ends with 10 for 10200.
    EXPECT_EQ(sdk->reports,
              (std::vector<std::string>{"AddDriveDistance 5", "AddRaceWithoutCrashes", "ReportDistance 5"}));
    GlobalProgressStats stats = StoredStats();
    EXPECT_FLOAT_EQ(stats.AllDistance, 5100);
    EXPECT_FLOAT_EQ(stats.AllTime, 100);
    EXPECT_EQ(stats.EndRaces, 1);
    EXPECT_FLOAT_EQ(stats.DistancesForTags.Get(VehicleTag::rally), 5100);
    // In split screen both cars get the full 5100, while AllDistance counts it once.
    EXPECT_FLOAT_EQ(stats.DistancesForCars->Get("Kitsura"), 5100);
    EXPECT_FLOAT_EQ(stats.DistancesForCars->Get("Oxbrun"), 5100);
    EXPECT_EQ(stats.ThirdPlacesForDifficulties, (std::vector<std::int32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(stats.EndGamesWithoutContacts, 1);
    EXPECT_EQ(stats.LastPlacesCount, 0);

    // A lone racer is both first and last; the distance adds up.
    race.RacersCount = 1;
    race.PlayerCarContacts = 2;
    ASSERT_TRUE(Finish(2, 1, 50));
    stats = StoredStats();
    EXPECT_FLOAT_EQ(stats.AllDistance, 10200);
    EXPECT_EQ(stats.FirstPlacesForDifficulties, (std::vector<std::int32_t>{0, 0, 1, 0, 0}));
    EXPECT_EQ(stats.LastPlacesCount, 1);
    EXPECT_EQ(stats.DriftScores, 0);
    EXPECT_EQ(stats.EndRacesForCars.Count(), 0);
    EXPECT_EQ(sdk->reports.back(), "ReportDistance 10");
    EXPECT_FLOAT_EQ(InstanceSDK::Progress.GlobalStats->AllDistance, 10200);
}

TEST_F(RaceRecordsTest, ALostWheelIsReportedOncePerRace) {
    race.Player1WheelDead = true;
    ASSERT_TRUE(Finish(0, 1, 60));
    // std::count compares whole strings, so a win, reported with "first", and a plain finish are
    // told apart. The flag stays set for both races, and each reports it once.
    EXPECT_EQ(std::count(sdk->reports.begin(), sdk->reports.end(), "WithoutWheel first"), 1);
    ASSERT_TRUE(Finish(0, 2, 60));
    EXPECT_EQ(std::count(sdk->reports.begin(), sdk->reports.end(), "WithoutWheel"), 1);
}

TEST_F(RaceRecordsTest, UnreadableTrackRecordsAreNotReportedAsRecordedButTheStatisticsStillCount) {
    // Just the cipher text is damaged; the plain list is still there, but must not be written over
    // the unreadable text.
    InstanceSDK::Progress.CryptoTracksRecords = "damaged";
    EXPECT_FALSE(Finish(4, 1, 60));
    EXPECT_EQ(StoredStats().EndRaces, 1);
    EXPECT_EQ(InstanceSDK::Progress.CryptoTracksRecords, "damaged");
    EXPECT_EQ(std::count(sdk->reports.begin(), sdk->reports.end(), "AddWin 4"), 0);

    // Now the other half fails: the track records get a fresh cipher text and the statistics a
    // damaged one. The result is false again, though the place was recorded.
    InstanceSDK::Progress.CryptoGlobalStats = "damaged";
    InstanceSDK::Progress.CryptoTracksRecords = PlayerProgress(InstanceSDK::ID()).CryptoTracksRecords;
    EXPECT_FALSE(Finish(4, 1, 60));
    EXPECT_EQ(Stored(Key()).Place, 1);  // the track record itself was kept
}

TEST_F(RaceRecordsTest, TheNewGroupNoticeIsRaisedOnceWhenAGroupIsFirstCompleted) {
    const GameSettings::TrackGroup& group = B::GameSettings().AvailableTracks.at(2);
    ASSERT_EQ(group.Tracks->size(), 4u);  // three wins of four reach 70 %
    race.SelectedGroup = &group;
    // Sets the index to this group, so that completing it is news and moves the index to 3.
    InstanceSDK::Progress.LastNewGroupIndex = 2;
    std::vector<bool> notices;
    for (const TrackData& groupTrack : *group.Tracks) {
        ASSERT_TRUE(InstanceSDK::OnCompleteRace(groupTrack, 2, 1, 60, 0));
        notices.push_back(InstanceSDK::LastNewGroupNotification());
    }
    // The third win makes 75 %, passes 70 and raises the notice; the fourth finds the group
    // complete already and turns it off.
    EXPECT_EQ(notices, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(InstanceSDK::Progress.LastNewGroupIndex, 3);

    // The group achievement needs every point, not 70 %.
    sdk->reports.clear();
    InstanceSDK::CheckCompletedGroup(group);
    EXPECT_EQ(sdk->reports, (std::vector<std::string>{"OnCompleteGroup 2"}));
    const GameSettings::TrackGroup& first = B::GameSettings().AvailableTracks.at(1);
    // One win leaves group 1 short of its full points, so nothing is reported for it.
    InstanceSDK::OnCompleteRace(first.Tracks->front(), 1, 1, 60, 0);
    sdk->reports.clear();
    InstanceSDK::CheckCompletedGroup(first);
    EXPECT_TRUE(sdk->reports.empty());

    // A completed group below the notice's index leaves it off.
    race.SelectedGroup = &group;
    InstanceSDK::OnCompleteRace(group.Tracks->front(), 2, 1, 60, 0);
    EXPECT_FALSE(InstanceSDK::LastNewGroupNotification());
    EXPECT_EQ(InstanceSDK::Progress.LastNewGroupIndex, 3);
}

}  // namespace
}  // namespace Tarvik
