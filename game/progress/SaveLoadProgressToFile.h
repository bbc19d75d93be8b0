#pragma once
// The file store of the progress: the enciphered record in Saves/<id>.sav and its back-up Saves/<id>_back.sav
// (UTF-16LE Base64 text, no byte-order mark), and one plain configuration file per car,
// Saves/<id>_Configs/Config_<car name>_.car (UTF-16LE JSON). Every write is atomic and queued per file, so
// the newest content lands last; completions run on the main thread in a later frame.
//
// A file that cannot be read as this player's record is never deleted nor written over: it is renamed
// aside ("<id>.sav.rejected-1") and the back-up is tried; one that cannot be renamed is not saved over for
// the rest of the process.

#include "engine/scene/Operation.h"
#include "game/Balance/CarConfig.h"
#include "game/progress/ProgressCheck.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class SaveLoadProgressToFile {
public:
    SaveLoadProgressToFile() = delete;

    static constexpr std::string_view ConfigExtension = ".car";
    static constexpr std::string_view RejectedSuffix = "rejected";

    static std::filesystem::path FolderPath();
    static std::filesystem::path ProgressFilePath();
    static std::filesystem::path ProgressFileBackPath();
    static std::filesystem::path ConfigsFolderPath();
    static std::filesystem::path ConfigFilePath(const std::string& carName);
    static bool HasSave();
    static bool HasBackSave();
    static std::string UserId();
    static const std::string& Pass();

    // Writes the record to the progress file, then to the back-up. The completion gets the written cipher
    // text once the progress file is on disk (before the back-up is), or the empty text on failure.
    static void Save(const PlayerProgress& playerProgress,
                     std::function<void(const std::string&)> completion);
    // The whole content of one file, written atomically; fails with the reason.
    static Engine::Operation<bool> Save(std::string bytes, const std::filesystem::path& filePath);
    // Delivers, exactly once, this player's record from the progress file, else from the back-up (which is
    // then copied back and the player told), else a fresh record.
    static void Load(std::function<void(PlayerProgress)> completion);
    // Reads and checks one progress file: true, with the action run on the record, when it passes.
    static Engine::Operation<bool> Load(std::function<void(const CheckedProgress&)> completion,
                                        const std::filesystem::path& filePath);

    // Writes the car's configuration file; the completion gets whether it is on disk. A configuration
    // without a car name, or a car name or player id that cannot be one file name, is refused.
    static void Save(const CarConfig& carConfig, std::function<void(bool)> completion);
    // Reads every configuration file of a known car; files of unknown cars stay on disk untouched, damaged
    // ones are renamed aside.
    static void Load(std::function<void(std::vector<CarConfig>)> completion);
    // The configuration in one car file's bytes, or none with `why` telling what is wrong.
    static std::optional<CarConfig> ReadConfig(const std::string& bytes, std::string& why);

    // Saves still on their way to the disk (progress chains and car files).
    static int PendingSaves();
    // Works the file queue until every save has finished: before the process exits.
    static void FinishWrites();
    // Forgets the files that could not be set aside (tests).
    static void Reset();
};

}  // namespace Tarvik
