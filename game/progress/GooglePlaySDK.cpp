/*
 * Passes the game's progress, achievement and score calls on to a GameServicesClient, once a
 * player is signed in. Authenticate starts a sign-in and a timer together; whichever finishes
 * first sets initialized_, and the other then changes nothing. Saving and loading both take two
 * steps, opening the saved game and then writing or reading it, with the data kept in members
 * between the steps. IsAuthenticated gates the cloud, achievement and score calls, while the two
 * screen calls need no sign-in here. Callbacks that come back to this object hold it weakly, so an
 * answer that outlives it is dropped.
 */
#include "game/progress/GooglePlaySDK.h"

#include "engine/platform/Log.h"
#include "engine/scene/Routine.h"
#include "game/core/CoroutineHelper.h"
#include "game/core/MathExtentions.h"
#include "game/progress/LocalClock.h"

namespace Tarvik {
namespace {

// The action is taken by value, so it lives in the coroutine's frame until the wait is over, long
// after the caller has returned.
Engine::Routine AfterRealSeconds(float seconds, std::function<void()> action) {
    co_await Engine::Wait::RealSeconds(seconds);
    action();
}

}  // namespace

std::string_view ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success:
            return "Success";
        case SignInStatus::Canceled:
            return "Canceled";
        case SignInStatus::InternalError:
            return "InternalError";
    }
    // Reached only by a value that is none of the enumerators, since each of those returns above.
    return "Unknown";
}

std::string_view ToString(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success:
            return "Success";
        case RequestStatus::TimedOut:
            return "TimedOut";
        case RequestStatus::InternalError:
            return "InternalError";
        case RequestStatus::NotSignedIn:
            return "NotSignedIn";
        case RequestStatus::BadInput:
            return "BadInput";
    }
    return "Unknown";
}

GooglePlaySDK::GooglePlaySDK(std::shared_ptr<GameServicesClient> client,
                             std::shared_ptr<const ServicesSettings> settings)
    : client_(std::move(client)), settings_(std::move(settings)) {
    // Gives PlayerName something to show before sign-in. ID reads settings_, which is already set
    // because the initializer list runs before this body.
    playerName_ = ID();
}

std::string GooglePlaySDK::ID() const {
    return settings_ ? settings_->LocalPlayerId : std::string();
}

// timedOut_ overrides the client: if the client signs in after the timeout, this still answers
// false, so the session stays signed out as the game was told.
bool GooglePlaySDK::IsAuthenticated() const {
    return !timedOut_ && client_ && client_->IsSignedIn();
}

void GooglePlaySDK::Authenticate() {
    playerName_ = ID();
    if (!client_ || !settings_) {
        Engine::Log::Error("The game services have no client or no settings");
        // Even without a client or settings the attempt must end as answered, or code waiting for
        // Initialized would wait forever.
        ProcessAuthentication(SignInStatus::InternalError);
        return;
    }
    client_->Activate();
    // weak_from_this works only when a shared_ptr owns this object, so Authenticate can't be
    // called from the constructor.
    std::weak_ptr<GooglePlaySDK> self = weak_from_this();
    client_->SignIn([self](SignInStatus status) {
        if (const auto sdk = self.lock())
            sdk->ProcessAuthentication(status);
    });
    // The timer isn't cancelled by an answer. An answer after 3 s sets initialized_, and the timer
    // at 5 s returns at once; an answer after 7 s finds initialized_ already set and is ignored.
    auto timeout = AfterRealSeconds(SignInTimeoutSeconds, [self] {
        if (const auto sdk = self.lock())
            sdk->SignInTimedOut();
    });
    CoroutineHelper::LaunchCoroutine(std::move(timeout));
}

// A failed or cancelled sign-in also counts as answered: only the name differs, staying the fixed
// id. The name is set before initialized_, so whoever waits for Initialized already sees the final
// one.
void GooglePlaySDK::ProcessAuthentication(SignInStatus status) {
    if (initialized_)
        return;  // too late: the game went on signed out
    if (status != SignInStatus::Success) {
        Engine::Log::Warning("ProcessAuthentication is {0}", ToString(status));
    } else {
        playerName_ = client_->DisplayName();
    }
    initialized_ = true;
}

