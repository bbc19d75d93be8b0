#pragma once
// Files of the game's own: the data folder, whole-file reads, and writes that are atomic (temporary file,
// flush, rename) and queued per file so that the newest content always lands last.

#include "engine/scene/Operation.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Files {

// $XDG_DATA_HOME/velmora (or ~/.local/share/velmora) unless SetDataFolder chose another; an empty path
// returns to that default.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

std::optional<std::string> ReadAll(const std::filesystem::path& path, std::string* error = nullptr);
// Writes a temporary file beside the target, flushes it to disk, then renames it over the target.
// False (with the reason) when any step fails; the old file is then untouched.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Queued, atomic write; the operation completes on the main thread once the bytes are on disk (it fails with
// the reason otherwise). Reads and writes run in the order they were asked for, so the newest write to a
// path lands last and a read sees every write asked for before it. The game is single-threaded: the queue is
// worked through on the main thread at the next dispatch of main-thread work, or at once by FlushWrites;
// completions run in a dispatch after that.
Operation<bool> WriteAsync(const std::filesystem::path& path, std::string bytes);
Operation<std::string> ReadAsync(const std::filesystem::path& path);
// Blocks until every queued write has finished (called before the process exits).
void FlushWrites();
int PendingWrites();

// Moves a file aside under an unused name ("name.rejected-1" and so on); returns the new path.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view suffix);

// True when the name is safe as one path component: not empty, no separator, no NUL, not "." or "..".
bool IsSafeFileName(std::string_view name);

}  // namespace Engine::Files
