/*
 * Follows the progress from InstanceSDK through SaveLoadProgressToFile to the main file and its
 * back-up, and back again on a restart. Most tests first make a good save, then damage, remove or
 * block a file, restart, and compare the money, the boxes shown, the log and the files on disk.
 * Writes complete while frames run, so the tests wait for PendingSaves to reach zero before they
 * read a file just saved. Tests that loop over cases finish the writes, reset the static state and
 * delete the folder after each one.
 */
#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Text.h"
#include "game/progress/Cryptography.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressCheck.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;

class SaveFilesTest : public Testing::ProgressTest {
protected:
    // A first run that leaves both files holding the start money plus `extra`.
    void SaveWithExtraMoney(std::int32_t extra) {
        StartFacade();
        ASSERT_TRUE(InstanceSDK::TryAddMoney(extra));
        SaveAndWait();
        // Taken once, right after the save. Tests that add money later still compare with this
        // value, which is how they tell an old file from a new one.
        expectedMoney = InstanceSDK::Money;
    }
    // The money in a progress file, or -1 when it does not read.
    static std::int32_t MoneyIn(const fs::path& path) {
        // The files hold UTF-16LE, while the cipher and the check work on UTF-8. A failed
        // conversion skips the check and ends in the same -1 as a refused record.
        const auto text = Engine::Text::Utf16LeToUtf8(ReadFile(path));
        std::string why;
        const auto checked = text ? ProgressCheck::Read(*text, kPass, "local_player", why) : std::nullopt;
        return checked ? checked->Money : -1;
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        ASSERT_TRUE(Engine::Files::WriteAtomic(path, bytes));
    }
    std::int32_t expectedMoney = 0;
};

// Ways a progress file goes bad; each must leave its bytes on disk and give way to the back-up.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& good)> bytes;  // empty: the path becomes a folder
};

// Undoes the file encoding and the cipher, so that a test can change one field and leave the rest
// valid. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
PlayerProgress GoodRecord(const std::string& good) {
    PlayerProgress record;
    EXPECT_TRUE(Cryptography::Decrypt(*Engine::Text::Utf16LeToUtf8(good),
                                      "809da384-68c4-0cd9-895c-088e12552891", record));
    return record;
}

// The reverse of GoodRecord. The record comes by value, so the caller's copy stays as it was; a
// different pass gives a file that is well formed but does not open with the usual one.
std::string Enciphered(PlayerProgress record,
                       std::string_view pass = "809da384-68c4-0cd9-895c-088e12552891") {
    std::string text;
    Cryptography::TryEncrypt(record, pass, text);
    return Engine::Text::Utf8ToUtf16Le(text);
}

// The cases reach different depths of the loading. Cutting one byte leaves half a UTF-16 unit,
// cutting two leaves whole units but a shortened cipher text, and the later ones encrypt properly
// and are wrong only in the pass or in what they contain.
const Damage kDamages[] = {
    {"last byte cut", [](const std::string& good) { return good.substr(0, good.size() - 1); }},
    {"last character cut", [](const std::string& good) { return good.substr(0, good.size() - 2); }},
    {"another player",
     [](const std::string& good) {
         PlayerProgress record = GoodRecord(good);
         // The pass is the right one, so the record still deciphers; the player id is all that
         // tells it from a good file.
         record.PlayerID = "someone_else";
         return Enciphered(record);
     }},
    {"another pass phrase",
     [](const std::string& good) { return Enciphered(GoodRecord(good), "other pass"); }},
    {"money unreadable",
     [](const std::string& good) {
         PlayerProgress record = GoodRecord(good);
         record.CryptoMoney = "bm90IG1vbmV5";
         return Enciphered(record);
     }},
    {"four places",
     [](const std::string& good) {
         PlayerProgress record = GoodRecord(good);
         SerializeTrackStatsSavList tracks;
         tracks.TracksRecords.push_back({"0_track", 1, 10.0f, 0.0f, 0});
         // Takes one place off the track's list, which leaves four. The list is encrypted with the
         // right pass, so the fault lies in its length and not in the cipher.
         tracks.TracksRecords.back().Places.pop_back();
         Cryptography::TryEncrypt(tracks, "809da384-68c4-0cd9-895c-088e12552891", record.CryptoTracksRecords);
         return Enciphered(record);
     }},
    {"unreadable", nullptr},
};

