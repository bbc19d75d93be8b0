// velmora: the game. Start-up order: options, folders, the text table, the balance settings, the services
// settings, the user settings (which start the progress facade), then frames until the progress has loaded.
// A missing or malformed content file stops the start with one line naming it, and a failing status.

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/progress/ServicesSettings.h"
#include "game/settings/SettingsProfile.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// Content sits beside the programs: build/bin/velmora reads build/content.
std::filesystem::path DefaultContentFolder(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::absolute(argv0);
    return exe.parent_path().parent_path() / "content";
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "velmora: %s\n", message.c_str());
    return 1;
}

// Runs a start-up step with the console held back, so that a failure reads as the one line that names the
// file and key; after success the held messages are shown as usual.
template <class Step>
bool QuietStep(Step step, std::string& error) {
    Engine::LogCapture capture;
    Engine::Log::MuteConsole(true);
    const bool ok = step(error);
    Engine::Log::MuteConsole(false);
    if (ok) {
        for (const auto& [level, text] : capture.Messages()) {
            const char* name = level == Engine::LogLevel::Error     ? "error"
                               : level == Engine::LogLevel::Warning ? "warning"
                                                                    : "info";
            std::fprintf(stderr, "[%s] %s\n", name, text.c_str());
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora: racing and drifting"};
    std::string dataDir;
    std::string contentDir;
    bool phone = false;
    bool version = false;
    app.add_option("--data-dir", dataDir, "Folder for progress, car files and settings")->type_name("DIR");
    app.add_option("--content", contentDir, "Content folder")->type_name("DIR");
    app.add_flag("--phone", phone, "Take the phone branches, with the mouse as a finger");
    app.add_flag("--version", version, "Print the version and stop");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(e.what());
    }
    if (version) {
        std::printf("velmora %s\n", VELMORA_VERSION);
        return 0;
    }

    if (!dataDir.empty())
        Engine::Files::SetDataFolder(dataDir);
    if (phone)
        Engine::SystemInfo::SetMobile(true);
    const std::filesystem::path content =
        contentDir.empty() ? DefaultContentFolder(argv[0]) : std::filesystem::path(contentDir);
    if (!std::filesystem::is_directory(content))
        return Fail(fmt::format("{}: no such content folder", content.string()));
    Engine::Assets::SetContentRoot(content);

    std::string error;
    if (!QuietStep([](std::string& e) { return Tarvik::LC::Init(&e); }, error))
        return Fail(error);
    Tarvik::GameBalance::RegisterBalanceTypes();
    if (!QuietStep([](std::string& e) { return Tarvik::B::TryLoad(e); }, error))
        return Fail(error);
    if (!QuietStep([](std::string& e) { return Tarvik::ServicesSettings::TryLoad(e); }, error))
        return Fail(error);
    Tarvik::SettingsProfile::Init();

    // Until the first scene exists the frames only carry the start-up: sign-in, then the player's progress
    // and car files.
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    auto last = started;
    while (!Tarvik::InstanceSDK::ProgressIsLoaded() && Clock::now() - started < std::chrono::seconds(15)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        const auto now = Clock::now();
        Engine::Runtime::Frame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    if (Tarvik::InstanceSDK::ProgressIsLoaded()) {
        Engine::Log::Info("Progress of {} loaded: {} money", Tarvik::InstanceSDK::ID(),
                          Tarvik::InstanceSDK::Money);
    } else {
        Engine::Log::Error("The progress did not load");
    }

    // Nothing is lost at exit: pending preference and save writes finish first.
    Engine::Preferences::Save();
    Tarvik::SaveLoadProgressToFile::FinishWrites();
    Engine::Files::FlushWrites();
    return Tarvik::InstanceSDK::ProgressIsLoaded() ? 0 : 1;
}
