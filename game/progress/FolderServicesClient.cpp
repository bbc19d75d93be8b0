/*
 * Answers the game service's requests from JSON files in one folder. A request packs its arguments
 * and callback into work that Later runs one frame on; there the sign-in and the input are
 * checked, the file is read or written, and the callback, if there is one, gets the outcome.
 * SignIn has to succeed first, because the saved game, achievement and score requests are refused
 * while signedIn_ is false. Achievements and scores also live in memory: a change rereads the
 * file, alters the list and writes it back whole, while the rows for the screens come from memory
 * alone.
 */
#include "game/progress/FolderServicesClient.h"

#include "engine/platform/Log.h"
#include "engine/scene/Routine.h"
#include "engine/storage/CryptoPrimitives.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "game/core/CoroutineHelper.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <system_error>

namespace Tarvik {
namespace {

namespace fs = std::filesystem;

// The quoted names in Fields are the keys in the file, for this and the records below. A member
// can be renamed freely, but a changed key no longer finds the values in files already written.
struct ProfileFile {
    std::string DisplayName;
    template <class F>
    void Fields(F& f) {
        f("DisplayName", DisplayName);
    }
};

// Data is Base64 because the saved bytes can have any value, which a JSON string cannot carry as
// they are.
struct SavedGameFile {
    std::string Description;
    std::string Data;  // Base64
    template <class F>
    void Fields(F& f) {
        f("Description", Description);
        f("Data", Data);
    }
};

struct AchievementEntry {
    std::string Id;
    std::int32_t Steps = 0;
    bool Unlocked = false;
    template <class F>
    void Fields(F& f) {
        f("Id", Id);
        f("Steps", Steps);
        f("Unlocked", Unlocked);
    }
};

struct AchievementsFile {
    std::vector<AchievementEntry> Achievements;
    template <class F>
    void Fields(F& f) {
        f("Achievements", Achievements);
    }
};

struct ScoreEntry {
    std::string Id;
    std::int64_t Best = 0;
    template <class F>
    void Fields(F& f) {
        f("Id", Id);
        f("Best", Best);
    }
};

struct ScoresFile {
    std::vector<ScoreEntry> Leaderboards;
    template <class F>
    void Fields(F& f) {
        f("Leaderboards", Leaderboards);
    }
};

// Missing and Damaged are kept apart because callers treat them differently: a missing file is a
// normal first use and leaves the record at its defaults, a damaged one fails the request or, in
// ReadState, is moved aside.
enum class ReadOutcome { Missing, Read, Damaged };

// Reads a JSON file of the service into `record`.
template <class T>
ReadOutcome ReadRecord(const fs::path& path, T& record) {
    std::error_code ec;
    if (!fs::exists(path, ec))
        return ReadOutcome::Missing;
    std::string error;
    const auto text = Engine::Files::ReadAll(path, &error);
    if (!text) {
        Engine::Log::Error("Cannot read {0}", error);
        return ReadOutcome::Damaged;
    }
    Engine::Json::ReadOptions options;
    options.documentName = path.string();
    if (const auto read = Engine::Json::Read(*text, record, options); !read) {
        Engine::Log::Error("{0}", read.FirstError());
        return ReadOutcome::Damaged;
    }
    return ReadOutcome::Read;
}

// Takes the record by value because Fields is not const, so writing needs an object of its own
// that may be modified.
template <class T>
bool WriteRecord(const fs::path& path, T record) {
    std::string error;
    if (Engine::Files::WriteAtomic(path, Engine::Json::Write(record), &error))
        return true;
    Engine::Log::Error("Cannot save {0}", error);
    return false;
}

// A damaged state file of the service is kept under another name; the state starts afresh.
template <class T>
void ReadState(const fs::path& path, T& record) {
    if (ReadRecord(path, record) != ReadOutcome::Damaged)
        return;
    // Drops whatever a failed read left in the record, so that the fresh state starts from the
    // defaults.
    record = T{};
    if (const auto aside = Engine::Files::MoveAside(path, "rejected"))
        Engine::Log::Warning("{0} kept as {1}; the service starts it afresh", path.string(), aside->string());
}

// The result is never empty: an unset or empty USER gives "Player". DoSignIn counts on this, since
// it takes an empty name for one still to be filled in.
std::string LoginName() {
    const char* user = std::getenv("USER");
    return user && *user ? std::string(user) : std::string("Player");
}

// The work is a by-value parameter, so it lives in the coroutine's own frame across the wait; a
// reference would dangle once Later has returned.
Engine::Routine NextFrame(std::function<void()> work) {
    co_await Engine::Wait::NextFrame();
    work();
}

}  // namespace

FolderServicesClient::FolderServicesClient(fs::path folder, std::shared_ptr<const ServicesSettings> settings)
    : folder_(std::move(folder)), settings_(std::move(settings)) {}

// If the client is gone by the next frame, the work is dropped and its callback never runs. The
// same happens to a client that no shared_ptr owns, since weak_from_this is then empty.
void FolderServicesClient::Later(std::function<void(FolderServicesClient&)> work) {
    std::weak_ptr<FolderServicesClient> self = weak_from_this();
    auto routine = NextFrame([self, work = std::move(work)] {
        // The locked pointer also keeps the client alive until the work returns, even if a
        // callback releases its last other owner.
        if (const auto client = self.lock())
            work(*client);
    });
    CoroutineHelper::LaunchCoroutine(std::move(routine));
}

void FolderServicesClient::Activate() {}

void FolderServicesClient::SignIn(std::function<void(SignInStatus)> callback) {
    Later([callback = std::move(callback)](FolderServicesClient& client) {
        const SignInStatus status = client.DoSignIn();
        // Set before the callback runs, so the callback already sees the new state in IsSignedIn.
        // A repeated sign-in that fails signs the player out.
        client.signedIn_ = status == SignInStatus::Success;
        if (callback)
            callback(status);
    });
}

// Without a folder or settings the answer is Canceled; InternalError means that the profile could
// not be read or written.
SignInStatus FolderServicesClient::DoSignIn() {
    if (folder_.empty() || !settings_)
        return SignInStatus::Canceled;
    ProfileFile profile;
    const fs::path profilePath = folder_ / "Player.json";
    const ReadOutcome read = ReadRecord(profilePath, profile);
    if (read == ReadOutcome::Damaged)
        return SignInStatus::InternalError;
    // A profile with an empty name is treated like a missing one: it gets the login name and is
    // written back at once, so later sign-ins find the same name.
    if (read == ReadOutcome::Missing || profile.DisplayName.empty()) {
        profile.DisplayName = LoginName();
        if (!WriteRecord(profilePath, profile))
            return SignInStatus::InternalError;
    }
    // Reached only when the profile is in order, so a failed sign-in leaves the earlier name,
    // achievements and scores in memory. Both lists are loaded here so that the screens have rows
    // before the first change.
    displayName_ = profile.DisplayName;
    ReadAchievements();
    ReadScores();
    return SignInStatus::Success;
}

// Another installation may have changed the state since: each change starts from what the folder holds.
void FolderServicesClient::ReadAchievements() {
    AchievementsFile achievements;
    ReadState(folder_ / "Achievements.json", achievements);
    achievements_.clear();
    for (const AchievementEntry& entry : achievements.Achievements)
        achievements_.push_back({entry.Id, entry.Steps, entry.Unlocked});
}

void FolderServicesClient::ReadScores() {
    ScoresFile scores;
    ReadState(folder_ / "Leaderboards.json", scores);
    scores_.clear();
    for (const ScoreEntry& entry : scores.Leaderboards)
        scores_.push_back({entry.Id, entry.Best});
}

// The name goes into the path as it stands, "slot1" giving SavedGames/slot1.json, so each request
// checks it with IsSafeFileName before calling this.
fs::path FolderServicesClient::SavedGamePath(const std::string& name) const {
    return folder_ / "SavedGames" / (name + ".json");
}

void FolderServicesClient::OpenSavedGame(const std::string& name, SavedGameSource, SavedGameConflict,
                                         std::function<void(RequestStatus, const SavedGame&)> callback) {
    // One copy per name in one folder: there is never a conflict to resolve, nor a cache.
    Later([name, callback = std::move(callback)](FolderServicesClient& client) {
        SavedGame game{name, {}, false};
        RequestStatus status = RequestStatus::Success;
        SavedGameFile file;
        if (!client.signedIn_) {
            status = RequestStatus::NotSignedIn;
        } else if (!Engine::Files::IsSafeFileName(name)) {
            status = RequestStatus::BadInput;
        } else if (ReadRecord(client.SavedGamePath(name), file) == ReadOutcome::Damaged) {
            status = RequestStatus::InternalError;
        } else {
            // A missing file also gets here: the game opens with the default description, and the
            // file first appears with WriteSavedGame. IsOpen is set on this path only, and reading
            // or writing a game without it answers BadInput.
            game.Description = file.Description;
            game.IsOpen = true;
        }
        if (callback)
            callback(status, game);
    });
}

void FolderServicesClient::WriteSavedGame(const SavedGame& game, const std::string& newDescription,
                                          std::string data,
                                          std::function<void(RequestStatus, const SavedGame&)> callback) {
    Later([game, newDescription, data = std::move(data),
           callback = std::move(callback)](FolderServicesClient& client) {
        // The copy handed to the callback takes the new description only once the file is written;
        // after a failure it still describes the game as it was passed in.
        SavedGame committed = game;
        RequestStatus status = RequestStatus::Success;
        if (!client.signedIn_) {
            status = RequestStatus::NotSignedIn;
        } else if (!game.IsOpen || !Engine::Files::IsSafeFileName(game.Name)) {
            status = RequestStatus::BadInput;
        } else {
            // Base64Encode works on unsigned bytes, hence the cast; the data "abc" is stored as
            // "YWJj".
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
            SavedGameFile file{newDescription, Engine::Crypto::Base64Encode(std::span(bytes, data.size()))};
            if (WriteRecord(client.SavedGamePath(game.Name), file)) {
                committed.Description = newDescription;
            } else {
                status = RequestStatus::InternalError;
            }
        }
        if (callback)
            callback(status, committed);
    });
}

void FolderServicesClient::ReadSavedGame(const SavedGame& game,
                                         std::function<void(RequestStatus, const std::string&)> callback) {
    Later([game, callback = std::move(callback)](FolderServicesClient& client) {
        RequestStatus status = RequestStatus::Success;
        // Stays empty on every failure, so the callback has to go by the status to tell that from
        // a game without data.
        std::string data;
        SavedGameFile file;
        if (!client.signedIn_) {
            status = RequestStatus::NotSignedIn;
        } else if (!game.IsOpen || !Engine::Files::IsSafeFileName(game.Name)) {
            status = RequestStatus::BadInput;
        } else if (ReadRecord(client.SavedGamePath(game.Name), file) == ReadOutcome::Damaged) {
            status = RequestStatus::InternalError;
        } else if (const auto bytes = Engine::Crypto::Base64Decode(file.Data)) {
            data.assign(bytes->begin(), bytes->end());
        } else {
            Engine::Log::Error("{0}: Data is not Base64", client.SavedGamePath(game.Name).string());
            status = RequestStatus::InternalError;
        }
        if (callback)
            callback(status, data);
    });
}

// Null for an id the settings do not list, which is how requests for unknown achievements come to
// answer false. The pointer leads into settings_ and must not outlive them.
const AchievementSetting* FolderServicesClient::FindSetting(const std::string& id) const {
    if (!settings_)
        return nullptr;
    for (const AchievementSetting& setting : settings_->Achievements) {
        if (setting.Id == id)
            return &setting;
    }
    return nullptr;
}

// Adds a locked entry with 0 steps for an id not seen before, so there is always one to return.
// The reference is good only until achievements_ is next refilled or grows.
FolderServicesClient::Progress& FolderServicesClient::ProgressOf(const std::string& id) {
    for (Progress& progress : achievements_) {
        if (progress.Id == id)
            return progress;
    }
    achievements_.push_back({id, 0, false});
    return achievements_.back();
}

// Writes the whole list, including ids the settings do not name, so entries that another
// installation stored survive the rewrite.
bool FolderServicesClient::WriteAchievements() const {
    AchievementsFile file;
    for (const Progress& progress : achievements_)
        file.Achievements.push_back({progress.Id, progress.Steps, progress.Unlocked});
    return WriteRecord(folder_ / "Achievements.json", file);
}

bool FolderServicesClient::WriteScores() const {
    ScoresFile file;
    for (const Score& score : scores_)
        file.Leaderboards.push_back({score.Id, score.Best});
    return WriteRecord(folder_ / "Leaderboards.json", file);
}

void FolderServicesClient::UnlockAchievement(const std::string& id, std::function<void(bool)> callback) {
    Later([id, callback = std::move(callback)](FolderServicesClient& client) {
        const AchievementSetting* setting = client.FindSetting(id);
        bool ok = client.signedIn_ && setting != nullptr;
        if (ok) {
            // Has to come before ProgressOf: the reload empties and refills the list, which would
            // leave a reference taken earlier dangling.
            client.ReadAchievements();
            Progress& progress = client.ProgressOf(id);
            progress.Unlocked = true;
            // IncrementAchievement works out Unlocked from Steps, so the steps have to reach the
            // target here too. With target 10, a later step gives min(11, 10) = 10 and it stays
            // unlocked; had Steps stayed at 0, that step would give 1 and lock it again.
            progress.Steps = setting->Target;
            ok = client.WriteAchievements();
        }
        if (callback)
            callback(ok);
    });
}

void FolderServicesClient::IncrementAchievement(const std::string& id, std::int32_t steps,
                                                std::function<void(bool)> callback) {
    Later([id, steps, callback = std::move(callback)](FolderServicesClient& client) {
        const AchievementSetting* setting = client.FindSetting(id);
        // Only incremental achievements count steps, and steps never go back.
        bool ok = client.signedIn_ && setting != nullptr && setting->Target > 0 && steps >= 0;
        if (ok) {
            client.ReadAchievements();
            Progress& progress = client.ProgressOf(id);
            // Added in 64 bits so that a large step count cannot overflow, then capped at the
            // target. With target 100 and 95 steps so far, 3 more give 98 and leave it locked,
            // while 10 more give min(105, 100) = 100 and unlock it.
            const std::int64_t sum = static_cast<std::int64_t>(progress.Steps) + steps;
            progress.Steps = static_cast<std::int32_t>(std::min<std::int64_t>(sum, setting->Target));
            progress.Unlocked = progress.Steps >= setting->Target;
            ok = client.WriteAchievements();
        }
        if (callback)
            callback(ok);
    });
}

void FolderServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> callback) {
    Later([score, leaderboardId, callback = std::move(callback)](FolderServicesClient& client) {
        // Only the one leaderboard named in the settings takes scores; another id answers false
        // before the file is touched.
        bool ok =
            client.signedIn_ && client.settings_ && leaderboardId == client.settings_->DistanceLeaderboard;
        if (ok) {
            client.ReadScores();
            auto it = std::find_if(client.scores_.begin(), client.scores_.end(),
                                   [&](const Score& s) { return s.Id == leaderboardId; });
            if (it == client.scores_.end()) {
                client.scores_.push_back({leaderboardId, score});
            } else {
                // A lower score is not a failure: with 500 stored, a report of 300 keeps 500, and
                // the answer is still true if the write succeeds.
                it->Best = std::max(it->Best, score);
            }
            ok = client.WriteScores();
        }
        if (callback)
            callback(ok);
    });
}

