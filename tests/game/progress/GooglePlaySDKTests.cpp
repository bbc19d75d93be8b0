/*
 * Drives GooglePlaySDK over a recording client and checks the calls that each report turns into.
 * SetUp() builds a fresh client and SDK for each test; SignIn() then fixes the sign-in answer and
 * empties the call list, so a test sees what its own reports send. Results are read from the text
 * lines in client->calls, from cloudData and from a LogCapture. Switches such as
 * achievementsSucceed and readStatus are set after sign-in to make later requests fail.
 */
#include "engine/platform/Log.h"
#include "game/progress/GooglePlaySDK.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/game/progress/RecordingServices.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

class GooglePlaySDKTest : public Testing::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        client = std::make_shared<Testing::RecordingClient>();
        sdk = std::make_shared<GooglePlaySDK>(client, ServicesSettings::Current());
    }
    // The answer must be set before Authenticate() asks for it. No frames are run, so
    // Initialized() has to hold as soon as that call returns. The calls are cleared last to keep
    // those of the sign-in out of the counts.
    void SignIn(bool success) {
        client->signedIn = success;
        sdk->Authenticate();
        ASSERT_TRUE(sdk->Initialized());
        client->calls.clear();
    }
    int Unlocks() const { return client->Count("unlock "); }
    int Increments() const { return client->Count("increment "); }

    std::shared_ptr<Testing::RecordingClient> client;
    std::shared_ptr<GooglePlaySDK> sdk;
};

TEST_F(GooglePlaySDKTest, SignedOutNothingIsSentAndNothingLogged) {
    EXPECT_EQ(sdk->PlayerName(), "local_player");
    SignIn(false);
    EXPECT_FALSE(sdk->IsAuthenticated());
    EXPECT_EQ(sdk->PlayerName(), "local_player");
    LogCapture log;
    // Both callbacks set this one flag, so the check below fails if either of them runs.
    bool loaded = false;
    sdk->SaveProgress("text");
    sdk->LoadProgress([&](const std::string&) { loaded = true; }, [&] { loaded = true; });
    sdk->AddMoneyStats(1000);
    sdk->AddWin(4);
    sdk->OnBuyCar();
    sdk->OnUpgradeCar(true);
    sdk->AddDriveDistance(5);
    sdk->AddRaceWithoutCrashes();
    sdk->OnCompleteGroup(0);
    sdk->WheelLose();
    sdk->EngineLose();
    sdk->WithoutWheel(true);
    sdk->AddRestart();
    sdk->ReportDistance(7);
    EXPECT_TRUE(client->calls.empty());
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GooglePlaySDKTest, MoneyIsCountedInHundredsRoundedHalfToEven) {
    SignIn(true);
    EXPECT_EQ(sdk->PlayerName(), "Tester");
    // A step is 100 money and ties go to the even number: 149 is 1.49 and gives 1, 150 is 1.5 and
    // gives 2, 250 is 2.5 and gives 2 too. 49 gives 0, and the four increments are still sent with
    // that 0.
    for (const auto& [money, steps] :
         std::vector<std::pair<int, int>>{{149, 1}, {150, 2}, {250, 2}, {49, 0}}) {
        SCOPED_TRACE(money);
        client->calls.clear();
        sdk->AddMoneyStats(money);
        const std::string n = " " + std::to_string(steps);
        EXPECT_EQ(client->calls,
                  (std::vector<std::string>{"increment velmora.achievement.money_earned_1" + n,
                                            "increment velmora.achievement.money_earned_2" + n,
                                            "increment velmora.achievement.money_earned_3" + n,
                                            "increment velmora.achievement.money_earned_4" + n}));
    }
}

