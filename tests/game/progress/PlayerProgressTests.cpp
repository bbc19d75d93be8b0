/*
 * Checks how a PlayerProgress is stored as JSON and what it holds when read back. Purchases, track
 * records and statistics exist twice, as cipher text, which is written, and as plain twins, which
 * are not. The tests decipher the stored fields with the fixture's pass phrase and compare exact
 * text, so a changed member name or order in the stored form fails here.
 */
#include "engine/storage/Json.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/PlayerProgress.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class PlayerProgressTest : public Testing::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // Set after the base SetUp(), which resets the facade, and before a test builds a record:
        // the constructor enciphers its start values with this phrase.
        InstanceSDK::Pass = kPass;
    }
};

TEST_F(PlayerProgressTest, AFreshRecordHoldsTheStartMoneyAndEmptyPartsInTheStoredOrder) {
    const PlayerProgress fresh(InstanceSDK::ID());
    PlayerProgress copy = fresh;
    const std::string json = Engine::Json::Write(copy);
    std::vector<std::size_t> positions;
    for (const char* member :
         {"PlayerID", "CryptoMoney", "CryptoPurchasedItems", "CryptoTracksRecords", "CryptoGlobalStats",
          "LastNewGroupIndex", "LastNewGroupNotification", "DataTime"})
        positions.push_back(json.find(std::string("\"") + member + "\""));
    // A missing member gives npos, the largest position: in the middle it breaks the order, and at
    // the end the check for npos catches it. Position 1 puts PlayerID right after the opening
    // brace.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end())) << json;
    EXPECT_EQ(positions.front(), 1u);
    EXPECT_NE(positions.back(), std::string::npos);
    EXPECT_NE(json.find("\"LastNewGroupIndex\":-1,\"LastNewGroupNotification\":false,\"DataTime\":0}"),
              std::string::npos);

    PlayerProgress read;
    ASSERT_TRUE(Engine::Json::Read(json, read));
    std::int32_t money = 0;
    EXPECT_TRUE(Cryptography::Decrypt(read.CryptoMoney, kPass, money));
    EXPECT_EQ(money, B::GameSettings().StartMoney);
    EXPECT_EQ(read.CryptoMoney.size(), 128u);
    EXPECT_EQ(Cryptography::Decrypt(read.CryptoPurchasedItems, kPass), R"({"List":[]})");
    EXPECT_EQ(Cryptography::Decrypt(read.CryptoTracksRecords, kPass), R"({"TracksRecords":[]})");
    EXPECT_EQ(Cryptography::Decrypt(read.CryptoGlobalStats, kPass),
              R"({"AllTime":0,"AllDistance":0,"DriftScores":0,"EndRaces":0,)"
              R"("DistancesForTags":{"KeysList":[],"ValuesList":[]},)"
              R"("DistancesForCars":{"KeysList":[],"ValuesList":[]},)"
              R"("EndRacesForCars":{"KeysList":[],"ValuesList":[]},)"
              R"("FirstPlacesForDifficulties":[0,0,0,0,0],"SecondPlacesForDifficulties":[0,0,0,0,0],)"
              R"("ThirdPlacesForDifficulties":[0,0,0,0,0],"LastPlacesCount":0,"EndGamesWithoutContacts":0})");
    // Read back, a record has no plain twins until the facade deciphers them.
    EXPECT_FALSE(read.PurchasedItems.has_value());
    EXPECT_FALSE(read.TracksRecordList.has_value());
    EXPECT_FALSE(read.GlobalStats.has_value());
}

TEST_F(PlayerProgressTest, ThePlainTwinsNeverReachTheStoredForm) {
    PlayerProgress progress(InstanceSDK::ID());
    progress.PurchasedItems->List.push_back("secret item");
    progress.TracksRecordList->TracksRecords.emplace_back("0_secret", 1, 50.0f, 0.0f, 0);
    // The capital S is why both spellings are searched for below.
    progress.GlobalStats->DistancesForCars->Set("SecretCar", 10.0f);
    const std::string json = Engine::Json::Write(progress);
    EXPECT_EQ(json.find("secret"), std::string::npos);
    EXPECT_EQ(json.find("Secret"), std::string::npos);
}

TEST_F(PlayerProgressTest, ARecordIsValidOnlyForThePlayerIdExactly) {
    EXPECT_FALSE(PlayerProgress().IsValid());
    EXPECT_FALSE(PlayerProgress("someone else").IsValid());
    // Same letters in capitals: the comparison heeds case.
    EXPECT_FALSE(PlayerProgress("LOCAL_PLAYER").IsValid());
    EXPECT_TRUE(PlayerProgress(InstanceSDK::ID()).IsValid());
}

TEST_F(PlayerProgressTest, AFirstTrackRecordHoldsThePlaceAtItsDifficultyOnly) {
    const TrackStatsSav record("1_track", 3, 61.5f, 0.0f, 2);
    // The place goes to the slot of its difficulty, counted from 0: place 3 at difficulty 2 fills
    // the third entry. The others hold 255, which marks no finish there and is larger than a real
    // place, so it loses to one.
    EXPECT_EQ(record.Places, (std::vector<std::int32_t>{255, 255, 3, 255, 255}));
    TrackStatsSav copy = record;
    EXPECT_EQ(Engine::Json::Write(copy),
              R"({"TrackID":"1_track","Places":[255,255,3,255,255],"Place":3,"Time":61.5,"Score":0})");
}

}  // namespace
}  // namespace Tarvik