void GooglePlaySDK::SignInTimedOut() {
    if (initialized_)
        return;
    Engine::Log::Warning("Sign-in did not answer within {0} s: going on signed out", SignInTimeoutSeconds);
    // Nothing in this class clears this flag again, so calling Authenticate a second time doesn't
    // lift the timeout.
    timedOut_ = true;
    initialized_ = true;
}

void GooglePlaySDK::SaveProgress(const std::string& data) {
    if (!IsAuthenticated())
        return;
    // The text waits here until the saved game is open. If a second save comes before the first
    // open is answered, both writes send the second text, so an older one can't overwrite it.
    progress_ = data;
    std::weak_ptr<GooglePlaySDK> self = weak_from_this();
    client_->OpenSavedGame(
        std::string(ProgressFileName), SavedGameSource::CacheOrNetwork, SavedGameConflict::MostRecentlySaved,
        [self](RequestStatus status, const SavedGame& game) {
            const auto sdk = self.lock();
            if (!sdk || status != RequestStatus::Success)
                return;
            const std::string description = "Saved game at " + LocalClock::Text(LocalClock::NowTicks());
            // The write's callback only logs and captures nothing, so it may run after this object
            // is gone.
            sdk->client_->WriteSavedGame(
                game, description, sdk->progress_, [](RequestStatus written, const SavedGame& committed) {
                    if (written == RequestStatus::Success) {
                        Engine::Log::Info("Game {0} saved", committed.Description);
                    } else {
                        Engine::Log::Warning("Error saving game: {0}", ToString(written));
                    }
                });
        });
}

void GooglePlaySDK::LoadProgress(std::function<void(const std::string&)> callBack,
                                 std::function<void()> onEmpty) {
    if (!IsAuthenticated())
        return;
    // Stored only past the sign-in check, so a call made while signed out leaves an earlier pair
    // in place.
    OnLoadProgressCallBack = std::move(callBack);
    onLoadProgressEmpty_ = std::move(onEmpty);
    std::weak_ptr<GooglePlaySDK> self = weak_from_this();
    client_->OpenSavedGame(
        std::string(ProgressFileName), SavedGameSource::CacheOrNetwork, SavedGameConflict::MostRecentlySaved,
        [self](RequestStatus status, const SavedGame& game) {
            const auto sdk = self.lock();
            if (!sdk || status != RequestStatus::Success)
                return;
            // Reading is a second round trip, so the back end is held weakly and locked again; it
            // may have gone since the open was answered.
            sdk->client_->ReadSavedGame(game, [self](RequestStatus read, const std::string& data) {
                const auto sdk = self.lock();
                if (!sdk)
                    return;
                if (read != RequestStatus::Success) {
                    Engine::Log::Warning("Error loading game: {0}", ToString(read));
                    return;
                }
                Engine::Log::Info("Game loaded, success: {0}", ToString(read));
                // A successful read of an empty text means the service holds no progress yet. Both
                // functions are tested before use because calling an empty std::function throws.
                if (!data.empty()) {
                    if (sdk->OnLoadProgressCallBack)
                        sdk->OnLoadProgressCallBack(data);
                } else if (sdk->onLoadProgressEmpty_) {
                    sdk->onLoadProgressEmpty_();
                }
            });
        });
}

void GooglePlaySDK::TryCompleteAchivenmet(AchievementRole role) {
    if (!IsAuthenticated())
        return;
    client_->UnlockAchievement(settings_->AchievementId(role), &GooglePlaySDK::AchievementCallBack);
}

void GooglePlaySDK::IncrementAchievement(AchievementRole role, std::int32_t count) {
    if (!IsAuthenticated())
        return;
    client_->IncrementAchievement(settings_->AchievementId(role), count, &GooglePlaySDK::AchievementCallBack);
}

// Static, so the client can keep it without holding the back end; it also receives the answer to
// ReportScore.
void GooglePlaySDK::AchievementCallBack(bool success) {
    if (!success)
        Engine::Log::Error("The achievement didn't change for some reason.");
}

void GooglePlaySDK::OpenAchivsWindow() {
    if (client_)
        client_->ShowAchievements();
}

