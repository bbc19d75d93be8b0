/*
 * Holds the process-wide state of the saves: the paths that must not be written over and the
 * number of saves in flight. SetAside blocks a path only when its rename fails, and each
 * SaveStarted needs one SaveEnded.
 */
#include "game/progress/FileStoreState.h"

#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "game/progress/SaveLoadProgressToFile.h"

#include <algorithm>
#include <vector>

namespace Tarvik::FileStore {
namespace {

// A static inside the function is built on the first call, so the order in which other statics
// start does not matter.
std::vector<std::filesystem::path>& Blocked() {
    static std::vector<std::filesystem::path> blocked;
    return blocked;
}

int& InFlight() {
    static int count = 0;
    return count;
}

}  // namespace

void SetAside(const std::filesystem::path& path, std::string_view why) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Engine::Log::Warning("{0}: {1}", path.string(), why);
        return;
    }
    if (const auto aside = Engine::Files::MoveAside(path, SaveLoadProgressToFile::RejectedSuffix)) {
        Engine::Log::Warning("{0}: {1}; kept as {2}", path.string(), why, aside->filename().string());
        return;
    }
    Engine::Log::Error("{0}: {1}; it cannot be renamed, so nothing will be saved over it", path.string(),
                       why);
    if (!IsBlocked(path))
        Blocked().push_back(path);
}

bool IsBlocked(const std::filesystem::path& path) {
    const auto& blocked = Blocked();
    return std::find(blocked.begin(), blocked.end(), path) != blocked.end();
}

void ClearBlocked() {
    Blocked().clear();
    InFlight() = 0;
}

void SaveStarted() {
    ++InFlight();
}

void SaveEnded() {
    // After ClearBlocked has zeroed the count, a late SaveEnded would make it -1; the max keeps it
    // at 0.
    InFlight() = std::max(0, InFlight() - 1);
}

int SavesInFlight() {
    return InFlight();
}

}  // namespace Tarvik::FileStore
