/*
 * Runs the InstanceSDK facade from start to save, mostly over a recording client, and checks
 * money, purchases, files, achievements and the save indicator together. StartRecorded() or
 * StartFacade() runs frames until the progress is loaded; before that a save is refused. Money and
 * purchases change the enciphered fields of InstanceSDK::Progress in memory, and a separate save
 * writes the main file and then its back-up over later frames. The facade's state is static, so
 * the tests depend on the fixture to reset it between them.
 */
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "game/Balance/PartDescriptions.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/Cryptography.h"
#include "game/progress/GooglePlaySDK.h"
#include "game/progress/InstanceSDK.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/game/progress/RecordingServices.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

class InstanceSDKTest : public Testing::ProgressTest {
protected:
    // Starts the facade over a recording client, signed in, with an empty cloud.
    void StartRecorded() {
        client = std::make_shared<Testing::RecordingClient>();
        InstanceSDK::Init(client);
        ASSERT_TRUE(RunUntil(&InstanceSDK::ProgressIsLoaded));
    }
    static std::shared_ptr<CarDescription> Car(int index) {
        return B::GameSettings().AvailableCars.at(index);
    }
    // Stays null in tests that use StartFacade(), which passes no client.
    std::shared_ptr<Testing::RecordingClient> client;
};

TEST_F(InstanceSDKTest, AFirstStartHasTheStartMoneyAndWritesNothingUntilSaved) {
    LogCapture log;
    StartFacade();
    EXPECT_TRUE(InstanceSDK::SDKIsAuthenticated());
    EXPECT_TRUE(log.Contains("SDK is Succes: True"));
    EXPECT_EQ(InstanceSDK::Money, B::GameSettings().StartMoney);
    EXPECT_TRUE(InstanceSDK::CarConfigs->CarConfigs.empty());
    EXPECT_FALSE(std::filesystem::exists(MainFile()));
    EXPECT_FALSE(std::filesystem::exists(BackFile()));
    EXPECT_TRUE(menus->boxes.empty());
    // The object that carries the facade lives across scene loads, with its indicator hidden.
    ASSERT_TRUE(InstanceSDK::Instance);
    EXPECT_EQ(InstanceSDK::Instance->GetGameObject().Name(), "SDK");
    EXPECT_FALSE(InstanceSDK::SaveIndicatorShown());
    EXPECT_NE(InstanceSDK::Pass.find('-'), std::string::npos);
    EXPECT_FALSE(log.Contains(kSeed));  // the seed is never logged

    // The clock moves one second per reading, so a DataTime exactly one second later means the
    // record took the first reading of the save.
    const std::int64_t before = ticks;
    SaveAndWait();
    const std::string main = ReadFile(MainFile());
    EXPECT_EQ(main, ReadFile(BackFile()));
    ASSERT_GE(main.size(), 2u);
    // The text is stored in two-byte units, low byte first, so the size is even and the first
    // character, being ASCII, has 0 as its second byte.
    EXPECT_EQ(main.size() % 2, 0u);
    EXPECT_NE(main[0], '\0');
    EXPECT_EQ(main[1], '\0');  // no byte-order mark: the first character's low byte comes first
    EXPECT_EQ(InstanceSDK::Progress.DataTime, before + LocalClock::TicksPerSecond);
}

TEST_F(InstanceSDKTest, WithoutAServiceFolderThePlayerIsSignedOutAndTheProgressStillLoads) {
    UseServices({});
    LogCapture log;
    StartFacade();
    EXPECT_FALSE(InstanceSDK::SDKIsAuthenticated());
    EXPECT_TRUE(log.Contains("SDK is Succes: False"));
    EXPECT_TRUE(log.Contains("ProcessAuthentication is Canceled"));
    EXPECT_EQ(InstanceSDK::PlayerName(), "local_player");
}

TEST_F(InstanceSDKTest, ASignInThatNeverAnswersGivesUpAfterAFewSeconds) {
    client = std::make_shared<Testing::RecordingClient>();
    client->answerSignIn = false;
    InstanceSDK::Init(client);
    // With no answer the facade has to time out by itself: it still waits after 200 frames of 0.02
    // s, and the limit must then fall within the next 100 frames.
    RunFrames(200, 0.02);  // 4 s
    EXPECT_FALSE(InstanceSDK::Initialized());
    EXPECT_FALSE(InstanceSDK::ProgressIsLoaded());
    LogCapture log;
    ASSERT_TRUE(RunUntil(&InstanceSDK::ProgressIsLoaded, 100));
    EXPECT_TRUE(log.Contains("Sign-in did not answer"));
    // The client would say yes now, but the game went on signed out and stays so.
    EXPECT_FALSE(InstanceSDK::SDKIsAuthenticated());
    // Earnings and saves after giving up stay local; in a signed-in game both would reach the
    // client.
    InstanceSDK::TryAddMoney(500);
    SaveAndWait();
    EXPECT_EQ(client->Count("increment"), 0);
    EXPECT_EQ(client->Count("write"), 0);
}

