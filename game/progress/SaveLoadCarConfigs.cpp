// The car half of the file store: one plain UTF-16LE JSON file per car.

#include "engine/platform/Log.h"
#include "engine/scene/Routine.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/storage/Text.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/core/CoroutineHelper.h"
#include "game/localization/LC.h"
#include "game/progress/FileStoreState.h"
#include "game/progress/ProgressMenus.h"
#include "game/progress/SaveLoadProgressToFile.h"

#include <algorithm>
#include <system_error>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;

// Matches the exact name, case included; null entries in the car list are skipped.
bool IsKnownCar(const std::string& carName) {
    const auto& cars = B::GameSettings().AvailableCars;
    return std::any_of(cars.begin(), cars.end(),
                       [&](const auto& car) { return car && car->CarName == carName; });
}

// The configuration files directly in the folder, by name: the listing order of the file system is not
// repeatable.
std::vector<fs::path> ConfigFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        // The extension is what follows the last dot, so a file set aside under a name ending in
        // ".rejected-1" no longer matches and is not read again at the next load.
        if (entry.path().extension() == SaveLoadProgressToFile::ConfigExtension && !entry.is_directory(ec))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Reads, checks and orders the configurations, then runs the completion once on either way out.
// One bad file costs only its own car: it is logged, set aside and counted, and the loop goes on.
Engine::Routine LoadConfigs(std::function<void(std::vector<CarConfig>)> completion) {
    co_await Engine::Wait::NextFrame();  // the list is delivered in a later frame, like every file result
    const fs::path folder = SaveLoadProgressToFile::ConfigsFolderPath();
    std::error_code ec;
    // Without a folder there is nothing to read, so the player gets an empty list and no message,
    // and the folder is made ready for later saves.
    if (!fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        completion({});
        Engine::Log::Info("Configs has created!");
        co_return;
    }
    // Every read is asked for at once; they complete together.
    const std::vector<fs::path> files = ConfigFiles(folder);
    // Kept in step with `files`: reads[i] holds the content of files[i], which is how an error
    // below finds its file name.
    std::vector<Engine::Operation<std::string>> reads;
    for (const fs::path& file : files)
        reads.push_back(Engine::Files::ReadAsync(file));
    std::vector<CarConfig> configs;
    int rejected = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path& file = files[i];
        std::string why;
        std::optional<CarConfig> config;
        // A failed read surfaces here as an exception. It is caught per file and turned into
        // `why`, so it takes the same path as content that does not parse.
        try {
            const std::string bytes = co_await reads[i];
            config = SaveLoadProgressToFile::ReadConfig(bytes, why);
        } catch (const Engine::RoutineError& error) {
            why = error.what();
        }
        if (!config) {
            Engine::Log::Error("Car configuration {0} cannot be read: {1}", file.string(), why);
            FileStore::SetAside(file, "not a car configuration");
            ++rejected;
            continue;
        }
        // A configuration without a car name belongs to no car. It is skipped silently, is not
        // counted as rejected and its file stays where it is.
        if (config->CarName.empty())
            continue;
        if (!IsKnownCar(config->CarName)) {
            Engine::Log::Warning("{0}: the car [{1}] is not in the game; the file is left as it is",
                                 file.string(), config->CarName);
            continue;
        }
        config->RepairLoaded();
        // Two files may name one car. The car's own file is the one saves write, so it comes first and
        // lookups, which take the first, find the newest configuration; the other stays in the list.
        const bool ownFile = file == SaveLoadProgressToFile::ConfigFilePath(config->CarName);
        const auto same = std::find_if(configs.begin(), configs.end(),
                                       [&](const CarConfig& c) { return c.CarName == config->CarName; });
        // With Backup.car and Config_Rex_.car both naming Rex, the sorted order reads Backup.car
        // first and puts it at index 0; Config_Rex_.car then finds it and is inserted before it,
        // giving own file, then Backup. Had the own file come first, the other would simply be
        // appended behind it.
        if (ownFile && same != configs.end()) {
            Engine::Log::Warning("{0}: another file also holds the car [{1}]", file.string(),
                                 config->CarName);
            configs.insert(same, std::move(*config));
        } else {
            configs.push_back(std::move(*config));
        }
    }
    Engine::Log::Info("Configs has been loaded!");
    // The player is told once that some car starts from its defaults; the damaged files are kept aside.
    if (rejected > 0)
        ProgressMenus::Get().ShowOnlyCancel(LC::T("error"), LC::T("carcur"));
    completion(std::move(configs));
}

}  // namespace

void SaveLoadProgressToFile::Save(const CarConfig& carConfig, std::function<void(bool)> completion) {
    // Used only before SaveStarted has been called, so it must not call SaveEnded. The result is
    // posted, which keeps the completion from running inside the caller's own call to Save.
    auto fail = [&](std::string reason) {
        Engine::Log::Error("{0}", reason);
        Engine::Detail::PostToMainThread([completion = std::move(completion)] {
            if (completion)
                completion(false);
            Engine::Log::Error("Progress has no been saved!");
        });
    };
    if (carConfig.CarName.empty())
        return fail("A car configuration without a car name is not saved");
    // The player id becomes part of the folder name and the car name part of the file name, so a
    // separator in either would lead the write to another place.
    if (!Engine::Files::IsSafeFileName(carConfig.CarName) || !Engine::Files::IsSafeFileName(UserId()))
        return fail(
            fmt::format("The car [{0}] of player [{1}] cannot name a file", carConfig.CarName, UserId()));
    const fs::path path = ConfigFilePath(carConfig.CarName);
    if (FileStore::IsBlocked(path))
        return fail(
            fmt::format("{0} was rejected and could not be renamed: it is not saved over", path.string()));
    CarConfig copy = carConfig;
    // The text is built here, before the write is queued, so later changes to the caller's
    // configuration do not reach this save.
    std::string bytes = Engine::Text::Utf8ToUtf16Le(Engine::Json::Write(copy));
    FileStore::SaveStarted();
    // Runs on failure too, with false. SaveEnded comes last so that the save still counts as
    // pending while the completion runs; a completion that starts another save then never lets the
    // count touch zero in between.
    Save(std::move(bytes), path).OnCompletedAlways([completion = std::move(completion)](const auto& op) {
        const bool ok = op.Succeeded();
        if (completion)
            completion(ok);
        if (ok) {
            Engine::Log::Info("Configs has been saved!");
        } else {
            Engine::Log::Error("Progress has no been saved!");
        }
        FileStore::SaveEnded();
    });
}

// Only decodes and parses. Whether the car is known and the repair of loaded values are left to
// LoadConfigs, so another caller has to do both itself.
std::optional<CarConfig> SaveLoadProgressToFile::ReadConfig(const std::string& bytes, std::string& why) {
    const auto text = Engine::Text::Utf16LeToUtf8(bytes);
    if (!text) {
        why = "the file is not UTF-16 text";
        return std::nullopt;
    }
    CarConfig config;
    // A failed read may have filled some fields already; the local object is dropped with them and
    // only the reason goes out.
    if (const auto read = Engine::Json::Read(*text, config); !read) {
        why = read.FirstError();
        return std::nullopt;
    }
    return config;
}

// The completion is the only way the list gets out, so without one nothing is read.
void SaveLoadProgressToFile::Load(std::function<void(std::vector<CarConfig>)> completion) {
    if (!completion) {
        Engine::Log::Error("SaveLoadProgressToFile::Load: no completion");
        return;
    }
    auto routine = LoadConfigs(std::move(completion));
    CoroutineHelper::LaunchCoroutine(std::move(routine));
}

}  // namespace Tarvik
