/*
 * Takes the program from its options to loaded settings, then through the progress load and the
 * last writes. Run stops at the first step that fails and hands back one line of error; its order
 * matters, because later steps use the folders, types and tables set up by earlier ones.
 * WaitForProgress belongs after Run, whose settings step starts the progress facade.
 */
#include "game/startup/Startup.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/EventEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/audio/MusicController.h"
#include "game/audio/OneShotSounds.h"
#include "game/garage/GarageTypes.h"
#include "game/input/RegisterInputTypes.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/progress/ServicesSettings.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/settings/SettingsProfile.h"
#include "game/ui/UiTypes.h"
#include "game/ui/menu/MenuProgress.h"
#include "game/vehicle/VehicleTypes.h"

#include <fmt/format.h>

#include <cstdio>

namespace Tarvik::Startup {

namespace {

// Runs a start-up step with the console held back, so that a failure reads as the one line that names the
// file and key; after success the held messages are shown as usual.
template <class Step>
bool QuietStep(Step step, std::string& error) {
    Engine::LogCapture capture;
    Engine::Log::MuteConsole(true);
    const bool ok = step(error);
    Engine::Log::MuteConsole(false);
    // After a failure the captured messages are not replayed, which leaves the caller's line from
    // `error` as the report.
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

std::filesystem::path DefaultContentFolder() {
    std::error_code ec;
    // Resolves the link to the real program file, so the result does not depend on the working
    // directory: /x/build/bin/game gives the prefix /x/build. The working directory serves only
    // when the link cannot be read.
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path() / "content";
    // A build keeps it beside bin/; an installed game under share/velmora.
    const std::filesystem::path prefix = exe.parent_path().parent_path();
    const std::filesystem::path built = prefix / "content";
    const std::filesystem::path installed = prefix / "share" / "velmora" / "content";
    // The installed folder is taken only if it exists and the built one does not. With neither
    // present the built path is returned, and Run names it in its error.
    if (!std::filesystem::is_directory(built, ec) && std::filesystem::is_directory(installed, ec))
        return installed;
    return built;
}

bool Run(const Options& options, std::string& error) {
    if (!options.dataFolder.empty())
        Engine::Files::SetDataFolder(options.dataFolder);
    // Has to precede SettingsProfile::Init, which picks the effects interval by platform: 0.0333 s
    // on a phone, 0.0166 s otherwise.
    if (options.phone)
        Engine::SystemInfo::SetMobile(true);
    const std::filesystem::path content =
        options.contentFolder.empty() ? DefaultContentFolder() : options.contentFolder;
    if (!std::filesystem::is_directory(content)) {
        error = fmt::format("{}: no such content folder", content.string());
        return false;
    }
    Engine::Assets::SetContentRoot(content);

    if (!QuietStep([](std::string& e) { return LC::Init(&e); }, error))
        return false;
    GameBalance::RegisterBalanceTypes();
    Engine::RegisterAudioTypes();  // the balance names the sound banks
    if (!QuietStep([](std::string& e) { return B::TryLoad(e); }, error))
        return false;
    Engine::Audio::Init(options.audio);
    // Needs both the loaded balance, which lists the banks, and the started audio; unset entries
    // are skipped.
    for (const auto& bank : B::ResourcesSettings().FMODBanks) {
        if (bank)
            Engine::Audio::LoadBank(*bank);
    }
    OneShotSounds::PlugIn();
    if (!QuietStep([](std::string& e) { return ServicesSettings::TryLoad(e); }, error))
        return false;
    // The types first: the settings' start-up builds the saving indicator from its template.
    RegisterTypes();
    SettingsProfile::Init();
    return true;
}

void RegisterTypes() {
    Engine::SceneFiles::Register();
    Engine::Graphics::RegisterTypes();
    // Run has already made this call before loading the balance, so the registration must bear
    // being repeated.
    Engine::RegisterAudioTypes();
    Engine::Physics::RegisterComponentTypes();
    Engine::RegisterUiTypes();
    RegisterUiTypes();
    RegisterGarageTypes();
    ProgressMenus::Set(std::make_shared<MenuProgress>());
    RegisterVehicleTypes();
    Tarvik::RegisterAudioTypes();
    RegisterRaceTypes();
    RegisterInputTypes();
}

// The limit counts the seconds returned by `frame`, not wall time: with a limit of 10 and frames
// of 0.5, at most 20 run. Progress that is already loaded returns true without running a frame.
bool WaitForProgress(const std::function<double()>& frame, double limitSeconds) {
    double elapsed = 0;
    while (!InstanceSDK::ProgressIsLoaded() && elapsed < limitSeconds) {
        const double seconds = frame();
        Engine::Runtime::Frame(seconds);
        elapsed += seconds;
    }
    if (!InstanceSDK::ProgressIsLoaded()) {
        Engine::Log::Error("The progress did not load");
        return false;
    }
    Engine::Log::Info("Progress of {} loaded: {} money", InstanceSDK::ID(), InstanceSDK::Money);
    return true;
}

// The file queue is flushed last, so that whatever the two steps before it put there is written
// too.
void FinishWrites() {
    Engine::Preferences::Save();
    SaveLoadProgressToFile::FinishWrites();
    Engine::Files::FlushWrites();
}

}  // namespace Tarvik::Startup
