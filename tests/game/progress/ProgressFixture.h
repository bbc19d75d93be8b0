#pragma once
// A fresh progress for every test: the shipped balance and text table, the shipped service settings with
// a seed of the test's and a service folder of its own, a data folder below the test's folder, recording
// menus and a clock that moves one second per reading.

#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/LocalClock.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/progress/ServicesSettings.h"
#include "tests/game/Balance/BalanceFixture.h"
#include "tests/game/progress/RecordingMenus.h"

#include <functional>
#include <memory>
#include <string>

namespace Testing {

class ProgressTest : public BalanceTest {
protected:
    // The seed whose pass phrase the cipher vectors use.
    static constexpr const char* kSeed = "test constant";
    static constexpr const char* kPass = "809da384-68c4-0cd9-895c-088e12552891";
    static constexpr std::int64_t kStartTicks = 638'000'000'000'000'000;

    void SetUp() override {
        BalanceTest::SetUp();
        Tarvik::InstanceSDK::Reset();
        LoadShippedSettings();
        std::string error;
        ASSERT_TRUE(Tarvik::LC::Init(&error)) << error;
        Tarvik::LC::SetLanguage(0);
        UseDataFolder("data");
        UseServices(TempDir() / "service");
        menus = std::make_shared<RecordingMenus>();
        Tarvik::ProgressMenus::Set(menus);
        ticks = kStartTicks;
        Tarvik::LocalClock::Set([this] { return ticks += Tarvik::LocalClock::TicksPerSecond; });
    }
    void TearDown() override {
        Tarvik::InstanceSDK::Reset();
        Tarvik::ProgressMenus::Set(nullptr);
        Tarvik::ServicesSettings::Reset();
        Tarvik::LocalClock::Set({});
        Tarvik::LC::Reset();
        Engine::Files::SetDataFolder({});
        BalanceTest::TearDown();
    }

    void UseDataFolder(const std::string& name) { Engine::Files::SetDataFolder(TempDir() / name); }
    // The shipped settings with the test's seed and this service folder (empty: no service).
    static void UseServices(const std::filesystem::path& folder, const std::string& seed = kSeed) {
        Tarvik::ServicesSettings settings;
        std::string error;
        const auto path = ContentDir() / Tarvik::ServicesSettings::FileName;
        const auto text = Engine::Files::ReadAll(path);
        ASSERT_TRUE(text && Tarvik::ServicesSettings::Parse(*text, path.string(), settings, error)) << error;
        settings.ServiceFolder = folder.string();
        settings.SavePassSeed = seed;
        Tarvik::ServicesSettings::Set(std::make_shared<const Tarvik::ServicesSettings>(std::move(settings)));
    }

    // Runs frames until the condition holds; false when it never does.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition())
                return true;
            RunFrames(1);
        }
        return condition();
    }
    // Starts the facade as the game does and waits until the progress is loaded.
    static void StartFacade() {
        Tarvik::InstanceSDK::Init();
        ASSERT_TRUE(RunUntil(&Tarvik::InstanceSDK::ProgressIsLoaded));
        RunFrames(3);  // the cloud copy's answer
    }
    // Ends this run of the game (the writes finish first) and starts the next one on the same folders.
    static void Restart() {
        Tarvik::SaveLoadProgressToFile::FinishWrites();
        Tarvik::InstanceSDK::Reset();
        Engine::Runtime::Reset();
        StartFacade();
    }
    // Saves and waits until the save and its back-up are on disk.
    static void SaveAndWait() {
        Tarvik::InstanceSDK::SaveProgress();
        ASSERT_TRUE(RunUntil([] { return Tarvik::SaveLoadProgressToFile::PendingSaves() == 0; }));
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        return Engine::Files::ReadAll(path).value_or(std::string());
    }
    static std::filesystem::path MainFile() { return Tarvik::SaveLoadProgressToFile::ProgressFilePath(); }
    static std::filesystem::path BackFile() { return Tarvik::SaveLoadProgressToFile::ProgressFileBackPath(); }
    // Files in the saves folder renamed aside.
    static int RejectedFiles(
        const std::filesystem::path& folder = Tarvik::SaveLoadProgressToFile::FolderPath()) {
        int count = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
            count += entry.path().filename().string().find(".rejected-") != std::string::npos ? 1 : 0;
        return count;
    }
    // The texts of the shown boxes, as "caption|text".
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : menus->boxes)
            texts.push_back(box.caption + "|" + box.text);
        return texts;
    }
    static std::string BoxOf(std::string_view textId) {
        return Tarvik::LC::T("error") + "|" + Tarvik::LC::T(textId);
    }

    std::shared_ptr<RecordingMenus> menus;
    std::int64_t ticks = 0;
};

}  // namespace Testing
