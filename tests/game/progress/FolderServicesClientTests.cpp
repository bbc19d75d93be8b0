/*
 * Exercises a game services client that keeps its state in a folder: sign-in, a saved game,
 * achievements and leaderboards. Answers come through callbacks in later frames, so the helpers
 * start a request, check that nothing has arrived yet and then run frames until it does. Lasting
 * state and sharing are tested by putting several clients on one folder, each signed in before it
 * is used. What one client reads of another's work can only have come through that folder.
 */
#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "game/progress/FolderServicesClient.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;

class FolderServicesClientTest : public Testing::ProgressTest {
protected:
    // Each call makes a separate client, so two clients on the same folder act as two
    // installations.
    std::shared_ptr<FolderServicesClient> Client(const fs::path& folder) {
        return std::make_shared<FolderServicesClient>(folder, ServicesSettings::Current());
    }
    // Signs in and waits for the answer, which never comes inside the call.
    static SignInStatus SignIn(FolderServicesClient& client) {
        std::optional<SignInStatus> status;
        client.SignIn([&](SignInStatus s) { status = s; });
        EXPECT_FALSE(status.has_value());
        EXPECT_TRUE(RunUntil([&] { return status.has_value(); }));
        // Without an answer this gives InternalError, which no test expects, so the caller's own
        // check fails as well.
        return status.value_or(SignInStatus::InternalError);
    }
    // The caller passes a function that starts the request with the given callback, so one helper
    // serves requests with different arguments. A missing answer fails the expectation and counts
    // as false.
    static bool Wait(const std::function<void(std::function<void(bool)>)>& call) {
        std::optional<bool> result;
        call([&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value());
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    // The result refers into rows, which belongs to the caller, so it holds only until the next
    // call with the same vector replaces the contents. Read what is needed at once, as the tests
    // do.
    static const FolderServicesClient::AchievementRow& Row(
        const FolderServicesClient& client, const std::string& id,
        std::vector<FolderServicesClient::AchievementRow>& rows) {
        rows = client.Achievements();
        for (const auto& row : rows) {
            if (row.Id == id)
                return row;
        }
        // An unknown ID gives an empty row that outlives the call, so the test fails on the values
        // it compares.
        static const FolderServicesClient::AchievementRow none;
        return none;
    }
    fs::path Folder() const { return TempDir() / "service"; }
};

TEST_F(FolderServicesClientTest, WithoutAFolderThePlayerCannotSignIn) {
    // The empty path stands for a client without a folder.
    auto client = Client({});
    EXPECT_EQ(SignIn(*client), SignInStatus::Canceled);
    EXPECT_FALSE(client->IsSignedIn());
    // The refusal also arrives through the callback in a later frame, as Wait checks; the request
    // is not dropped silently.
    EXPECT_FALSE(Wait([&](auto done) { client->UnlockAchievement("velmora.achievement.first_win", done); }));
}

TEST_F(FolderServicesClientTest, TheSavedGameKeepsItsBytesAndDescription) {
    auto client = Client(Folder());
    ASSERT_EQ(SignIn(*client), SignInStatus::Success);
    EXPECT_FALSE(client->DisplayName().empty());
    // Signing in alone creates the player file, before anything else is stored.
    EXPECT_TRUE(fs::exists(Folder() / "Player.json"));

    std::optional<SavedGame> opened;
    client->OpenSavedGame("ProgressFile", SavedGameSource::CacheOrNetwork,
                          SavedGameConflict::MostRecentlySaved,
                          [&](RequestStatus status, const SavedGame& game) {
                              EXPECT_EQ(status, RequestStatus::Success);
                              opened = game;
                          });
    ASSERT_TRUE(RunUntil([&] { return opened.has_value(); }));
    // Opening a name that this test has not written yet still succeeds, with an empty description.
    EXPECT_TRUE(opened->Description.empty());
    // The length is given because the text holds a zero byte, at which a plain C string would end
    // after "any": 3 + 1 + 5 + 1 = 10. The last byte is not valid UTF-8, so the data must be kept
    // as bytes and not as text.
    const std::string bytes("any\0bytes\xff", 10);
    std::optional<SavedGame> committed;
    client->WriteSavedGame(*opened, "Saved game at noon", bytes,
                           [&](RequestStatus status, const SavedGame& game) {
                               EXPECT_EQ(status, RequestStatus::Success);
                               committed = game;
                           });
    ASSERT_TRUE(RunUntil([&] { return committed.has_value(); }));
    EXPECT_EQ(committed->Description, "Saved game at noon");

    // Another client on the same folder, as another installation, reads what was written.
    auto other = Client(Folder());
    ASSERT_EQ(SignIn(*other), SignInStatus::Success);
    std::optional<std::string> read;
    // The handle came from the first client, before the write. It still works here and gives the
    // new bytes, so it names the game rather than a state of its contents.
    other->ReadSavedGame(*opened, [&](RequestStatus status, const std::string& data) {
        EXPECT_EQ(status, RequestStatus::Success);
        read = data;
    });
    ASSERT_TRUE(RunUntil([&] { return read.has_value(); }));
    EXPECT_EQ(*read, bytes);
}

TEST_F(FolderServicesClientTest, AchievementsCountTowardTheirTargetsAndScoresKeepTheBest) {
    auto client = Client(Folder());
    ASSERT_EQ(SignIn(*client), SignInStatus::Success);
    const std::string wins = "velmora.achievement.wins_1";  // target 10
    std::vector<FolderServicesClient::AchievementRow> rows;
    // Adding zero steps is accepted, unlike the negative step further down.
    EXPECT_TRUE(Wait([&](auto done) { client->IncrementAchievement(wins, 0, done); }));
    EXPECT_TRUE(Wait([&](auto done) { client->IncrementAchievement(wins, 9, done); }));
    EXPECT_FALSE(Row(*client, wins, rows).Unlocked);
    EXPECT_EQ(Row(*client, wins, rows).Steps, 9);
    // 9 + 5 would be 14, but the count stops at the target of 10, and reaching it unlocks the
    // achievement.
    EXPECT_TRUE(Wait([&](auto done) { client->IncrementAchievement(wins, 5, done); }));
    EXPECT_TRUE(Row(*client, wins, rows).Unlocked);
    EXPECT_EQ(Row(*client, wins, rows).Steps, 10);
    // Filled by the last Row call. The list covers all achievements, including those never
    // touched.
    EXPECT_EQ(rows.size(), 34u);

    // The service refuses what it does not know and steps backwards or on a one-off achievement.
    EXPECT_FALSE(Wait([&](auto done) { client->IncrementAchievement(wins, -1, done); }));
    EXPECT_FALSE(
        Wait([&](auto done) { client->IncrementAchievement("velmora.achievement.first_win", 1, done); }));
    EXPECT_FALSE(Wait([&](auto done) { client->UnlockAchievement("no.such.achievement", done); }));
    // The achievement that refused a step just now accepts an unlock, so it was the kind of
    // request that was refused and not the ID.
    EXPECT_TRUE(Wait([&](auto done) { client->UnlockAchievement("velmora.achievement.first_win", done); }));

    const std::string board = "velmora.leaderboard.distance";
    EXPECT_TRUE(Wait([&](auto done) { client->ReportScore(40, board, done); }));
    // A lower score is answered with success although it changes nothing: true means that the
    // report was accepted, not that it was a new best.
    EXPECT_TRUE(Wait([&](auto done) { client->ReportScore(25, board, done); }));
    EXPECT_FALSE(Wait([&](auto done) { client->ReportScore(99, "other.board", done); }));
    ASSERT_EQ(client->Leaderboard(board).size(), 1u);
    EXPECT_EQ(client->Leaderboard(board)[0].Score, 40);

    // Kept in the folder: the next sign-in sees them.
    auto again = Client(Folder());
    // This client made none of the requests above, so the values it shows were read from the
    // folder.
    ASSERT_EQ(SignIn(*again), SignInStatus::Success);
    EXPECT_TRUE(Row(*again, "velmora.achievement.first_win", rows).Unlocked);
    EXPECT_EQ(Row(*again, wins, rows).Steps, 10);
    EXPECT_EQ(again->Leaderboard(board)[0].Score, 40);

    // The screens are lists the UI draws when asked.
    std::vector<FolderServicesClient::Screen> shown;
    again->OnShowScreen().Add(
        [&](FolderServicesClient::Screen screen, std::string) { shown.push_back(screen); });
    again->ShowAchievements();
    again->ShowLeaderboard(board);
    // No frames run between the calls and this check, so the event must be raised inside the Show
    // calls and in their order.
    EXPECT_EQ(shown, (std::vector<FolderServicesClient::Screen>{FolderServicesClient::Screen::Achievements,
                                                                FolderServicesClient::Screen::Leaderboard}));
}

TEST_F(FolderServicesClientTest, InstallationsSignedInAtOnceAddUpTheirStepsAndScores) {
    auto first = Client(Folder());
    auto second = Client(Folder());
    ASSERT_EQ(SignIn(*first), SignInStatus::Success);
    // Both sign in before either writes, so whatever the second client read at sign-in is out of
    // date by the time it reports.
    ASSERT_EQ(SignIn(*second), SignInStatus::Success);
    const std::string wins = "velmora.achievement.wins_1";
    const std::string board = "velmora.leaderboard.distance";
    EXPECT_TRUE(Wait([&](auto done) { first->IncrementAchievement(wins, 2, done); }));
    EXPECT_TRUE(Wait([&](auto done) { first->ReportScore(40, board, done); }));
    // The 3 steps must be added to the 2 already in the folder. A client that wrote back its own
    // count would leave 3 instead of 5.
    EXPECT_TRUE(Wait([&](auto done) { second->IncrementAchievement(wins, 3, done); }));
    EXPECT_TRUE(Wait([&](auto done) { second->ReportScore(25, board, done); }));
    // A third client, signed in after all the writes, shows what the folder holds and not what
    // either writer remembers.
    auto later = Client(Folder());
    ASSERT_EQ(SignIn(*later), SignInStatus::Success);
    std::vector<FolderServicesClient::AchievementRow> rows;
    EXPECT_EQ(Row(*later, wins, rows).Steps, 5);
    ASSERT_EQ(later->Leaderboard(board).size(), 1u);
    // The score reported last is the lower one; it must not replace the 40 of the other
    // installation.
    EXPECT_EQ(later->Leaderboard(board)[0].Score, 40);
}

TEST_F(FolderServicesClientTest, ADamagedStateFileIsKeptAsideAndStartedAfresh) {
    // Written before the client exists, so the damage is met while signing in.
    ASSERT_TRUE(Engine::Files::WriteAtomic(Folder() / "Achievements.json", "{not json"));
    auto client = Client(Folder());
    ASSERT_EQ(SignIn(*client), SignInStatus::Success);
    // The damaged bytes are kept unchanged under a new name, so starting afresh does not destroy
    // them.
    EXPECT_EQ(Testing::ProgressTest::ReadFile(Folder() / "Achievements.json.rejected-1"), "{not json");
    std::vector<FolderServicesClient::AchievementRow> rows;
    EXPECT_FALSE(Row(*client, "velmora.achievement.first_win", rows).Unlocked);
}

}  // namespace
}  // namespace Tarvik
