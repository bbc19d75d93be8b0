#pragma once
// The client of a game service as the back end uses it. Every answer arrives through its callback on the
// main thread, in a later frame than the call.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Tarvik {

enum class SignInStatus { Success, Canceled, InternalError };
enum class RequestStatus { Success, TimedOut, InternalError, NotSignedIn, BadInput };
enum class SavedGameSource { CacheOrNetwork, NetworkOnly };
enum class SavedGameConflict { MostRecentlySaved, LongestPlaytime };

std::string_view ToString(SignInStatus status);
std::string_view ToString(RequestStatus status);

struct SavedGame {
    std::string Name;
    std::string Description;
    bool IsOpen = false;
};

class GameServicesClient {
public:
    virtual ~GameServicesClient() = default;

    // Makes this client the active game service; once, before sign-in.
    virtual void Activate() = 0;
    // The callback runs exactly once.
    virtual void SignIn(std::function<void(SignInStatus)> callback) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string DisplayName() const = 0;

    virtual void OpenSavedGame(const std::string& name, SavedGameSource source, SavedGameConflict conflict,
                               std::function<void(RequestStatus, const SavedGame&)> callback) = 0;
    virtual void WriteSavedGame(const SavedGame& game, const std::string& newDescription, std::string data,
                                std::function<void(RequestStatus, const SavedGame&)> callback) = 0;
    virtual void ReadSavedGame(const SavedGame& game,
                               std::function<void(RequestStatus, const std::string& data)> callback) = 0;

    virtual void UnlockAchievement(const std::string& id, std::function<void(bool)> callback) = 0;
    virtual void IncrementAchievement(const std::string& id, std::int32_t steps,
                                      std::function<void(bool)> callback) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                             std::function<void(bool)> callback) = 0;

    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace Tarvik