TEST_F(InstanceSDKTest, MoneyNeverGoesBelowZeroAndOnlyEarningsFeedTheAchievements) {
    StartRecorded();
    std::vector<std::int32_t> raised;
    InstanceSDK::OnChangeMoney.Add([&](std::int32_t money) { raised.push_back(money); });
    const std::int32_t start = InstanceSDK::Money;

    // Spending the whole sum is allowed, since start - start is 0; one more is refused below.
    ASSERT_TRUE(InstanceSDK::TryAddMoney(-start));
    EXPECT_EQ(InstanceSDK::Money, 0);
    // Kept to check that a refused change leaves the stored money as it was, not just the plain
    // sum.
    const std::string cipher = InstanceSDK::Progress.CryptoMoney;
    LogCapture log;
    EXPECT_FALSE(InstanceSDK::TryAddMoney(-1));
    EXPECT_EQ(InstanceSDK::Money, 0);
    EXPECT_EQ(InstanceSDK::Progress.CryptoMoney, cipher);
    // The lowest 32-bit value has no positive counterpart in that type, so code that negates the
    // amount to compare it would overflow here.
    EXPECT_FALSE(InstanceSDK::TryAddMoney(std::numeric_limits<std::int32_t>::min()));
    // The one entry comes from the spending; the two refused changes raised no event.
    EXPECT_EQ(raised, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(client->Count("increment"), 0);

    ASSERT_TRUE(InstanceSDK::TryAddMoney(250));
    EXPECT_TRUE(log.Contains("Money is changed: prev money:0, changed money:250, current money:250"));
    EXPECT_EQ(raised.back(), 250);
    // 250 makes 2.5 steps of 100, rounded to the even 2, and goes to each of the four money
    // achievements.
    EXPECT_EQ(client->Count("increment velmora.achievement.money_earned_"), 4);
    EXPECT_EQ(client->calls.back(), "increment velmora.achievement.money_earned_4 2");
    // The money is kept enciphered; the record is not saved by a money change.
    std::int32_t stored = 0;
    EXPECT_TRUE(Cryptography::Decrypt(InstanceSDK::Progress.CryptoMoney, InstanceSDK::Pass, stored));
    EXPECT_EQ(stored, 250);
    EXPECT_FALSE(std::filesystem::exists(MainFile()));
}

TEST_F(InstanceSDKTest, BuyingPaysAndRecordsBothOrNeither) {
    StartRecorded();
    WheelDescription wheel;
    wheel.SetName("Rim_Mesh");
    wheel.UnlockConfig = {UnlockType::Price, 1000};
    const auto kitsura = Car(1);
    const std::int32_t price = wheel.GetPriceForCar(kitsura.get());
    const std::int32_t start = InstanceSDK::Money;

    ASSERT_TRUE(InstanceSDK::TryBuyItem(wheel, kitsura.get(), false));
    EXPECT_EQ(InstanceSDK::Money, start - price);
    EXPECT_TRUE(InstanceSDK::ItemIsPurchased(wheel, kitsura->CarName));
    // The key joins car name and wheel ID, so a purchase for one car does not unlock the wheel for
    // another.
    EXPECT_FALSE(InstanceSDK::ItemIsPurchased(wheel, "Oxbrun"));
    EXPECT_TRUE(OtherExtentions::IsAvailable(wheel, kitsura->CarName));
    EXPECT_FALSE(OtherExtentions::IsAvailable(wheel, std::string("Oxbrun")));
    EXPECT_EQ(InstanceSDK::Progress.PurchasedItems->List.back(), kitsura->CarName + wheel.ID());

    // Buying again charges again and keeps the key once (callers check first).
    ASSERT_TRUE(InstanceSDK::TryBuyItem(wheel, kitsura.get(), false));
    EXPECT_EQ(InstanceSDK::Money, start - 2 * price);
    const auto& list = InstanceSDK::Progress.PurchasedItems->List;
    EXPECT_EQ(std::count(list.begin(), list.end(), kitsura->CarName + wheel.ID()), 1);

    // Too expensive: nothing changes.
    wheel.UnlockConfig.Price = 10'000'000;
    const auto items = InstanceSDK::Progress.CryptoPurchasedItems;
    EXPECT_FALSE(InstanceSDK::TryBuyItem(wheel, nullptr, false));
    EXPECT_EQ(InstanceSDK::Money, start - 2 * price);
    EXPECT_EQ(InstanceSDK::Progress.CryptoPurchasedItems, items);

    // The items cannot be recorded: the money is not taken either.
    DecalDescription decal;
    decal.SetName("Decal_Flame_1");
    decal.UnlockConfig = {UnlockType::Price, 100};
    // Both copies of the list are taken away: the plain one is reset and the cipher text cannot be
    // read, so there is no list to add the key to. The purchase must then fail with the money
    // unchanged.
    InstanceSDK::Progress.PurchasedItems.reset();
    InstanceSDK::Progress.CryptoPurchasedItems = "damaged";
    const auto money = InstanceSDK::Progress.CryptoMoney;
    EXPECT_FALSE(InstanceSDK::TryBuyItem(decal, kitsura.get(), true));
    EXPECT_EQ(InstanceSDK::Progress.CryptoMoney, money);
    EXPECT_EQ(InstanceSDK::Money, start - 2 * price);
    // TryBuyItem() changes the record in memory and leaves the writing to a later save.
    EXPECT_FALSE(std::filesystem::exists(MainFile()));
}

TEST_F(InstanceSDKTest, ProgressItemsAreAlwaysAvailableAndPricedOnesOnceBought) {
    StartRecorded();
    DecalDescription decal;
    decal.SetName("Decal_Lines_1");
    // The unlock type decides, not the price: 500 is set in both cases, yet just the item of type
    // Price has to be bought.
    decal.UnlockConfig = {UnlockType::Progress, 500};
    EXPECT_TRUE(OtherExtentions::IsAvailable(decal));
    decal.UnlockConfig = {UnlockType::Price, 500};
    EXPECT_FALSE(OtherExtentions::IsAvailable(decal));
    ASSERT_TRUE(decal.TryBuy(nullptr));  // saves, too
    // Bought with no car, the decal is not tied to one and is found under CarConfig::Empty.
    EXPECT_TRUE(OtherExtentions::IsAvailable(decal, CarConfig::Empty));
    ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
    EXPECT_TRUE(std::filesystem::exists(MainFile()));
}

TEST_F(InstanceSDKTest, TheIndicatorStaysUntilTheLastProgressFileIsWritten) {
    StartRecorded();
    InstanceSDK::SaveProgress();
    EXPECT_TRUE(InstanceSDK::SaveIndicatorShown());
    RunFrames(1);  // the first progress file is written; its completion follows
    // Gives the second save another content than the first and starts it while the first is still
    // under way, so that two saves overlap.
    InstanceSDK::TryAddMoney(1);
    InstanceSDK::SaveProgress();
    RunFrames(1);  // the first save completes while the second is being written
    // The first save's completion must not hide the indicator while the second progress file is
    // unfinished.
    EXPECT_TRUE(InstanceSDK::SaveIndicatorShown());
    RunFrames(1);
    // It goes as soon as the last progress file is on disk, before its back-up is.
    EXPECT_FALSE(InstanceSDK::SaveIndicatorShown());
    EXPECT_GT(SaveLoadProgressToFile::PendingSaves(), 0);
    ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
    EXPECT_EQ(ReadFile(MainFile()), ReadFile(BackFile()));
}

TEST_F(InstanceSDKTest, NothingIsSavedBeforeTheProgressIsLoaded) {
    // The facade is not started here, so this file stands for a save of an earlier run that an
    // unloaded record must not overwrite.
    ASSERT_TRUE(Engine::Files::WriteAtomic(MainFile(), "precious"));
    LogCapture log;
    InstanceSDK::SaveProgress();
    RunFrames(3);
    EXPECT_EQ(ReadFile(MainFile()), "precious");
    EXPECT_TRUE(log.Contains("The progress is not loaded: nothing is saved"));
}

TEST_F(InstanceSDKTest, GameEventsReachTheAchievements) {
    StartRecorded();
    // Drops the calls made during the start, since the whole list is compared below, in order.
    client->calls.clear();
    InstanceSDK::OnUpgradeCar(true);
    InstanceSDK::OnLoseWheel();
    InstanceSDK::OnLoseEngine();
    InstanceSDK::OnReloadScene();
    InstanceSDK::OnBuyCar();
    InstanceSDK::OpenAchivsWindow();
    InstanceSDK::OpenLeadersWindow();
    EXPECT_EQ(client->calls, (std::vector<std::string>{
                                 "unlock velmora.achievement.first_upgrade",
                                 "unlock velmora.achievement.full_upgrade",
                                 "unlock velmora.achievement.wheel_lost",
                                 "unlock velmora.achievement.engine_lost",
                                 "increment velmora.achievement.restarts 1",
                                 "unlock velmora.achievement.first_car_bought",
                                 "increment velmora.achievement.cars_bought 1",
                                 "show achievements",
                                 "show leaderboard velmora.leaderboard.distance",
                             }));
}

TEST_F(InstanceSDKTest, PausesAreLogged) {
    StartFacade();
    LogCapture log;
    // The facade must be running to hear the pause, so it is started first.
    Engine::Runtime::ApplicationPause(true);
    Engine::Runtime::ApplicationPause(false);
    EXPECT_TRUE(log.Contains("Pause changed: True"));
    EXPECT_TRUE(log.Contains("Pause changed: False"));
}

}  // namespace
}  // namespace Tarvik
