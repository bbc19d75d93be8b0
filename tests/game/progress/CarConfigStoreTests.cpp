/*
 * Tests how car configurations travel between CarConfigsProgress, which holds them in memory, and
 * SaveLoadProgressToFile, which keeps them as UTF-16LE JSON in files such as Config_Kitsura_.car.
 * Load and Save answer through callbacks, so the fixture's helpers wait for the answer and hand
 * the tests a plain result. Put writes files without going through the store, which lets a test
 * use names and contents the store would not produce.
 */
#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/Text.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;
using Engine::LogCapture;
using Engine::LogLevel;

class CarConfigStoreTest : public Testing::ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        // InstanceSDK is static, so pass and progress are set anew for each test; purchases made
        // in one must not carry into the next.
        InstanceSDK::Pass = kPass;
        InstanceSDK::Progress = PlayerProgress(InstanceSDK::ID());
    }
    // A stored configuration of a shipped car with one value of the player's own.
    static CarConfig Config(const std::string& carName, int body = 1) {
        // The 0.25 set below is the mark by which tests recognise a stored record, as opposed to
        // one made on the spot with default values.
        CarConfig config(B::GameSettings().GetDescription(carName), body, 1, 1, 1, 0);
        config.SetGripD(0.25f);
        return config;
    }
    static std::string FileText(CarConfig config) {
        return Engine::Text::Utf8ToUtf16Le(Engine::Json::Write(config));
    }
    static void Put(const std::string& fileName, const std::string& bytes) {
        // On failure ASSERT leaves Put, not the calling test, which carries on without the file.
        ASSERT_TRUE(
            Engine::Files::WriteAtomic(SaveLoadProgressToFile::ConfigsFolderPath() / fileName, bytes));
    }
    static std::vector<CarConfig> Load() {
        std::vector<CarConfig> loaded;
        bool done = false;
        // The callback writes to locals of this function, so the wait below has to see it run
        // before they go. Without an answer in time the expectation fails and the list is empty.
        SaveLoadProgressToFile::Load([&](std::vector<CarConfig> configs) {
            loaded = std::move(configs);
            done = true;
        });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return loaded;
    }
    static bool Save(const CarConfig& config) {
        // Empty means no answer yet, which a plain bool could not tell from a refusal. No answer
        // in time counts as a failed save.
        std::optional<bool> result;
        SaveLoadProgressToFile::Save(config, [&](bool ok) { result = ok; });
        EXPECT_FALSE(result.has_value());  // never inside the call
        EXPECT_TRUE(RunUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    static std::vector<std::string> Names(const std::vector<CarConfig>& configs) {
        std::vector<std::string> names;
        for (const auto& config : configs)
            names.push_back(config.CarName);
        return names;
    }
};

TEST_F(CarConfigStoreTest, AMissingFolderIsCreatedAndGivesNoConfigurations) {
    LogCapture log;
    EXPECT_TRUE(Load().empty());
    EXPECT_TRUE(fs::is_directory(SaveLoadProgressToFile::ConfigsFolderPath()));
    EXPECT_TRUE(log.Contains("Configs has created!"));
}

TEST_F(CarConfigStoreTest, TheCarInsideTheFileCountsAndOnlyKnownCarsAreLoaded) {
    Put("Config_Oxbrun_.car", FileText(Config("Kitsura")));   // names another car: loads as Kitsura
    Put("Config_Pipwren_.CAR", FileText(Config("Pipwren")));  // not the extension
    Put("Config_Strivane_.car", FileText(Config("Strivane")));
    Put("Config__.car", FileText(CarConfig()));  // no car name: never loaded
    Put("Config_Ghost_.car", Engine::Text::Utf8ToUtf16Le(R"({"CarName":"Ghost"})"));  // not in the game
    const std::string damaged = "\x7b\x00\x22";
    Put("Config_Tamberok_.car", damaged);
    LogCapture log;
    const auto configs = Load();
    EXPECT_EQ(Names(configs), (std::vector<std::string>{"Kitsura", "Strivane"}));
    EXPECT_FLOAT_EQ(configs.front().GripD(), 0.25f);
    EXPECT_TRUE(log.Contains("Configs has been loaded!"));
    const fs::path folder = SaveLoadProgressToFile::ConfigsFolderPath();
    // An unknown car's file stays as it is; a damaged one is kept under another name.
    EXPECT_TRUE(fs::exists(folder / "Config_Ghost_.car"));
    EXPECT_FALSE(fs::exists(folder / "Config_Tamberok_.car"));
    EXPECT_EQ(ReadFile(folder / "Config_Tamberok_.car.rejected-1"), damaged);
    EXPECT_EQ(log.Count(LogLevel::Error, "Config_Tamberok_.car"), 1);
    // One box for the whole load: neither the unknown car nor the nameless record adds one.
    EXPECT_EQ(Boxes(), std::vector<std::string>{BoxOf("carcur")});
}

TEST_F(CarConfigStoreTest, TheCarsOwnFileComesBeforeAnotherFileOfTheSameCar) {
    CarConfig stale = Config("Kitsura");
    stale.SetGripD(0.1f);
    Put("Config_Abc_.car", FileText(stale));
    Put("Config_Kitsura_.car", FileText(Config("Kitsura")));
    CarConfigsProgress store;
    store.CarConfigs = Load();
    // Both records stay in the list, so the lookup has to choose: Config_Abc_.car comes first by
    // name and holds 0.1, yet the 0.25 of the car's own file must be found.
    EXPECT_EQ(store.CarConfigs.size(), 2u);
    CarConfig found;
    ASSERT_TRUE(store.TryGetConfig("Kitsura", found));
    EXPECT_FLOAT_EQ(found.GripD(), 0.25f);
}

TEST_F(CarConfigStoreTest, ACarFileIsOnDiskWhenItsSaveCompletes) {
    CarConfig config = Config("Kitsura");
    ASSERT_TRUE(Save(config));
    const fs::path file = SaveLoadProgressToFile::ConfigsFolderPath() / "Config_Kitsura_.car";
    // Read straight after the callback, with no further wait, so success may be reported only once
    // the bytes are there.
    EXPECT_EQ(ReadFile(file), FileText(config));
    // No stray temporary files stay behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry :
         fs::directory_iterator(SaveLoadProgressToFile::ConfigsFolderPath()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(CarConfigStoreTest, NamesThatCannotBeOneFileAreRefused) {
    LogCapture log;
    // The length 8 keeps the zero byte inside the last name; without it the string would end at
    // Kit and hold no zero at all.
    for (const std::string& name :
         std::vector<std::string>{"", "../Kitsura", "Kits/ura", std::string("Kit\0sura", 8)}) {
        SCOPED_TRACE(name);
        CarConfig config = Config("Kitsura");
        config.CarName = name;
        EXPECT_FALSE(Save(config));
    }
    EXPECT_FALSE(fs::exists(SaveLoadProgressToFile::ConfigsFolderPath() / "Config__.car"));
    EXPECT_FALSE(fs::exists(SaveLoadProgressToFile::FolderPath() / "Kitsura_.car"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Progress has no been saved!"), 4);
}

TEST_F(CarConfigStoreTest, SavingReplacesTheSameCarsConfigurationOnly) {
    CarConfigsProgress store;
    bool written = false;
    store.SaveConfig(Config("Strivane"), {});
    store.SaveConfig(Config("Kitsura", 0), {});
    CarConfig changed = Config("Kitsura", 1);
    changed.SetABS(0.5f);
    // The list and the menu are checked before the wait for this callback, so SaveConfig has to
    // update both within the call and may leave just the file for later.
    store.SaveConfig(changed, [&](bool ok) { written = ok; });
    EXPECT_EQ(Names(store.CarConfigs), (std::vector<std::string>{"Strivane", "Kitsura"}));
    // Strivane was saved first, so Kitsura sits at index 1, and the second Kitsura record takes
    // that place instead of being added as a third.
    EXPECT_FLOAT_EQ(store.CarConfigs[1].ABS(), 0.5f);
    ASSERT_EQ(menus->saved.size(), 3u);  // the main menu follows each one
    EXPECT_TRUE(RunUntil([&] { return written; }));
    // An empty record is neither stored nor written.
    std::optional<bool> empty;
    store.SaveConfig(CarConfig(), [&](bool ok) { empty = ok; });
    // A refusal still answers through the callback, so a caller waiting for it does not hang.
    EXPECT_TRUE(RunUntil([&] { return empty.has_value(); }));
    EXPECT_FALSE(*empty);
    EXPECT_EQ(store.CarConfigs.size(), 2u);
}

TEST_F(CarConfigStoreTest, LookupsGiveTheStoredOrADefaultConfiguration) {
    CarConfigsProgress store;
    store.CarConfigs.push_back(Config("Kitsura"));
    CarConfig found;
    EXPECT_TRUE(store.TryGetConfig("Kitsura", found));
    EXPECT_FLOAT_EQ(found.GripD(), 0.25f);
    EXPECT_FALSE(store.TryGetConfig("Oxbrun", found));
    // The record still held Kitsura from the lookup before; a miss overwrites it with an invalid
    // one instead of leaving the old values.
    EXPECT_FALSE(found.IsValid());
    LogCapture log;
    EXPECT_EQ(store.GetOrCreateConfig("Oxbrun").CarName, "Oxbrun");
    EXPECT_EQ(store.GetOrCreateConfig("Oxbrun").CarName, "Oxbrun");
    // Two calls log two creations, because the default configuration is returned without being put
    // in the list.
    EXPECT_EQ(log.Count(LogLevel::Info, "Config for car [Oxbrun] created"), 2);
    EXPECT_EQ(store.CarConfigs.size(), 1u);
}

TEST_F(CarConfigStoreTest, TheSelectedCarIsAlwaysOneThePlayerOwns) {
    const auto& cars = B::GameSettings().AvailableCars;  // Strivane is free, the others are priced
    ASSERT_EQ(cars[0]->CarName, "Strivane");
    CarConfigsProgress store;
    // Nothing stored: a new configuration of the first owned car, not stored and not selected.
    EXPECT_EQ(store.GetSelectedConfig().CarName, "Strivane");
    EXPECT_TRUE(store.SelectedCarName.empty());
    EXPECT_TRUE(store.CarConfigs.empty());

    // Stored configurations of a car not bought (after a reset or another progress) are passed over.
    store.CarConfigs = {Config("Kitsura"), Config("Strivane")};
    store.SelectedCarName = "Kitsura";
    EXPECT_EQ(store.GetSelectedConfig().CarName, "Strivane");
    EXPECT_EQ(store.SelectedCarName, "Strivane");

    // Once bought it is selectable, and with no selection the first stored owned car is taken.
    ASSERT_TRUE(InstanceSDK::TryAddPurchasedItem(cars[1]->ID()));
    // Strivane, selected above, is owned and would be given again, so the selection is cleared to
    // let the list order decide; Kitsura stands first in it.
    store.SelectedCarName.clear();
    const CarConfig selected = store.GetSelectedConfig();
    EXPECT_EQ(selected.CarName, "Kitsura");
    EXPECT_FLOAT_EQ(selected.GripD(), 0.25f);
}

TEST_F(CarConfigStoreTest, CarFilesLoadEvenWithoutAProgressFile) {
    ASSERT_TRUE(Save(Config("Strivane")));
    // Drops what is in memory, so the configuration found after the start has to come from the
    // file saved above.
    InstanceSDK::Reset();
    StartFacade();
    EXPECT_FALSE(SaveLoadProgressToFile::HasSave());
    ASSERT_EQ(InstanceSDK::CarConfigs->CarConfigs.size(), 1u);
    EXPECT_FLOAT_EQ(InstanceSDK::CarConfigs->CarConfigs[0].GripD(), 0.25f);
}

}  // namespace
}  // namespace Tarvik