void FolderServicesClient::ShowAchievements() {
    // Raised within the call itself, not through Later, so listeners run before this returns.
    onShowScreen_.SafeInvoke(Screen::Achievements, std::string());
}

void FolderServicesClient::ShowLeaderboard(const std::string& leaderboardId) {
    onShowScreen_.SafeInvoke(Screen::Leaderboard, leaderboardId);
}

// Joins the settings with the progress in memory by id. A listed achievement without progress
// shows as locked with 0 steps, and progress for an unlisted id gets no row. The values are as old
// as the last sign-in or achievement change here; the folder is not read again.
std::vector<FolderServicesClient::AchievementRow> FolderServicesClient::Achievements() const {
    std::vector<AchievementRow> rows;
    if (!settings_)
        return rows;
    for (const AchievementSetting& setting : settings_->Achievements) {
        AchievementRow row{setting.Id, 0, setting.Target, false};
        for (const Progress& progress : achievements_) {
            if (progress.Id == setting.Id) {
                row.Steps = progress.Steps;
                row.Unlocked = progress.Unlocked;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// An id without a score gives an empty list. The player's name is the one from the last successful
// sign-in, since the scores file holds none.
std::vector<FolderServicesClient::LeaderboardRow> FolderServicesClient::Leaderboard(
    const std::string& leaderboardId) const {
    std::vector<LeaderboardRow> rows;
    for (const Score& score : scores_) {
        if (score.Id == leaderboardId)
            rows.push_back({displayName_, score.Best});
    }
    return rows;
}

}  // namespace Tarvik
