#include "engine/storage/Json.h"
#include "game/Balance/PartDescriptions.h"
#include "game/progress/InstanceSDK.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class InstanceSDKTest : public Testing::BalanceTest {};

TEST_F(InstanceSDKTest, PurchasesNeedLoadedProgressAndAreKeptOnce) {
    Engine::LogCapture log;
    EXPECT_FALSE(InstanceSDK::ProgressIsLoaded());
    EXPECT_FALSE(InstanceSDK::TryAddPurchasedItem("early"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Progress is not loaded"), 1);

    StartFreshProgress();
    EXPECT_TRUE(InstanceSDK::ProgressIsLoaded());
    EXPECT_TRUE(InstanceSDK::TryAddPurchasedItem("a"));
    EXPECT_TRUE(InstanceSDK::TryAddPurchasedItem("b"));
    EXPECT_TRUE(InstanceSDK::TryAddPurchasedItem("a"));
    EXPECT_EQ(InstanceSDK::Progress.PurchasedItems->List, (std::vector<std::string>{"a", "b"}));
}

TEST_F(InstanceSDKTest, ItemsUniquePerCarAreKeyedWithTheCarsName) {
    StartFreshProgress();
    WheelDescription wheel;
    wheel.SetName("Rim_Mesh");
    DecalDescription decal;
    decal.SetName("Decal_Flame_1");
    EXPECT_TRUE(InstanceSDK::TryAddPurchasedItem(wheel, "Kitsura"));
    EXPECT_TRUE(InstanceSDK::TryAddPurchasedItem("" + decal.ID()));
    EXPECT_TRUE(InstanceSDK::ItemIsPurchased(wheel, "Kitsura"));
    EXPECT_FALSE(InstanceSDK::ItemIsPurchased(wheel, "Oxbrun"));
    EXPECT_TRUE(InstanceSDK::ItemIsPurchased(decal, "Oxbrun"));  // decals are bought once for every car
    EXPECT_EQ(InstanceSDK::Progress.PurchasedItems->List.front(), "Kitsura" + wheel.ID());
}

TEST_F(InstanceSDKTest, TrackRecordsAreFoundByTheirKey) {
    TrackStatsSav record;
    EXPECT_FALSE(InstanceSDK::GetTrackRecord("1_x", record));  // no progress yet

    StartFreshProgress();
    TrackStatsSav stored;
    stored.TrackID = "1_x";
    stored.Places = {255, 2, 255, 255, 255};
    stored.Place = 2;
    stored.Time = 80;
    InstanceSDK::Progress.TracksRecordList->TracksRecords.push_back(stored);
    ASSERT_TRUE(InstanceSDK::GetTrackRecord("1_x", record));
    EXPECT_EQ(record.Place, 2);
    EXPECT_EQ(record.Places, stored.Places);
    EXPECT_FALSE(InstanceSDK::GetTrackRecord("2_x", record));
    EXPECT_EQ(record.TrackID, "");
    EXPECT_TRUE(record.Places.empty());
}

TEST_F(InstanceSDKTest, ARecordOfAnotherPlayerIsNotValid) {
    EXPECT_FALSE(PlayerProgress().IsValid());
    EXPECT_FALSE(PlayerProgress("someone else").IsValid());
    const PlayerProgress fresh(InstanceSDK::ID());
    EXPECT_TRUE(fresh.IsValid());
    EXPECT_EQ(fresh.LastNewGroupIndex, -1);
    EXPECT_EQ(fresh.DataTime, 0);
}

TEST_F(InstanceSDKTest, TheStoredFormLeavesThePlainTwinsOut) {
    PlayerProgress progress(InstanceSDK::ID());
    progress.PurchasedItems->List.push_back("secret");
    progress.CryptoMoney = "m";
    const std::string text = Engine::Json::Write(progress);
    EXPECT_EQ(text,
              "{\"PlayerID\":\"" + InstanceSDK::ID() +
                  "\",\"CryptoMoney\":\"m\",\"CryptoPurchasedItems\":\"\",\"CryptoTracksRecords\":\"\","
                  "\"CryptoGlobalStats\":\"\",\"LastNewGroupIndex\":-1,\"LastNewGroupNotification\":false,"
                  "\"DataTime\":0}");
    TrackStatsSav record{"0_id", {255, 255, 3, 255, 255}, 3, 61.5f, 0};
    EXPECT_EQ(Engine::Json::Write(record),
              R"({"TrackID":"0_id","Places":[255,255,3,255,255],"Place":3,"Time":61.5,"Score":0})");
}

}  // namespace
}  // namespace Tarvik
