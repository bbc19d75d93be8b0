/*
 * Checks how the balance settings come into memory: by the first read of a sub-asset, by an
 * explicit TryLoad, or by the LoadSettings routine run over frames. All three lead to one shared
 * state in B, which is either loaded or absent. A failed load leaves it absent; TryLoad hands back
 * one line of text, while readers log an error and get default values. Tests that need faulty or
 * small content write their own files at the addresses the shipped settings use.
 */
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/LayerSettings.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

class SettingsLoadTest : public Testing::BalanceTest {
protected:
    // A minimal root with every sub-asset, written below the test's own content folder.
    void PutMinimalSettings(const std::string& gameSettings = R"({"type":"GameSettings","StartMoney":900})") {
        // The switch to the test's own content comes first, so that the files are put there.
        UseOwnContent();
        const std::string folder = "Assets/Velmora_Assets/Balance/Settings/";
        std::string root = R"({"type":"Settings")";
        // Each sub-asset is a file holding nothing but its type, and the root gets one key
        // pointing to it. Values that are not written keep their defaults.
        for (const char* sub :
             {"GameSettings", "LayerSettings", "ResourcesSettings", "VisualSettings", "SDKSettings",
              "CarTuningSettings", "InputSettings", "MusicSettings", "AISettings"}) {
            root += std::string(",\"") + sub + "\":\"" + folder + sub + ".asset\"";
            Put(folder + sub + ".asset", std::string(R"({"type":")") + sub + "\"}");
        }
        Put(folder + "Settings.asset", root + "}");
        // Replaces the bare file the loop wrote for GameSettings with the caller's text, which is
        // how a test plants a fault in an otherwise complete set.
        Put(folder + "GameSettings.asset", gameSettings);
    }
};

TEST_F(SettingsLoadTest, ReadingASubAssetFirstLoadsTheRoot) {
    // Shows that nothing was loaded beforehand, so the load seen two lines further on is the work
    // of the read between them.
    EXPECT_FALSE(B::SettingsIsLoaded());
    EXPECT_GT(B::GameSettings().AvailableCars.size(), 0u);
    EXPECT_TRUE(B::SettingsIsLoaded());
    EXPECT_EQ(B::CarTuningSettings().TechnicalLevelsForOneCar, 5);
    EXPECT_EQ(B::CarTuningSettings().TechTagList().size(), 11u);
    EXPECT_EQ(B::CarTuningSettings().TechTagList().back(), TechTag::driveType);
    std::string error;
    EXPECT_TRUE(B::TryLoad(error));  // already loaded
}

TEST_F(SettingsLoadTest, AFaultyRootIsReportedWithFileAndKey) {
    // The write step is stored as a function because it must run after the reset in the loop;
    // writing all cases up front would leave only the last one on disk.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::vector<std::string> expected;  // parts of the one error line
    };
    const std::string folder = "Assets/Velmora_Assets/Balance/Settings/";
    const std::vector<Case> cases = {
        {"no root file", [&] { UseOwnContent(); }, {folder + "Settings.asset"}},
        {"a misspelt key",
         [&] { PutMinimalSettings(R"({"type":"GameSettings","StartMony":900})"); },
         {folder + "GameSettings.asset", "StartMony"}},
        {"a wrong kind of value",
         [&] { PutMinimalSettings(R"({"type":"GameSettings","StartMoney":"lots"})"); },
         {folder + "GameSettings.asset", "StartMoney"}},
        {"a missing sub-asset",
         [&] {
             // Writes the complete set and then overwrites the root with one that names no
             // sub-assets, so the files exist but nothing points to them.
             PutMinimalSettings();
             Put(folder + "Settings.asset", R"({"type":"Settings"})");
         },
         {folder + "Settings.asset", "GameSettings", "missing"}},
        {"a missing car",
         [&] { PutMinimalSettings(R"({"type":"GameSettings","AvailableCars":["Cars/None/None.asset"]})"); },
         {"Cars/None/None.asset"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same addresses. Without dropping both the loaded settings and the
        // cached assets, a case could be answered from what an earlier one had read.
        B::Reset();
        Engine::Assets::ClearCache();
        c.write();
        std::string error;
        EXPECT_FALSE(B::TryLoad(error));
        EXPECT_FALSE(B::SettingsIsLoaded());
        // The message has to fit one log line, whatever went wrong.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        for (const std::string& part : c.expected) {
            EXPECT_NE(error.find(part), std::string::npos) << error;
        }
    }
}

