/*
 * Checks when a saved game from the cloud service is offered to the player, adopted, declined or
 * uploaded over. The service is a folder below the test's temporary folder, so the uploaded record
 * can be read straight from its JSON file. One test plays two installations over that folder,
 * while the others hand records directly to InstanceSDK. Progress lives in static state that must
 * be reset between installations, and saves and uploads land only after frames have run.
 */
#include "engine/platform/Log.h"
#include "engine/storage/CryptoPrimitives.h"
#include "engine/storage/Files.h"
#include "engine/storage/Text.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressCheck.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;

class CloudTest : public Testing::ProgressTest {
protected:
    // The saved game in the shared service folder, deciphered; none when there is none.
    std::optional<CheckedProgress> CloudCopy() const {
        // A missing file means that nothing was uploaded, which is reported as none rather than as
        // a failure.
        const auto text = Engine::Files::ReadAll(TempDir() / "service" / "SavedGames" / "ProgressFile.json");
        if (!text)
            return std::nullopt;
        // The marker is 8 characters long, so start lands on the first Base64 character. The next
        // quote ends the value, since Base64 has no quotes.
        const auto start = text->find("\"Data\":\"") + 8;
        const auto bytes = Engine::Crypto::Base64Decode(text->substr(start, text->find('"', start) - start));
        std::string why;
        return bytes ? ProgressCheck::Read(std::string(bytes->begin(), bytes->end()), kPass, "local_player",
                                           why)
                     : std::nullopt;
    }
    // Local files are UTF-16LE. Once turned into UTF-8 they go through the same check as the cloud
    // copy, so the two results can be compared member by member.
    static std::optional<CheckedProgress> LocalFile(const fs::path& path) {
        const auto text = Engine::Text::Utf16LeToUtf8(ReadFile(path));
        std::string why;
        return text ? ProgressCheck::Read(*text, kPass, "local_player", why) : std::nullopt;
    }
    // Another installation: its own data folder, the same service folder.
    void SwitchInstallation(const std::string& dataFolder) {
        // Writes are finished first, so no save of the old installation is still pending when the
        // state is reset and the data folder changes.
        SaveLoadProgressToFile::FinishWrites();
        InstanceSDK::Reset();
        Engine::Runtime::Reset();
        UseDataFolder(dataFolder);
        menus->boxes.clear();
    }
    // A record as the cloud would hold it: the local one with other values.
    static PlayerProgress CloudRecord(std::int64_t dataTime, float distance) {
        PlayerProgress record = InstanceSDK::Progress;
        record.DataTime = dataTime;
        // The statistics are copied before the distance is changed, so the object behind
        // GlobalStats keeps its value. The new distance reaches the record only in enciphered
        // form.
        GlobalProgressStats stats = *record.GlobalStats;
        stats.AllDistance = distance;
        Cryptography::TryEncrypt(stats, kPass, record.CryptoGlobalStats);
        return record;
    }
};

TEST_F(CloudTest, TwoInstallationsSharingAServiceFolderOfferTheCloudCopyAndAdoptIt) {
    // The first installation plays, saves and so uploads.
    UseDataFolder("first");
    StartFacade();
    // Moves the money away from StartMoney, so that the later checks can tell a fresh start from
    // an adopted record.
    ASSERT_TRUE(InstanceSDK::TryAddMoney(4321));
    SaveAndWait();
    RunFrames(5);
    const auto uploaded = CloudCopy();
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->Money, InstanceSDK::Money);
    // Kept in a local because switching installations resets the static Money.
    const std::int32_t firstMoney = InstanceSDK::Money;

    // A new installation starts afresh, and is offered the newer cloud copy.
    SwitchInstallation("second");
    InstanceSDK::Init();
    ASSERT_TRUE(RunUntil([&] { return menus->Questions() == 1; }));
    EXPECT_EQ(InstanceSDK::Money, B::GameSettings().StartMoney);
    ASSERT_EQ(menus->boxes.size(), 1u);
    EXPECT_EQ(menus->boxes[0].caption, LC::T("cloudsave"));
    EXPECT_EQ(menus->boxes[0].text, LC::T("clouddate"));
    EXPECT_TRUE(menus->boxes[0].opaque);
    // Until the player answers, its own saves stay local: the cloud copy is the only one of that progress.
    SaveAndWait();
    // As many frames as the first upload was given above, so an unchanged cloud copy here means
    // the upload was held back.
    RunFrames(5);
    EXPECT_EQ(CloudCopy()->Money, firstMoney);

    std::vector<std::int32_t> raised;
    // Added after the second installation has started, so the list holds just what the adoption
    // raises: one event with the final money.
    InstanceSDK::OnChangeMoney.Add([&](std::int32_t money) { raised.push_back(money); });
    const auto& group = B::GameSettings().AvailableTracks.at(0);
    group.MaxPoints();  // counted from the old records
    menus->Answer(true);
    EXPECT_EQ(InstanceSDK::Money, firstMoney);
    EXPECT_EQ(raised, (std::vector<std::int32_t>{firstMoney}));
    ASSERT_EQ(menus->selected.size(), 1u);
    EXPECT_EQ(menus->selected[0].CarName, "Strivane");
    ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
    RunFrames(5);
    // Both local files now hold the cloud record with a new time; it is uploaded again.
    for (const fs::path& path : {MainFile(), BackFile()}) {
        const auto local = LocalFile(path);
        ASSERT_TRUE(local) << path;
        EXPECT_EQ(local->Money, firstMoney);
        EXPECT_GT(local->Record.DataTime, uploaded->Record.DataTime);
        // Enciphering draws a new salt each time, so equal texts prove that these parts were
        // carried over as they stood and not enciphered again.
        EXPECT_EQ(local->Record.CryptoPurchasedItems, uploaded->Record.CryptoPurchasedItems);
        EXPECT_EQ(local->Record.CryptoGlobalStats, uploaded->Record.CryptoGlobalStats);
    }
    EXPECT_EQ(CloudCopy()->Record.DataTime, InstanceSDK::Progress.DataTime);
}

