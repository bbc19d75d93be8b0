#pragma once
// State shared by the progress and car halves of the file store. Internal to game/progress.

#include <filesystem>
#include <string_view>

namespace Tarvik::FileStore {

// Renames a rejected file aside; when that fails the path is blocked: nothing is saved over it.
void SetAside(const std::filesystem::path& path, std::string_view why);
bool IsBlocked(const std::filesystem::path& path);
void ClearBlocked();

// Saves in flight, counted from the request to the last completion of the save.
void SaveStarted();
void SaveEnded();
int SavesInFlight();

}  // namespace Tarvik::FileStore
