/*
 * Stores the player's enciphered progress record in two files, the progress file and its back-up.
 * A save enciphers once, writes the progress file and, only when that has succeeded, writes the
 * same bytes to the back-up. A load tries the progress file, then the back-up, then falls to a
 * fresh record. FileStore holds the state both directions share: the paths that must not be
 * written over, which saves ask about first, and the count of running saves, which FinishWrites
 * works down to zero.
 */
#include "game/progress/SaveLoadProgressToFile.h"

#include "engine/platform/Log.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Files.h"
#include "engine/storage/Text.h"
#include "game/core/CoroutineHelper.h"
#include "game/localization/LC.h"
#include "game/progress/Cryptography.h"
#include "game/progress/FileStoreState.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressMenus.h"

#include <fmt/format.h>

#include <optional>
#include <system_error>
#include <utility>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;

// The error_code overload returns false instead of throwing, so a path that cannot be examined
// counts as absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void Later(std::function<void()> work) {
    Engine::Detail::PostToMainThread(std::move(work));
}

// One progress file as read: its bytes and, when it passed every check, the record.
struct ReadFile {
    // Kept exactly as read, so a good back-up can be copied to the progress file without
    // enciphering it again.
    std::string bytes;
    std::optional<CheckedProgress> progress;
    std::string why;  // what is wrong when there is no record
};

// The path is taken by value because the coroutine frame has to own it across the wait. A failure
// comes back as an empty `progress`, not as an exception, so callers test that field.
Engine::Task<ReadFile> ReadProgressFile(fs::path path) {
    ReadFile file;
    const auto read = Engine::Files::ReadAsync(path);
    try {
        file.bytes = co_await read;
    } catch (const Engine::RoutineError& error) {
        Engine::Log::Error("Cannot read {0}: {1}", path.string(), error.what());
        file.why = "the file cannot be read";
        co_return file;
    }
    const auto text = Engine::Text::Utf16LeToUtf8(file.bytes);
    if (!text) {
        file.why = "the file is not UTF-16 text";
        co_return file;
    }
    file.progress = ProgressCheck::Read(*text, SaveLoadProgressToFile::Pass(),
                                        SaveLoadProgressToFile::UserId(), file.why);
    if (file.progress)
        Engine::Log::Info("Progress has been loaded!");
    co_return file;
}

void ShowDamaged(std::string_view textId) {
    ProgressMenus::Get().ShowOnlyCancel(LC::T("error"), LC::T(textId));
}

Engine::Routine LoadProgress(std::function<void(PlayerProgress)> completion) {
    co_await Engine::Wait::NextFrame();  // the record is delivered in a later frame, whatever is on disk
    const fs::path mainPath = SaveLoadProgressToFile::ProgressFilePath();
    const fs::path backPath = SaveLoadProgressToFile::ProgressFileBackPath();
    const bool hadMain = Exists(mainPath);
    if (hadMain) {
        auto readMain = ReadProgressFile(mainPath);
        ReadFile main = co_await std::move(readMain);
        if (main.progress) {
            completion(std::move(main.progress->Record));
            co_return;
        }
        // Has to happen before the copy-back below: the rename frees the name, and if it fails the
        // path is blocked and the back-up is used without being copied.
        FileStore::SetAside(mainPath, main.why);
    }
    if (Exists(backPath)) {
        auto readBack = ReadProgressFile(backPath);
        ReadFile back = co_await std::move(readBack);
        if (back.progress) {
            completion(std::move(back.progress->Record));
            if (!FileStore::IsBlocked(mainPath))
                SaveLoadProgressToFile::Save(std::move(back.bytes), mainPath);
            ShowDamaged("scur");
            co_return;
        }
        ShowDamaged("sbcur");
        FileStore::SetAside(backPath, back.why);
    } else if (hadMain) {
        // A progress file was there and nothing could replace it, so the player is told. With
        // neither file on disk, as for a new player, no box appears.
        ShowDamaged("sbcur");
    }
    completion(PlayerProgress(SaveLoadProgressToFile::UserId()));
    Engine::Log::Error("Progress has no been loaded!");
}

// Ends a save already counted by SaveStarted. The completion runs first, so the save stays pending
// until its caller has heard.
void SaveFailed(const std::function<void(const std::string&)>& completion) {
    if (completion)
        completion(std::string());
    Engine::Log::Error("Progress has no been saved!");
    FileStore::SaveEnded();
}

}  // namespace

fs::path SaveLoadProgressToFile::FolderPath() {
    return Engine::Files::DataFolder() / "Saves";
}

fs::path SaveLoadProgressToFile::ProgressFilePath() {
    return FolderPath() / fmt::format("{0}.sav", UserId());
}

fs::path SaveLoadProgressToFile::ProgressFileBackPath() {
    return FolderPath() / fmt::format("{0}_back.sav", UserId());
}

fs::path SaveLoadProgressToFile::ConfigsFolderPath() {
    return FolderPath() / fmt::format("{0}_Configs", UserId());
}