TEST_F(CloudTest, TheCloudCopyIsOfferedWhenNewerOrDrivenFurther) {
    StartFacade();
    SaveAndWait();
    const std::int64_t now = InstanceSDK::Progress.DataTime;
    struct Case {
        const char* name;
        std::int64_t dataTime;
        float distance;
        const char* offer;  // none: kept silently
    };
    // Time decides before distance: now + 1 is offered even at distance -1. With equal times the
    // distance decides, so 10 is offered as "clouddist" and 0 is not offered.
    for (const Case& c :
         {Case{"newer, shorter", now + 1, -1, "clouddate"}, Case{"same time, longer", now, 10, "clouddist"},
          Case{"older, shorter", now - 1, 0, nullptr}, Case{"same time and distance", now, 0, nullptr}}) {
        SCOPED_TRACE(c.name);
        menus->boxes.clear();
        // Goes straight to the comparison, without the service or the deciphering of the outer
        // text.
        InstanceSDK::CompareProgressFileFromCloud(CloudRecord(c.dataTime, c.distance));
        if (c.offer) {
            ASSERT_EQ(menus->boxes.size(), 1u);
            EXPECT_EQ(menus->boxes[0].text, LC::T(c.offer));
            // While the question is open the upload is blocked, or a save could replace the very
            // copy the player is asked about.
            EXPECT_FALSE(InstanceSDK::CloudUploadAllowed());
            menus->Answer(false);
        } else {
            EXPECT_TRUE(menus->boxes.empty());
        }
        // Kept or answered "no": the next save replaces the cloud copy.
        EXPECT_TRUE(InstanceSDK::CloudUploadAllowed());
    }
    // Declining changes nothing locally: the record keeps the time it had before the cases ran.
    EXPECT_EQ(InstanceSDK::Progress.DataTime, now);
}

TEST_F(CloudTest, ACloudCopyThatWouldBeRejectedLocallyIsNeverOfferedNorSavedOver) {
    StartFacade();
    SaveAndWait();
    struct Case {
        const char* name;
        std::function<std::string()> cloud;
    };
    const Case cases[] = {
        {"another player",
         [] {
             // The greatest possible time makes this record newer than the local one, so a missing
             // offer can't be explained by its age.
             PlayerProgress record = CloudRecord(std::numeric_limits<std::int64_t>::max(), 0);
             record.PlayerID = "someone_else";
             std::string text;
             Cryptography::TryEncrypt(record, kPass, text);
             return text;
         }},
        {"inner part damaged",
         [] {
             PlayerProgress record = CloudRecord(std::numeric_limits<std::int64_t>::max(), 0);
             // The outer text still deciphers with the right pass phrase, so the refusal depends
             // on looking into the inner parts as well.
             record.CryptoPurchasedItems = "damaged";
             std::string text;
             Cryptography::TryEncrypt(record, kPass, text);
             return text;
         }},
        {"not deciphered", [] { return std::string("bm90IGEgcmVjb3Jk"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menus->boxes.clear();
        InstanceSDK::OnLoadProgressFromCloud(c.cloud());
        EXPECT_TRUE(menus->boxes.empty());
        // Unlike a copy that is merely older, a rejected one keeps the upload blocked, so the next
        // save does not replace it.
        EXPECT_FALSE(InstanceSDK::CloudUploadAllowed());
    }
}

}  // namespace
}  // namespace Tarvik
