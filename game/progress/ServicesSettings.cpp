/*
 * Reads the services settings from a JSON file under the content root, checks them as a whole and
 * shares one read-only object across the process. Current loads on first use through TryLoad,
 * which calls Parse, which calls Check; settings that fail at any stage are never published. Check
 * also builds the table from role to list position that Achievement looks up, so the lookup relies
 * on Check having run.
 */
#include "game/progress/ServicesSettings.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Json.h"

#include <fmt/format.h>

#include <set>

namespace Tarvik {
namespace {

// Indexed by the enum's value, so the order must follow AchievementRole: "FirstWin" stands at
// index 4 and therefore names the role with value 4. The same strings are matched against the Role
// entries of the settings file, so changing one here makes files that use the old name fail.
constexpr std::array<std::string_view, AchievementRoleCount> kRoleNames = {
    "MoneyEarned1",    "MoneyEarned2",    "MoneyEarned3",    "MoneyEarned4",
    "FirstWin",        "Wins1",           "Wins2",           "Wins3",
    "FirstHardWin",    "HardWins1",       "HardWins2",       "HardWins3",
    "FirstCarBought",  "CarsBought",      "FirstUpgrade",    "FullUpgrade",
    "Distance1",       "Distance2",       "Distance3",       "Distance4",
    "FirstCleanRace",  "CleanRaces1",     "CleanRaces2",     "CleanRaces3",
    "GroupCompleted1", "GroupCompleted2", "GroupCompleted3", "GroupCompleted4",
    "GroupCompleted5", "WheelLost",       "EngineLost",      "FinishedWithoutWheel",
    "WonWithoutWheel", "Restarts",
};

struct State {
    // Null until a load or Set succeeds in filling it. Callers share ownership, so settings they
    // already hold survive a later Set or Reset.
    std::shared_ptr<const ServicesSettings> current;
    bool failed = false;  // the file was tried and refused: not read again, not logged again
};

State& TheState() {
    static State state;
    return state;
}

}  // namespace

// A value outside the table gives an empty view; a negative one turns into a huge index in the
// cast and is caught by the same test.
std::string_view ToString(AchievementRole role) {
    const auto index = static_cast<std::size_t>(role);
    return index < kRoleNames.size() ? kRoleNames[index] : std::string_view();
}

std::optional<AchievementRole> AchievementRoleFromString(std::string_view name) {
    for (std::size_t i = 0; i < kRoleNames.size(); ++i) {
        if (kRoleNames[i] == name)
            return static_cast<AchievementRole>(i);
    }
    return std::nullopt;
}

// Decides which rule Check applies to Target. A role not listed here counts as a single unlock, so
// a new counted role must be added or its target will be refused.
bool IsIncremental(AchievementRole role) {
    switch (role) {
        case AchievementRole::MoneyEarned1:
        case AchievementRole::MoneyEarned2:
        case AchievementRole::MoneyEarned3:
        case AchievementRole::MoneyEarned4:
        case AchievementRole::Wins1:
        case AchievementRole::Wins2:
        case AchievementRole::Wins3:
        case AchievementRole::HardWins1:
        case AchievementRole::HardWins2:
        case AchievementRole::HardWins3:
        case AchievementRole::CarsBought:
        case AchievementRole::Distance1:
        case AchievementRole::Distance2:
        case AchievementRole::Distance3:
        case AchievementRole::Distance4:
        case AchievementRole::CleanRaces1:
        case AchievementRole::CleanRaces2:
        case AchievementRole::CleanRaces3:
        case AchievementRole::Restarts:
            return true;
        default:
            return false;
    }
}

// The reference points into this object's list and lives only as long as the settings do. A role
// without an entry is logged and gets a shared empty setting, so callers always receive something
// to read.
const AchievementSetting& ServicesSettings::Achievement(AchievementRole role) const {
    static const AchievementSetting none;
    const auto index = static_cast<std::size_t>(role);
    if (index >= byRole_.size() || byRole_[index] >= Achievements.size()) {
        Engine::Log::Error("No achievement for the role {0}", static_cast<int>(role));
        return none;
    }
    return Achievements[byRole_[index]];
}

std::filesystem::path ServicesSettings::ServiceFolderPath() const {
    if (ServiceFolder.empty())
        return {};
    const std::filesystem::path folder(ServiceFolder);
    // A relative folder is placed under the data folder, an absolute one is used as it stands.
    return folder.is_absolute() ? folder : Engine::Files::DataFolder() / folder;
}

bool ServicesSettings::Check(const std::string& documentName, std::string& error) {
    auto fail = [&](std::string_view key, std::string_view message) {
        error = fmt::format("{0}: {1}: {2}", documentName, key, message);
        return false;
    };
    if (SavePassSeed.empty())
        return fail("SavePassSeed", "missing or empty");
    // The id names the save files, so it must be one safe file-name part.
    if (!Engine::Files::IsSafeFileName(LocalPlayerId))
        return fail("LocalPlayerId", "must be a plain file name: not empty, no separator or NUL");
    if (DistanceLeaderboard.empty())
        return fail("DistanceLeaderboard", "missing or empty");
    // The list size serves as the mark for "no entry yet", as real positions end one below it:
    // with 34 achievements the positions are 0 to 33 and the mark is 34.
    byRole_.fill(Achievements.size());
    std::set<std::string> ids;
    for (std::size_t i = 0; i < Achievements.size(); ++i) {
        const AchievementSetting& a = Achievements[i];
        const std::string key = fmt::format("Achievements[{0}]", i);
        const auto role = AchievementRoleFromString(a.Role);
        if (!role)
            return fail(key + ".Role", fmt::format("unknown role \"{0}\"", a.Role));
        auto& slot = byRole_[static_cast<std::size_t>(*role)];
        if (slot != Achievements.size())
            return fail(key + ".Role", fmt::format("the role {0} is given twice", a.Role));
        slot = i;
        // The insert reports false for an id already in the set, so the test and the recording are
        // one step; an empty id never gets in.
        if (a.Id.empty() || !ids.insert(a.Id).second)
            return fail(key + ".Id", "empty or used twice");
        // Wins1 with target 0 is refused and with 10 accepted; FirstWin is the reverse, accepted
        // with 0 and refused with 10.
        if (IsIncremental(*role) ? a.Target <= 0 : a.Target != 0)
            return fail(key + ".Target", IsIncremental(*role) ? "an incremental achievement needs a target"
                                                              : "an unlocked achievement has no target");
    }
    // Finds the roles nobody claimed. Together with the duplicate test above, this leaves exactly
    // one achievement for each role.
    for (std::size_t i = 0; i < byRole_.size(); ++i) {
        if (byRole_[i] == Achievements.size())
            return fail("Achievements", fmt::format("no achievement for the role {0}", kRoleNames[i]));
    }
    return true;
}

// Works on a local object and moves it out only after Check passes, so on failure the caller's
// settings are unchanged. The role table holds positions, not pointers, and so stays valid through
// the move.
bool ServicesSettings::Parse(std::string_view text, const std::string& documentName,
                             ServicesSettings& settings, std::string& error) {
    ServicesSettings read;
    Engine::Json::ReadOptions options;
    options.documentName = documentName;
    // A misspelt key becomes an error instead of being ignored and leaving its field at the
    // default.
    options.rejectUnknownKeys = true;
    if (const auto result = Engine::Json::Read(text, read, options); !result) {
        error = result.FirstError();
        return false;
    }
    if (!read.Check(documentName, error))
        return false;
    settings = std::move(read);
    return true;
}

// Returns null when the file was refused, so callers must test the result. The failure is logged
// once; later calls return null without touching the file.
std::shared_ptr<const ServicesSettings> ServicesSettings::Current() {
    State& state = TheState();
    if (!state.current && !state.failed) {
        std::string error;
        if (!TryLoad(error))
            Engine::Log::Error("{0}", error);
    }
    return state.current;
}

// Never starts a load, unlike Current, so null can also mean that nobody has asked yet.
std::shared_ptr<const ServicesSettings> ServicesSettings::Loaded() {
    return TheState().current;
}

// Does not look at `failed`: a direct call after a failure reads the file again, and a success
// then takes effect for Current as well.
bool ServicesSettings::TryLoad(std::string& error) {
    State& state = TheState();
    if (state.current)
        return true;
    const auto path = Engine::Assets::ContentRoot() / FileName;
    std::string readError;
    const auto text = Engine::Files::ReadAll(path, &readError);
    ServicesSettings settings;
    if (!text) {
        error = readError;
    } else if (Parse(*text, path.string(), settings, error)) {
        state.current = std::make_shared<const ServicesSettings>(std::move(settings));
        return true;
    }
    state.failed = true;
    return false;
}

// Clearing the flag matters for null: the next Current then reads the file afresh instead of
// staying empty.
void ServicesSettings::Set(std::shared_ptr<const ServicesSettings> settings) {
    TheState().current = std::move(settings);
    TheState().failed = false;
}

void ServicesSettings::Reset() {
    TheState() = State{};
}

}  // namespace Tarvik
