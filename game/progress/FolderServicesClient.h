#pragma once
// A game service kept in a local folder, for one player: the profile, saved games, achievements with the
// targets of the settings, and the best score per leaderboard. Several installations may share the folder;
// it then carries the progress from one to the other as a cloud would. Without a folder the player cannot
// sign in. Every answer comes in a later frame.
//
//     <folder>/Player.json                {"DisplayName": ...}
//     <folder>/SavedGames/<name>.json     {"Description": ..., "Data": Base64 of the bytes}
//     <folder>/Achievements.json          {"Achievements": [{"Id", "Steps", "Unlocked"}, ...]}
//     <folder>/Leaderboards.json          {"Leaderboards": [{"Id", "Best"}, ...]}
//
// The service's two screens are plain lists; this client provides their rows and announces when one is
// asked for, and the UI draws them.

#include "engine/scene/Event.h"
#include "game/progress/GameServicesClient.h"
#include "game/progress/ServicesSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class FolderServicesClient final : public GameServicesClient,
                                   public std::enable_shared_from_this<FolderServicesClient> {
public:
    struct AchievementRow {
        std::string Id;
        std::int32_t Steps = 0;
        std::int32_t Target = 0;  // 0: unlocked at once
        bool Unlocked = false;
    };
    struct LeaderboardRow {
        std::string PlayerName;
        std::int64_t Score = 0;
    };
    enum class Screen { Achievements, Leaderboard };

    // Made through std::make_shared: pending answers hold the client weakly.
    FolderServicesClient(std::filesystem::path folder, std::shared_ptr<const ServicesSettings> settings);

    void Activate() override;
    void SignIn(std::function<void(SignInStatus)> callback) override;
    bool IsSignedIn() const override { return signedIn_; }
    std::string DisplayName() const override { return displayName_; }
    void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                       std::function<void(RequestStatus, const SavedGame&)> callback) override;
    void WriteSavedGame(const SavedGame& game, const std::string& newDescription, std::string data,
                        std::function<void(RequestStatus, const SavedGame&)> callback) override;
    void ReadSavedGame(const SavedGame& game,
                       std::function<void(RequestStatus, const std::string& data)> callback) override;
    void UnlockAchievement(const std::string& id, std::function<void(bool)> callback) override;
    void IncrementAchievement(const std::string& id, std::int32_t steps,
                              std::function<void(bool)> callback) override;
    void ReportScore(std::int64_t score, const std::string& leaderboardId,
                     std::function<void(bool)> callback) override;
    void ShowAchievements() override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    const std::filesystem::path& Folder() const { return folder_; }
    // Rows of the two screens: every achievement of the settings in their order; the player's best score.
    std::vector<AchievementRow> Achievements() const;
    std::vector<LeaderboardRow> Leaderboard(const std::string& leaderboardId) const;
    // Raised when a screen is asked for, with the leaderboard id for the leaderboard screen.
    Engine::Event<Screen, std::string>& OnShowScreen() { return onShowScreen_; }

private:
    struct Progress {
        std::string Id;
        std::int32_t Steps = 0;
        bool Unlocked = false;
    };
    struct Score {
        std::string Id;
        std::int64_t Best = 0;
    };

    // Runs the work in the next frame while this client lives.
    void Later(std::function<void(FolderServicesClient&)> work);
    SignInStatus DoSignIn();
    void ReadAchievements();
    void ReadScores();
    bool WriteAchievements() const;
    bool WriteScores() const;
    std::filesystem::path SavedGamePath(const std::string& name) const;
    const AchievementSetting* FindSetting(const std::string& id) const;
    Progress& ProgressOf(const std::string& id);

    std::filesystem::path folder_;
    std::shared_ptr<const ServicesSettings> settings_;
    bool signedIn_ = false;
    std::string displayName_;
    std::vector<Progress> achievements_;
    std::vector<Score> scores_;
    Engine::Event<Screen, std::string> onShowScreen_;
};

}  // namespace Tarvik