TEST_F(SaveFilesTest, ARejectedProgressFileIsKeptAsideAndTheBackUpRestored) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        SaveWithExtraMoney(100);
        const std::string good = ReadFile(MainFile());
        // The file has to go first: create_directories cannot make a folder where a regular file
        // stands.
        fs::remove(MainFile());
        std::string bad;
        if (damage.bytes) {
            bad = damage.bytes(good);
            Write(MainFile(), bad);
        } else {
            fs::create_directories(MainFile());
        }
        // Drops the boxes from the set-up, so the comparison below sees those of the restart
        // alone.
        menus->boxes.clear();
        LogCapture log;
        Restart();
        EXPECT_EQ(InstanceSDK::Money, expectedMoney);
        EXPECT_EQ(Boxes(), (std::vector<std::string>{BoxOf("scur")}));
        const fs::path aside = MainFile().string() + ".rejected-1";
        ASSERT_TRUE(fs::exists(aside));
        if (damage.bytes) {
            EXPECT_EQ(ReadFile(aside), bad);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning, MainFile().string()), 1);
        // The restored progress is written back to the main file after loading, so the two files
        // can be compared only once that save is done.
        ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
        EXPECT_EQ(ReadFile(MainFile()), ReadFile(BackFile()));
        // Clean slate for the next case.
        Tarvik::SaveLoadProgressToFile::FinishWrites();
        // Comes after FinishWrites, so that no write still under way can land in the folder while
        // it is being deleted.
        InstanceSDK::Reset();
        Engine::Runtime::Reset();
        fs::remove_all(SaveLoadProgressToFile::FolderPath());
    }
}

TEST_F(SaveFilesTest, StatisticsKeptBeforeTheDistancesPerCarStartAfreshAndTheRestLoads) {
    SaveWithExtraMoney(100);
    PlayerProgress record = GoodRecord(ReadFile(MainFile()));
    GlobalProgressStats older = GlobalProgressStats::GetEmptyProgressStats();
    older.DistancesForCars.reset();
    // A marker: it reads 0 after the restart, which shows that the whole statistics were replaced
    // and not just the missing distances filled in.
    older.EndRaces = 7;
    ASSERT_TRUE(Cryptography::TryEncrypt(older, kPass, record.CryptoGlobalStats));
    Write(MainFile(), Enciphered(record));
    // Both files get the same old record, so the back-up cannot supply newer statistics and hide
    // the result.
    Write(BackFile(), Enciphered(record));
    menus->boxes.clear();
    Restart();
    EXPECT_EQ(InstanceSDK::Money, expectedMoney);
    EXPECT_TRUE(menus->boxes.empty());
    EXPECT_EQ(RejectedFiles(), 0);
    ASSERT_TRUE(InstanceSDK::Progress.GlobalStats && InstanceSDK::Progress.GlobalStats->DistancesForCars);
    EXPECT_EQ(InstanceSDK::Progress.GlobalStats->EndRaces, 0);
}

TEST_F(SaveFilesTest, AFreshRecordReplacingAnExistingSaveIsToldAndNothingIsDeleted) {
    UseServices({});  // no cloud copy to offer in its place
    struct Case {
        const char* name;
        bool main;  // the progress file is there, damaged
        bool back;  // the back-up is there, damaged
        // Equals the number of damaged files present: a missing file is not counted as rejected.
        int rejected;
    };
    for (const Case& c : {Case{"both damaged", true, true, 2}, Case{"no back-up", true, false, 1},
                          Case{"only a damaged back-up", false, true, 1}}) {
        SCOPED_TRACE(c.name);
        SaveWithExtraMoney(100);
        fs::remove(MainFile());
        fs::remove(BackFile());
        if (c.main)
            Write(MainFile(), "damaged main");
        if (c.back)
            Write(BackFile(), "damaged back");
        menus->boxes.clear();
        LogCapture log;
        Restart();
        // The lost save held 100 more than the start money, so this value can only come from a
        // fresh record.
        EXPECT_EQ(InstanceSDK::Money, B::GameSettings().StartMoney);
        EXPECT_EQ(Boxes(), (std::vector<std::string>{BoxOf("sbcur")}));
        EXPECT_EQ(RejectedFiles(), c.rejected);
        EXPECT_TRUE(log.Contains("Progress has no been loaded!"));
        // The fresh record saves normally.
        SaveAndWait();
        EXPECT_EQ(MoneyIn(MainFile()), B::GameSettings().StartMoney);
        SaveLoadProgressToFile::FinishWrites();
        InstanceSDK::Reset();
        Engine::Runtime::Reset();
        fs::remove_all(SaveLoadProgressToFile::FolderPath());
    }
}