void GooglePlaySDK::OpenLeadersWindow() {
    if (client_ && settings_)
        client_->ShowLeaderboard(settings_->DistanceLeaderboard);
}

// Money counts in whole hundreds, rounded separately on each call: 1260 gives 12.6 and so 13
// steps, while 30 gives 0.3 and so 0.
void GooglePlaySDK::AddMoneyStats(std::int32_t money) {
    const std::int32_t hundreds = MathExtentions::RoundToInt(static_cast<float>(money) * 0.01f);
    for (const auto role : {AchievementRole::MoneyEarned1, AchievementRole::MoneyEarned2,
                            AchievementRole::MoneyEarned3, AchievementRole::MoneyEarned4})
        IncrementAchievement(role, hundreds);
}

// No record is kept of what is already unlocked, so the unlock is sent again on each win.
// Difficulties above 2 count as hard: a win at 3 sends two unlocks and six increments, a win at 2
// one unlock and three.
void GooglePlaySDK::AddWin(std::int32_t difficulty) {
    TryCompleteAchivenmet(AchievementRole::FirstWin);
    for (const auto role : {AchievementRole::Wins1, AchievementRole::Wins2, AchievementRole::Wins3})
        IncrementAchievement(role, 1);
    if (difficulty > 2) {
        TryCompleteAchivenmet(AchievementRole::FirstHardWin);
        for (const auto role :
             {AchievementRole::HardWins1, AchievementRole::HardWins2, AchievementRole::HardWins3})
            IncrementAchievement(role, 1);
    }
}

void GooglePlaySDK::OnBuyCar() {
    TryCompleteAchivenmet(AchievementRole::FirstCarBought);
    IncrementAchievement(AchievementRole::CarsBought, 1);
}

void GooglePlaySDK::OnUpgradeCar(bool isFullUpgrade) {
    TryCompleteAchivenmet(AchievementRole::FirstUpgrade);
    if (isFullUpgrade)
        TryCompleteAchivenmet(AchievementRole::FullUpgrade);
}

void GooglePlaySDK::AddDriveDistance(std::int32_t kilometers) {
    for (const auto role : {AchievementRole::Distance1, AchievementRole::Distance2,
                            AchievementRole::Distance3, AchievementRole::Distance4})
        IncrementAchievement(role, kilometers);
}

void GooglePlaySDK::AddRaceWithoutCrashes() {
    TryCompleteAchivenmet(AchievementRole::FirstCleanRace);
    for (const auto role :
         {AchievementRole::CleanRaces1, AchievementRole::CleanRaces2, AchievementRole::CleanRaces3})
        IncrementAchievement(role, 1);
}

void GooglePlaySDK::OnCompleteGroup(std::int32_t groupIndex) {
    if (groupIndex < 0 || groupIndex > 4)
        return;
    // Relies on the five group roles standing next to each other in AchievementRole: index 0 gives
    // GroupCompleted1 and index 4 the fourth role after it. Reordering the enum would unlock the
    // wrong ones.
    TryCompleteAchivenmet(
        static_cast<AchievementRole>(static_cast<int>(AchievementRole::GroupCompleted1) + groupIndex));
}

void GooglePlaySDK::WheelLose() {
    TryCompleteAchivenmet(AchievementRole::WheelLost);
}

void GooglePlaySDK::EngineLose() {
    TryCompleteAchivenmet(AchievementRole::EngineLost);
}

// A win without a wheel is also a finish without one, so first place unlocks both.
void GooglePlaySDK::WithoutWheel(bool firstPlace) {
    TryCompleteAchivenmet(AchievementRole::FinishedWithoutWheel);
    if (firstPlace)
        TryCompleteAchivenmet(AchievementRole::WonWithoutWheel);
}

void GooglePlaySDK::AddRestart() {
    IncrementAchievement(AchievementRole::Restarts, 1);
}

// The distance is sent unscaled, only widened to the 64-bit score the client takes.
void GooglePlaySDK::ReportDistance(std::int32_t distance) {
    if (!IsAuthenticated())
        return;
    client_->ReportScore(static_cast<std::int64_t>(distance), settings_->DistanceLeaderboard,
                         &GooglePlaySDK::AchievementCallBack);
}

}  // namespace Tarvik
