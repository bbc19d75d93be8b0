// velmora-savetool: runs the progress facade without a window, to save over and over or to report what the
// next start finds. A script kills the saving process at random points and checks after each kill that the
// progress is the old or the new one (tools/killtest.sh).
//
//     velmora-savetool --data-dir DIR save [--count N]   adds 1 to the money and saves, N times (0: forever);
//                                                        prints "loaded M", then "saving M" and "saved M"
//     velmora-savetool --data-dir DIR check              prints "money M car C boxes B rejected R"
//
// Each save also writes the free car's file with the money's last two digits as its front grip, so that the
// car file can be checked against the progress.

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressMenus.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/progress/ServicesSettings.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using Tarvik::InstanceSDK;

constexpr double kFrame = 1.0 / 60.0;

fs::path DefaultContentFolder(const char* argv0) {
    std::error_code ec;
    auto exe = fs::canonical("/proc/self/exe", ec);
    if (ec)
        exe = fs::absolute(argv0);
    return exe.parent_path().parent_path() / "content";
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "velmora-savetool: %s\n", message.c_str());
    return 2;
}

// Boxes are counted: after a clean kill none may appear.
class CountingMenus final : public Tarvik::IProgressMenus {
public:
    int boxes = 0;
    void ShowOnlyCancel(const std::string& caption, const std::string& text) override {
        ++boxes;
        std::fprintf(stderr, "box: %s: %s\n", caption.c_str(), text.c_str());
    }
    void ShowYesNo(const std::string& caption, const std::string& text, std::function<void()>,
                   std::function<void()>, bool) override {
        ++boxes;
        std::fprintf(stderr, "question: %s: %s\n", caption.c_str(), text.c_str());
    }
    void OnConfigSaved(const Tarvik::CarConfig&) override {}
    void SelectCar(const Tarvik::CarConfig&) override {}
};

bool RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames && !condition(); ++frame)
        Engine::Runtime::Frame(kFrame);
    return condition();
}

int RejectedFiles() {
    int count = 0;
    std::error_code ec;
    for (const auto& entry :
         fs::recursive_directory_iterator(Tarvik::SaveLoadProgressToFile::FolderPath(), ec))
        count += entry.path().filename().string().find(".rejected-") != std::string::npos ? 1 : 0;
    return count;
}

std::string FreeCar() {
    for (const auto& car : Tarvik::B::GameSettings().AvailableCars) {
        if (car && car->UnlockConfig.UnlockType == Tarvik::UnlockType::Free)
            return car->CarName;
    }
    return {};
}

// The car file's grip in whole percent; -1 without a stored configuration.
int CarValue(const std::string& carName) {
    Tarvik::CarConfig config;
    if (!InstanceSDK::CarConfigs || !InstanceSDK::CarConfigs->TryGetConfig(carName, config))
        return -1;
    return static_cast<int>(config.GripD() * 100.0f + 0.5f);
}

void Print(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);  // a kill must not lose what was printed before it
}

int Save(int count, const std::string& carName) {
    Print(fmt::format("loaded {0}", InstanceSDK::Money));
    for (int i = 0; count == 0 || i < count; ++i) {
        if (!InstanceSDK::TryAddMoney(1))
            return Fail("the money cannot change");
        const std::int32_t money = InstanceSDK::Money;
        Tarvik::CarConfig config = InstanceSDK::CarConfigs->GetOrCreateConfig(carName);
        config.SetGripD(static_cast<float>(money % 100) * 0.01f);
        Print(fmt::format("saving {0}", money));
        InstanceSDK::SaveProgress();
        bool carSaved = false;
        InstanceSDK::CarConfigs->SaveConfig(config, [&](bool ok) { carSaved = ok; });
        if (!RunUntil([] { return Tarvik::SaveLoadProgressToFile::PendingSaves() == 0; }, 600) || !carSaved)
            return Fail("a save did not finish");
        Print(fmt::format("saved {0}", money));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora save tool: saves the progress over and over, or reports it"};
    std::string dataDir;
    std::string contentDir;
    int count = 0;
    app.add_option("--data-dir", dataDir, "Folder of the progress")->required()->type_name("DIR");
    app.add_option("--content", contentDir, "Content folder")->type_name("DIR");
    auto* save = app.add_subcommand("save", "Add 1 to the money and save, again and again");
    save->add_option("--count", count, "Saves to make; 0 saves until killed");
    auto* check = app.add_subcommand("check", "Start as the game does and report the progress");
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    Engine::Files::SetDataFolder(dataDir);
    Engine::Assets::SetContentRoot(contentDir.empty() ? DefaultContentFolder(argv[0]) : fs::path(contentDir));
    Engine::Log::SetConsoleLevel(Engine::LogLevel::Warning);
    std::string error;
    if (!Tarvik::LC::Init(&error))
        return Fail(error);
    Tarvik::LC::SetLanguage(0);
    Tarvik::GameBalance::RegisterBalanceTypes();
    if (!Tarvik::B::TryLoad(error) || !Tarvik::ServicesSettings::TryLoad(error))
        return Fail(error);
    auto menus = std::make_shared<CountingMenus>();
    Tarvik::ProgressMenus::Set(menus);

    InstanceSDK::Init();
    if (!RunUntil(&InstanceSDK::ProgressIsLoaded, 1200))
        return Fail("the progress did not load");
    RunUntil([] { return false; }, 5);  // the cloud copy's answer
    const std::string carName = FreeCar();

    int status = 0;
    if (*save) {
        status = Save(count, carName);
    } else if (*check) {
        Print(fmt::format("money {0} car {1} boxes {2} rejected {3}", InstanceSDK::Money, CarValue(carName),
                          menus->boxes, RejectedFiles()));
    }
    Tarvik::SaveLoadProgressToFile::FinishWrites();
    (void)check;
    return status;
}
