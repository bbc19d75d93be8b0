#pragma once
// The game-services back end: signs the player in, keeps the progress as the one saved game
// "ProgressFile", reports achievements and the distance leaderboard, and opens the service's screens.
// Without sign-in every cloud and achievement call quietly does nothing. A sign-in that does not answer
// within SignInTimeoutSeconds counts as signed out for the rest of the process.

#include "game/progress/GameServicesClient.h"
#include "game/progress/ImplSDK.h"
#include "game/progress/ServicesSettings.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tarvik {

class GooglePlaySDK final : public ImplSDK, public std::enable_shared_from_this<GooglePlaySDK> {
public:
    static constexpr std::string_view ProgressFileName = "ProgressFile";
    static constexpr float SignInTimeoutSeconds = 5;

    // Made through std::make_shared: the client's answers hold the back end weakly.
    GooglePlaySDK(std::shared_ptr<GameServicesClient> client,
                  std::shared_ptr<const ServicesSettings> settings);

    std::string ID() const override;
    std::string PlayerName() const override { return playerName_; }
    std::int32_t FriendsCount() const override { return 0; }
    bool Initialized() const override { return initialized_; }
    bool IsAuthenticated() const override;
    void Authenticate() override;
    void SaveProgress(const std::string& data) override;
    void LoadProgress(std::function<void(const std::string&)> callBack,
                      std::function<void()> onEmpty) override;
    void OpenAchivsWindow() override;
    void AddMoneyStats(std::int32_t money) override;
    void AddWin(std::int32_t difficulty) override;
    void OnBuyCar() override;
    void OnUpgradeCar(bool isFullUpgrade) override;
    void AddDriveDistance(std::int32_t kilometers) override;
    void AddRaceWithoutCrashes() override;
    void OnCompleteGroup(std::int32_t groupIndex) override;
    void WheelLose() override;
    void EngineLose() override;
    void WithoutWheel(bool firstPlace) override;
    void AddRestart() override;
    void OpenLeadersWindow() override;
    void ReportDistance(std::int32_t distance) override;

    // The request the next cloud answers serve: the latest one replaces an earlier one still pending.
    const std::string& Progress() const { return progress_; }

private:
    void ProcessAuthentication(SignInStatus status);
    void SignInTimedOut();
    void TryCompleteAchivenmet(AchievementRole role);
    void IncrementAchievement(AchievementRole role, std::int32_t count);
    static void AchievementCallBack(bool success);

    std::shared_ptr<GameServicesClient> client_;
    std::shared_ptr<const ServicesSettings> settings_;
    std::string playerName_;
    std::string progress_;
    std::function<void(const std::string&)> OnLoadProgressCallBack;
    std::function<void()> onLoadProgressEmpty_;
    bool initialized_ = false;
    bool timedOut_ = false;
};

}  // namespace Tarvik
