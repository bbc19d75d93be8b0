#pragma once
// The port of the online game service: sign-in, the player's name, one saved game holding the progress,
// achievements and the distance leaderboard, and the service's own screens. Results arrive later, on the
// main thread.

#include <cstdint>
#include <functional>
#include <string>

namespace Tarvik {

class ImplSDK {
public:
    virtual ~ImplSDK() = default;

    // The fixed player id: the same for every installation and account; the save files are named after it.
    virtual std::string ID() const = 0;
    virtual std::string PlayerName() const = 0;
    virtual std::int32_t FriendsCount() const = 0;
    // Sign-in has answered, successfully or not.
    virtual bool Initialized() const = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate() = 0;
    // Uploads the progress text as the saved game (signed in only).
    virtual void SaveProgress(const std::string& data) = 0;
    // Reads the saved game: `callBack` gets its text; `onEmpty` runs instead when the service holds none.
    // Neither runs when the player is not signed in or the saved game cannot be read.
    virtual void LoadProgress(std::function<void(const std::string&)> callBack,
                              std::function<void()> onEmpty) = 0;
    virtual void OpenAchivsWindow() = 0;
    virtual void AddMoneyStats(std::int32_t money) = 0;
    virtual void AddWin(std::int32_t difficulty) = 0;
    virtual void OnBuyCar() = 0;
    virtual void OnUpgradeCar(bool isFullUpgrade) = 0;
    virtual void AddDriveDistance(std::int32_t kilometers) = 0;
    virtual void AddRaceWithoutCrashes() = 0;
    virtual void OnCompleteGroup(std::int32_t groupIndex) = 0;
    virtual void WheelLose() = 0;
    virtual void EngineLose() = 0;
    virtual void WithoutWheel(bool firstPlace) = 0;
    virtual void AddRestart() = 0;
    virtual void OpenLeadersWindow() = 0;
    virtual void ReportDistance(std::int32_t distance) = 0;
};

}  // namespace Tarvik