TEST_F(GooglePlaySDKTest, EachReportSendsItsAchievements) {
    SignIn(true);
    struct Case {
        const char* name;
        std::function<void(GooglePlaySDK&)> report;
        int unlocks;
        int increments;
    };
    // A win at difficulty 3 sends one unlock and three increments more than one at difficulty 2.
    // Group indices start at 0; 5 and -1 lie outside the groups with an achievement and are
    // ignored, not clamped. A distance of 0 still sends its four increments.
    const Case cases[] = {
        {"win", [](GooglePlaySDK& s) { s.AddWin(2); }, 1, 3},
        {"hard win", [](GooglePlaySDK& s) { s.AddWin(3); }, 2, 6},
        {"car", [](GooglePlaySDK& s) { s.OnBuyCar(); }, 1, 1},
        {"upgrade", [](GooglePlaySDK& s) { s.OnUpgradeCar(false); }, 1, 0},
        {"full upgrade", [](GooglePlaySDK& s) { s.OnUpgradeCar(true); }, 2, 0},
        {"distance", [](GooglePlaySDK& s) { s.AddDriveDistance(0); }, 0, 4},
        {"clean race", [](GooglePlaySDK& s) { s.AddRaceWithoutCrashes(); }, 1, 3},
        {"group 5", [](GooglePlaySDK& s) { s.OnCompleteGroup(4); }, 1, 0},
        {"group 6", [](GooglePlaySDK& s) { s.OnCompleteGroup(5); }, 0, 0},
        {"group -1", [](GooglePlaySDK& s) { s.OnCompleteGroup(-1); }, 0, 0},
        {"finished without wheel", [](GooglePlaySDK& s) { s.WithoutWheel(false); }, 1, 0},
        {"won without wheel", [](GooglePlaySDK& s) { s.WithoutWheel(true); }, 2, 0},
        {"restart", [](GooglePlaySDK& s) { s.AddRestart(); }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->calls.clear();
        c.report(*sdk);
        EXPECT_EQ(Unlocks(), c.unlocks);
        EXPECT_EQ(Increments(), c.increments);
    }
    client->calls.clear();
    // Index 0 unlocks group_completed_1: the achievement names count from 1.
    sdk->OnCompleteGroup(0);
    sdk->ReportDistance(12);
    EXPECT_EQ(client->calls, (std::vector<std::string>{"unlock velmora.achievement.group_completed_1",
                                                       "score 12 velmora.leaderboard.distance"}));
}

TEST_F(GooglePlaySDKTest, ARefusedAchievementIsLoggedAsAnError) {
    SignIn(true);
    client->achievementsSucceed = false;
    LogCapture log;
    // One report is an unlock and the other a score; both refusals log the same message, hence 2.
    sdk->WheelLose();
    sdk->ReportDistance(3);
    EXPECT_EQ(log.Count(LogLevel::Error, "The achievement didn't change for some reason."), 2);
}

TEST_F(GooglePlaySDKTest, TheCloudCopyIsWrittenAndReadAsTheOneSavedGame) {
    SignIn(true);
    LogCapture log;
    sdk->SaveProgress("cipher text");
    EXPECT_EQ(client->calls, (std::vector<std::string>{"open ProgressFile", "write"}));
    EXPECT_EQ(client->cloudData, "cipher text");
    EXPECT_TRUE(log.Contains("Game Saved game at "));

    std::vector<std::string> loaded;
    int empty = 0;
    auto load = [&] {
        sdk->LoadProgress([&](const std::string& text) { loaded.push_back(text); }, [&] { ++empty; });
    };
    load();
    EXPECT_EQ(loaded, (std::vector<std::string>{"cipher text"}));
    EXPECT_TRUE(log.Contains("Game loaded, success: Success"));
    // An empty cloud copy is an answer of its own: the second callback runs and nothing joins
    // `loaded`.
    client->cloudData.clear();
    load();
    EXPECT_EQ(empty, 1);
    // The copy is still empty here, so a failed read must not be taken for an empty one: neither
    // callback runs.
    client->readStatus = RequestStatus::InternalError;
    load();
    EXPECT_EQ(loaded.size(), 1u);
    EXPECT_EQ(empty, 1);
    EXPECT_TRUE(log.Contains("Error loading game: InternalError"));
}

}  // namespace
}  // namespace Tarvik