fs::path SaveLoadProgressToFile::ConfigFilePath(const std::string& carName) {
    // A car named Rex gives Config_Rex_.car, since ConfigExtension brings its own dot.
    return ConfigsFolderPath() / fmt::format("Config_{0}_{1}", carName, ConfigExtension);
}

bool SaveLoadProgressToFile::HasSave() {
    return Exists(ProgressFilePath());
}

bool SaveLoadProgressToFile::HasBackSave() {
    return Exists(ProgressFileBackPath());
}

std::string SaveLoadProgressToFile::UserId() {
    return InstanceSDK::ID();
}

const std::string& SaveLoadProgressToFile::Pass() {
    return InstanceSDK::Pass;
}

void SaveLoadProgressToFile::Save(const PlayerProgress& playerProgress,
                                  std::function<void(const std::string&)> completion) {
    // Counted before the checks, so each way out below must reach SaveEnded exactly once: through
    // SaveFailed, at a blocked back-up, or when the back-up write completes. A missed call would
    // leave PendingSaves above zero.
    FileStore::SaveStarted();
    const fs::path mainPath = ProgressFilePath();
    const fs::path backPath = ProgressFileBackPath();
    std::string text;
    if (!Engine::Files::IsSafeFileName(UserId())) {
        Engine::Log::Error("The player id [{0}] cannot name a file", UserId());
    } else if (FileStore::IsBlocked(mainPath)) {
        Engine::Log::Error("{0} was rejected and could not be renamed: it is not saved over",
                           mainPath.string());
    } else if (!Cryptography::TryEncrypt(playerProgress, Pass(), text)) {
        text.clear();
    }
    // Empty text stands for a refusal by whichever branch above ran. The failure is posted, so the
    // completion is not called from inside Save.
    if (text.empty()) {
        Later([completion = std::move(completion)] { SaveFailed(completion); });
        return;
    }
    std::string bytes = Engine::Text::Utf8ToUtf16Le(text);
    // Passes a copy, because the callback below still needs the bytes for the back-up.
    const auto written = Save(bytes, mainPath);
    written.OnCompletedAlways([text = std::move(text), bytes = std::move(bytes),
                               completion = std::move(completion),
                               backPath](const Engine::Operation<bool>& op) mutable {
        if (!op.Succeeded()) {
            SaveFailed(completion);
            return;
        }
        if (completion)
            completion(text);
        Engine::Log::Info("Progress has been saved!");
        if (FileStore::IsBlocked(backPath)) {
            FileStore::SaveEnded();
            return;
        }
        // The outcome is not passed on: the caller was told of success when the progress file
        // landed, and the back-up only adds to that.
        Save(std::move(bytes), backPath).OnCompletedAlways([](const Engine::Operation<bool>&) {
            FileStore::SaveEnded();
        });
    });
}

Engine::Operation<bool> SaveLoadProgressToFile::Save(std::string bytes, const fs::path& filePath) {
    return Engine::Files::WriteAsync(filePath, std::move(bytes));
}

void SaveLoadProgressToFile::Load(std::function<void(PlayerProgress)> completion) {
    if (!completion) {
        Engine::Log::Error("SaveLoadProgressToFile::Load: no completion");
        return;
    }
    auto routine = LoadProgress(std::move(completion));
    CoroutineHelper::LaunchCoroutine(std::move(routine));
}

Engine::Operation<bool> SaveLoadProgressToFile::Load(std::function<void(const CheckedProgress&)> completion,
                                                     const fs::path& filePath) {
    auto result = Engine::Operation<bool>::Create();
    // The values are parameters, not captures: a coroutine copies its parameters into its frame,
    // while captures would stay in this lambda object, which is gone once Load returns.
    auto read = [](fs::path path, std::function<void(const CheckedProgress&)> action,
                   Engine::Operation<bool> done) -> Engine::Routine {
        auto readFile = ReadProgressFile(std::move(path));
        ReadFile file = co_await std::move(readFile);
        if (file.progress && action)
            action(*file.progress);
        // A file that fails its checks still completes the operation successfully, with the value
        // false. The action has already run by then. Unlike the player's own load, this neither
        // renames the file nor shows a box.
        done.Succeed(file.progress.has_value());
    };
    auto routine = read(filePath, std::move(completion), result);
    CoroutineHelper::LaunchCoroutine(std::move(routine));
    return result;
}

int SaveLoadProgressToFile::PendingSaves() {
    return FileStore::SavesInFlight();
}

// A progress save takes two passes: the first writes the progress file and its completion queues
// the back-up, which the second writes. Both counts are asked because the copy-back in
// LoadProgress is a queued write but not a counted save. The limit of 100 passes ends the loop
// even if some save never finishes.
void SaveLoadProgressToFile::FinishWrites() {
    // Each pass writes what is queued and runs the completions, which may queue the next write of a chain.
    for (int pass = 0; pass < 100 && (FileStore::SavesInFlight() > 0 || Engine::Files::PendingWrites() > 0);
         ++pass) {
        Engine::Files::FlushWrites();
        Engine::Runtime::DispatchMainThread();
    }
}

void SaveLoadProgressToFile::Reset() {
    FileStore::ClearBlocked();
}

}  // namespace Tarvik