TEST_F(SettingsLoadTest, ReadersOfAMissingRootGetDefaultsAndAnError) {
    UseOwnContent();
    Engine::LogCapture log;
    EXPECT_EQ(B::GameSettings().StartMoney, 7500);
    EXPECT_EQ(B::GameSettings().PartPrices.at(TechTag::engine), 45400);
    EXPECT_EQ(B::CarTuningSettings().TechnicalLevelsForOneCar, 5);
    // Three reads give three errors: a failed load is not remembered as done, and each reader
    // reports it.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Balance settings not loaded"), 3);
    EXPECT_FALSE(B::SettingsIsLoaded());
}

// A track's walls and props (the obstacle layer 14) and other cars end a drift on a hard hit; the road
// (layer 13) never does.
TEST_F(SettingsLoadTest, ShippedDriftsAreLostOnWallsAndCarsNotOnTheRoad) {
    const auto& drift = B::GameSettings().DriftSettings;
    ASSERT_TRUE(drift);
    // The mask has one bit for each layer: it is shifted down by the layer number and its lowest
    // bit is read. Shifting binds tighter than the & here, so no further brackets are needed.
    const auto in = [&drift](int layer) { return (drift->LoseDriftMask >> layer & 1) != 0; };
    EXPECT_TRUE(in(14));
    EXPECT_TRUE(in(B::LayerSettings().CarLayer));
    EXPECT_FALSE(in(13));
}

TEST_F(SettingsLoadTest, OwnContentLoadsAtTheSameAddress) {
    PutMinimalSettings();
    std::string error;
    ASSERT_TRUE(B::TryLoad(error)) << error;
    // 900 stands in the file, while the two values checked next do not and come from the defaults.
    // A file may thus give only what differs.
    EXPECT_EQ(B::GameSettings().StartMoney, 900);
    EXPECT_EQ(B::GameSettings().ResetCarTimeInterval, 5);
    EXPECT_EQ(B::MusicSettings().MusicPath, "event:/Music");
}

}  // namespace
}  // namespace Tarvik

namespace Tarvik {
namespace {

class LoadSettingsRoutineTest : public Testing::BalanceTest {
protected:
    // Runs the routine on the process host until it ends.
    static void Run(Engine::Routine routine) {
        const Engine::RoutineHandle handle = Engine::StartRoutine(nullptr, std::move(routine));
        // The limit of 20 frames turns a routine that never ends into a failed check instead of a
        // hanging test.
        for (int i = 0; i < 20 && handle.IsRunning(); ++i) {
            RunFrames(1);
        }
        EXPECT_FALSE(handle.IsRunning());
    }
};

TEST_F(LoadSettingsRoutineTest, LoadsOnceAndWarnsWhenAskedAgain) {
    Run(B::LoadSettings());
    EXPECT_TRUE(B::SettingsIsLoaded());
    EXPECT_GT(B::GameSettings().AvailableCars.size(), 0u);
    // The capture starts after the first run, so the warning counted can only come from the
    // second. Asking again is allowed and leaves the loaded settings in place.
    Engine::LogCapture log;
    Run(B::LoadSettings());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Settings already load"), 1);
}

TEST_F(LoadSettingsRoutineTest, AFailedLoadLeavesTheSettingsAbsent) {
    UseOwnContent();
    Engine::LogCapture log;
    Run(B::LoadSettings());
    // The routine ends normally even when loading fails, so a caller has to ask SettingsIsLoaded()
    // to learn the outcome.
    EXPECT_FALSE(B::SettingsIsLoaded());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Balance settings not loaded"), 1);
}

}  // namespace
}  // namespace Tarvik
