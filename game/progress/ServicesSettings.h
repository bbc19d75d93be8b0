#pragma once
// The settings of the progress and game services, read once at start-up from "services.json" in the content
// folder: the seed text of the save pass phrase, the fixed player id, the folder of the local game service,
// and the service's achievement and leaderboard ids by role, with the targets of incremental achievements.
// The seed is file format: every build that must read the same saves uses the same text. It is never logged.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

// What each achievement stands for; the service knows them by their ids.
enum class AchievementRole : std::int32_t {
    MoneyEarned1,
    MoneyEarned2,
    MoneyEarned3,
    MoneyEarned4,
    FirstWin,
    Wins1,
    Wins2,
    Wins3,
    FirstHardWin,
    HardWins1,
    HardWins2,
    HardWins3,
    FirstCarBought,
    CarsBought,
    FirstUpgrade,
    FullUpgrade,
    Distance1,
    Distance2,
    Distance3,
    Distance4,
    FirstCleanRace,
    CleanRaces1,
    CleanRaces2,
    CleanRaces3,
    GroupCompleted1,
    GroupCompleted2,
    GroupCompleted3,
    GroupCompleted4,
    GroupCompleted5,
    WheelLost,
    EngineLost,
    FinishedWithoutWheel,
    WonWithoutWheel,
    Restarts,
};
inline constexpr int AchievementRoleCount = 34;

std::string_view ToString(AchievementRole role);
std::optional<AchievementRole> AchievementRoleFromString(std::string_view name);
// Incremental achievements count steps toward a target; the others are unlocked at once.
bool IsIncremental(AchievementRole role);

struct AchievementSetting {
    std::string Role;         // an AchievementRole name
    std::string Id;           // the service's id
    std::int32_t Target = 0;  // steps that unlock an incremental achievement; 0 for the others

    template <class F>
    void Fields(F& f) {
        f("Role", Role);
        f("Id", Id);
        f("Target", Target);
    }
};

struct ServicesSettings {
    static constexpr std::string_view FileName = "services.json";

    std::string SavePassSeed;
    std::string LocalPlayerId;
    // The local game service's folder; empty: no service, the player stays signed out. A relative path is
    // taken from the data folder.
    std::string ServiceFolder;
    std::vector<AchievementSetting> Achievements;  // one per role
    std::string DistanceLeaderboard;

    template <class F>
    void Fields(F& f) {
        f("SavePassSeed", SavePassSeed);
        f("LocalPlayerId", LocalPlayerId);
        f("ServiceFolder", ServiceFolder);
        f("Achievements", Achievements);
        f("DistanceLeaderboard", DistanceLeaderboard);
    }

    const AchievementSetting& Achievement(AchievementRole role) const;
    const std::string& AchievementId(AchievementRole role) const { return Achievement(role).Id; }
    // The service folder as a path: empty, absolute, or below the data folder.
    std::filesystem::path ServiceFolderPath() const;

    // Reads and checks a settings text; false with `error` naming the document and the key.
    static bool Parse(std::string_view text, const std::string& documentName, ServicesSettings& settings,
                      std::string& error);

    // The settings in use: read from the content folder on the first call, or those given to Set. None when
    // the file cannot be read or is faulty; the error is then logged once, naming the file.
    static std::shared_ptr<const ServicesSettings> Current();
    // Reads the file unless settings are in use; the start-up stops when this fails.
    static bool TryLoad(std::string& error);
    // The settings in use when they have been read; none otherwise, without reading.
    static std::shared_ptr<const ServicesSettings> Loaded();
    static void Set(std::shared_ptr<const ServicesSettings> settings);
    // Forgets the settings in use (tests).
    static void Reset();

private:
    bool Check(const std::string& documentName, std::string& error);
    std::array<std::size_t, AchievementRoleCount> byRole_{};
};

}  // namespace Tarvik