TEST_F(SaveFilesTest, AGoodBackUpIsUsedWhenTheProgressFileIsMissing) {
    SaveWithExtraMoney(300);
    const std::string back = ReadFile(BackFile());
    fs::remove(MainFile());
    menus->boxes.clear();
    Restart();
    EXPECT_EQ(InstanceSDK::Money, expectedMoney);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{BoxOf("scur")}));
    ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
    EXPECT_EQ(ReadFile(MainFile()), back);
    EXPECT_EQ(RejectedFiles(), 0);
}

TEST_F(SaveFilesTest, AFileThatCannotBeSetAsideIsNeverSavedOver) {
    SaveWithExtraMoney(100);
    Write(MainFile(), "damaged main");
    // Every name it could be renamed to is taken.
    for (int n = 1; n < 10000; ++n)
        std::ofstream(MainFile().string() + ".rejected-" + std::to_string(n));
    LogCapture log;
    Restart();
    EXPECT_EQ(InstanceSDK::Money, expectedMoney);  // from the back-up
    EXPECT_TRUE(log.Contains("it cannot be renamed, so nothing will be saved over it"));
    InstanceSDK::TryAddMoney(5);
    SaveAndWait();
    EXPECT_EQ(ReadFile(MainFile()), "damaged main");
    // expectedMoney leaves out the 5 just added, so the refused save has not touched the back-up
    // either.
    EXPECT_EQ(MoneyIn(BackFile()), expectedMoney);
    EXPECT_TRUE(log.Contains("Progress has no been saved!"));
}

TEST_F(SaveFilesTest, SavesInQuickSuccessionLandInOrderAndEachCompletes) {
    StartFacade();
    LogCapture log;
    const std::int32_t start = InstanceSDK::Money;
    // Some in one frame, some in the frames after, while earlier ones are still being written.
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(InstanceSDK::TryAddMoney(1));
        InstanceSDK::SaveProgress();
        // Saves 1 to 3 are queued within one frame; 4 to 6 are each followed by a frame, so new
        // requests meet writes in progress.
        if (i > 3)
            RunFrames(1);
    }
    ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
    EXPECT_EQ(MoneyIn(MainFile()), start + 6);
    EXPECT_EQ(MoneyIn(BackFile()), start + 6);
    // Six messages for six requests: saves are not merged, even though the last one alone decides
    // what the files hold.
    EXPECT_EQ(log.Count(LogLevel::Info, "Progress has been saved!"), 6);
    EXPECT_FALSE(InstanceSDK::SaveIndicatorShown());
}

TEST_F(SaveFilesTest, AFullDiskIsAFailedSaveThatLeavesTheOldFiles) {
    SaveWithExtraMoney(100);
    const std::string before = ReadFile(MainFile());
    ASSERT_TRUE(InstanceSDK::TryAddMoney(5));
    // Writes beyond a few bytes fail as they do on a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write returns an error that the save code can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = old;
    // Lowers the soft limit alone. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    tight.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    LogCapture log;
    InstanceSDK::SaveProgress();
    const bool finished = RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; });
    // Limit and handler are put back before the first assertion that could leave the test, or
    // later tests would inherit them.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(log.Contains("Progress has no been saved!"));
    EXPECT_FALSE(log.Contains("Progress has been saved!"));
    EXPECT_FALSE(InstanceSDK::SaveIndicatorShown());
    EXPECT_EQ(ReadFile(MainFile()), before);
    EXPECT_EQ(MoneyIn(BackFile()), expectedMoney);
}

TEST_F(SaveFilesTest, ASavedFileIsExactlyTheNewTextWhateverWasThereBefore) {
    StartFacade();
    Write(MainFile(), std::string(10000, 'x'));
    std::string written;
    // The callback fills a local by reference, so the test must not return before the save has
    // finished.
    SaveLoadProgressToFile::Save(InstanceSDK::Progress, [&](const std::string& text) { written = text; });
    ASSERT_TRUE(RunUntil([] { return SaveLoadProgressToFile::PendingSaves() == 0; }));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(ReadFile(MainFile()), Engine::Text::Utf8ToUtf16Le(written));
    // Two bytes for each byte of UTF-8 holds because the text is plain ASCII, and it leaves no
    // room for a byte order mark or a remainder of the old content.
    EXPECT_EQ(ReadFile(MainFile()).size(), 2 * written.size());
}

}  // namespace
}  // namespace Tarvik
