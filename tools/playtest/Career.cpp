// The whole career from a fresh save, played through the real menus with the scripted play's steps: a
// series, an event, the car it needs (bought, chosen and upgraded in the garage), the race driven by the
// autopilot, the results and their reward, until the last series is completed. Which event to race next
// and what to buy is decided here from what the game shows; every action goes through the windows.

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/TechnicalPartDescription.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/TrackDescription.h"
#include "game/core/MathExtentions.h"
#include "game/core/OtherExtentions.h"
#include "game/garage/PartItem_UI.h"
#include "game/garage/SelectCarWindow.h"
#include "game/garage/UpgradeWindows.h"
#include "game/localization/LC.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/GameController.h"
#include "game/settings/GameSettings.h"
#include "game/settings/RangeProfiles.h"
#include "game/ui/menu/SelectTrackWindow.h"
#include "game/ui/menu/SelectTracksGroupWindow.h"
#include "game/ui/windows/EndGameWindow.h"
#include "game/ui/windows/MessageBox.h"
#include "game/vehicle/CarController.h"
#include "tools/playtest/Drives.h"
#include "tools/playtest/ScriptRunner.h"
#include "tools/playtest/ScriptState.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Playtest {

namespace {

using Group = Tarvik::GameBalance::GameSettings::TrackGroup;

// Counted from the moment the autopilot takes over, not from the click that starts the event. Race
// gives up on the event, and with it the career, when this is reached.
constexpr float kLongestEvent = 40 * 60;  // simulated s from the start to the results
constexpr float kMenuLimit = 120;         // simulated s for a window to appear
// Checked before each race, so it also bounds the extra races asked for after the last series.
constexpr int kMostRaces = 400;
constexpr double kMostDrivenSeconds = 8 * 3600.0;  // a career this long has lost its way

// Escapes quotes and backslashes and nothing else, which is enough for names and short messages on
// one line of JSON.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The track asset's own name, such as Orveline_ClubLoop.
std::string EventName(const Tarvik::TrackData& track) {
    return track.Track ? track.Track->Name() : track.ID();
}

// Tells the events that the career races for rewards from those it leaves out. Candidates,
// TopReward, Grind and RaceAgain all filter by it, so a new kind of event has to be added here to
// be raced at all.
bool Scores(const Tarvik::TrackData& track) {
    return track.RaceType() == Tarvik::RaceTag::race || track.RaceType() == Tarvik::RaceTag::drift;
}

// A win is a stored record with first place for this track within this series. An event without a
// record counts as not won.
bool Won(const Tarvik::TrackData& track, const Group& group) {
    Tarvik::TrackStatsSav record;
    return Tarvik::InstanceSDK::GetTrackRecord(track, group, record) && record.Place == 1;
}

bool Owned(const Tarvik::CarDescription& car) {
    return OtherExtentions::IsAvailable(car, car.CarName);
}

// A car needs a model to show and parts for the event's type of vehicle. CarFor and SavingFor skip
// the others, so that nothing is bought or saved for that could not be entered.
bool CanRace(const Tarvik::CarDescription& car, Tarvik::VehicleTag type) {
    return car.CarPrefab.HasAsset() && car.TechnicalParts && car.TechnicalParts->HasPartsForType(type);
}

int CarPrice(const Tarvik::CarDescription& car) {
    return car.UnlockConfig.UnlockType == Tarvik::UnlockType::Free ? 0 : car.UnlockConfig.Price;
}

// The car's level as the computer drivers' grid reads it: the mean of its power and control groups.
int CarLevel(const Tarvik::CarConfig& config) {
    // Whole-number division rounds down: power 3 and control 4 make level 3. The free group is
    // read because the call gives all three, but it does not count.
    int power = 0, control = 0, free = 0;
    config.GetAVGTechnicalPartsLevel(power, control, free);
    return (power + control) / 2;
}

// A car without a saved configuration is taken as stock. This lets the cost of upgrading a car be
// worked out before it is bought.
Tarvik::CarConfig ConfigOf(const std::string& carName) {
    Tarvik::CarConfig config;
    if (!Tarvik::InstanceSDK::CarConfigs || !Tarvik::InstanceSDK::CarConfigs->TryGetConfig(carName, config))
        config = Session::StockConfig(carName);
    return config;
}

std::string SelectedCarName() {
    return Tarvik::InstanceSDK::CarConfigs ? Tarvik::InstanceSDK::CarConfigs->GetSelectedConfig().CarName
                                           : std::string();
}

// One upgrade that can be bought next: the part and what its next level costs for this car.
struct Step {
    Tarvik::TechTag tag{};
    int price = 0;
};

// The cheapest next upgrade step of the car, if any is left.
std::optional<Step> CheapestStep(const Tarvik::CarDescription& car, const Tarvik::CarConfig& config) {
    std::optional<Step> best;
    if (!car.TechnicalParts)
        return best;
    for (const Tarvik::TechTag tag : Tarvik::B::CarTuningSettings().TechTagList()) {
        // The drive type is left out of the choice, so the career does not spend money on it.
        if (tag == Tarvik::TechTag::driveType)
            continue;
        const auto part = car.TechnicalParts->GetPart(tag);
        if (!part)
            continue;
        const std::vector<int> levels = Tarvik::UpgradeStepLevels(car, tag);
        const int index = config.GetTechnicalPartsIndex(tag);
        // The index is the step the car has now, and the one after it is for sale. With levels 0,
        // 2 and 5 and index 0 the next is level 2; at index 2 nothing is left and the part is
        // passed over.
        if (index + 1 >= static_cast<int>(levels.size()))
            continue;
        const auto step = part->GetTechnicalPartLevel(car, levels[static_cast<std::size_t>(index + 1)]);
        const int price = step.GetUnlockConfig().GetPriceForCar(&car);
        // A strict comparison, so of two steps at the same price the one earlier in the tag list
        // is kept and the choice is the same on every run.
        if (!best || price < best->price)
            best = Step{tag, price};
    }
    return best;
}

// Plays the career one race at a time. Play finds the first series still open, PlayGroup picks an
// event and a car for it, PrepareCar does the buying in the garage, and Race drives the event and
// books the result. Money, records and configurations are read afresh from the game at each
// decision, while the class itself keeps the attempts, the totals and what was found missing.
class Career {
public:
    Career(Session& session, int difficulty, int leastRaces)
        : session_(session), runner_(session), difficulty_(difficulty), leastRaces_(leastRaces) {
        // Collects the text ids that the game reports as not found while the career runs. The 30
        // is the length of the prefix tested above it, so the two must change together.
        sink_ = Engine::Log::AddSink([this](Engine::LogLevel level, std::string_view message) {
            if (level == Engine::LogLevel::Warning && message.starts_with("Not found localization for id:"))
                missingTexts_.insert(std::string(message.substr(30)));
        });
    }
    // The sink holds a pointer to this object, so it has to go before the object does.
    ~Career() { Engine::Log::RemoveSink(sink_); }

    bool Play() {
        const auto started = std::chrono::steady_clock::now();
        // Errors logged before the career began are not held against it; the later counts are
        // differences from this one.
        errorsBefore_ = session_.LogErrors();
        bool ok = Begin();
        std::string blocked;
        // Each pass runs at most one race and then looks at the series again, as a win may have
        // completed one and a reward may have made a better car affordable.
        while (ok) {
            if (races_ >= kMostRaces || driven_ >= kMostDrivenSeconds) {
                blocked =
                    fmt::format("not done after {0} races and {1:.1f} driven hours", races_, driven_ / 3600);
                Fail(blocked);
                ok = false;
                break;
            }
            const int next = FirstOpenGroup();
            if (next < 0) {
                // With every series complete, races are added one per pass until the least number
                // asked for is reached. With 30 races run and 32 asked for, two more passes race
                // again before the loop ends.
                if (races_ < leastRaces_ && !RaceAgain(blocked))
                    ok = false;
                if (races_ >= leastRaces_ || !ok)
                    break;
                continue;
            }
            if (!PlayGroup(next, blocked)) {
                ok = false;
                break;
            }
        }
        // Counted again from the game rather than from the loop, so that the figures are also
        // right when the career stopped early.
        const auto& groups = Tarvik::B::GameSettings().AvailableTracks;
        int completed = 0;
        for (const Group& group : groups) {
            group.CheckGroupPoints(true);
            completed += group.GroupCompleted() ? 1 : 0;
        }
        std::string missingTexts;
        for (const std::string& id : missingTexts_)
            missingTexts += (missingTexts.empty() ? "" : ", ") + Quoted(id);
        std::string missingScenes;
        for (const std::string& scene : missingScenes_)
            missingScenes += (missingScenes.empty() ? "" : ", ") + Quoted(scene);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The summary is printed for a failed career too, and then names in "stopped" what blocked
        // it, if a reason was set.
        std::printf(
            "{\"groups\": %zu, \"groups_completed\": %d, \"races\": %d, \"wins\": %d, \"driven_hours\": "
            "%.3f, "
            "\"money\": %d, \"spent\": %d, \"earned\": %d, \"log_errors\": %d, \"missing_texts\": [%s], "
            "\"without_scene\": [%s], \"difficulty\": %d, \"wall_seconds\": %.0f%s}\n",
            groups.size(), completed, races_, wins_, driven_ / 3600.0, Tarvik::InstanceSDK::Money, spent_,
            earned_, session_.LogErrors() - errorsBefore_, missingTexts.c_str(), missingScenes.c_str(),
            difficulty_, wall,
            blocked.empty() ? "" : fmt::format(", \"stopped\": {0}", Quoted(blocked)).c_str());
        std::fflush(stdout);
        // Passing takes more than reaching the end: every series completed, no text missing and no
        // new error in the log. Missing scenes are listed but do not fail a career that could be
        // completed without them.
        return ok && completed == static_cast<int>(groups.size()) && missingTexts_.empty() &&
               session_.LogErrors() == errorsBefore_;
    }

private:
    // ---- steps

    bool Do(const std::string& step) {
        // The step goes through the same runner as a written script. A failure is printed with the
        // step's text, and the callers return false at once, which ends the career.
        std::string error;
        if (runner_.Run(step, error))
            return true;
        Fail(fmt::format("{0}: {1}", step, error));
        return false;
    }

    // Prints to standard error, apart from the JSON lines on standard output, so that the results
    // stay readable by a program.
    void Fail(const std::string& why) {
        if (failure_.empty())
            failure_ = why;
        std::fprintf(stderr, "velmora-playtest: career: %s\n", why.c_str());
    }

    // Steps the simulation until the named window is on top. The limit is in simulated seconds, so
    // a slow machine does not make it fail. It returns at once if the window is already there,
    // which is why callers also wait a little for it to settle.
    bool Until(const std::string& window, float limit = kMenuLimit) {
        float waited = 0;
        while (TopWindowClass() != window) {
            if (waited >= limit) {
                Fail(fmt::format("the window {0} did not appear (top: {1})", window, TopWindowClass()));
                return false;
            }
            session_.Step();
            waited += Engine::Time::FixedDeltaTime();
        }
        return true;
    }

    // Clicks the label of the text id in the shown language.
    bool Click(std::string_view id) { return Do("click " + Tarvik::LC::T(id)); }

    // ---- the way through the menus

    bool Begin() {
        std::string error;
        if (!LoadStartScene(session_, error)) {
            Fail(error);
            return false;
        }
        // Any key, then the first start's difficulty: the row steps round, from the value offered.
        if (!Do("wait 1") || !Do("key enter") || !Until("SelectDiffAiInStartWindow") || !Do("wait 1"))
            return false;
        const Tarvik::SettingsProfile::IntRangeProfile* offered = Tarvik::SettingsProfile::Game::Difficulty();
        if (offered) {
            // The presses are worked out modulo the number of values, since the row wraps. With
            // values 0 to 2, going from 2 to 0 takes two presses to the left, and going from 0 to
            // 2 takes one; adding the count before the second modulo keeps the result from being
            // negative.
            const int count = offered->MaxValue() - offered->MinValue() + 1;
            const int presses = ((offered->Value() - difficulty_) % count + count) % count;
            for (int i = 0; i < presses; ++i) {
                if (!Do("key leftArrow"))
                    return false;
            }
        }
        if (!Do("wait 0.5") || !Do("key enter") || !Until("MainMenuWindow") || !Do("wait 1"))
            return false;
        // Read back from the settings after the menu is left. A career raced at another difficulty
        // than the one asked for would report misleading figures.
        const Tarvik::SettingsProfile::IntRangeProfile* chosen = Tarvik::SettingsProfile::Game::Difficulty();
        if (!chosen || chosen->Value() != difficulty_) {
            Fail(fmt::format("the first start's difficulty is {0}, not {1}", chosen ? chosen->Value() : -1,
                             difficulty_));
            return false;
        }
        return true;
    }

    bool ToMainMenu() {
        // Six presses of escape are the most that are tried. A question box stops the attempt,
        // because escape would answer it and the career would go on without knowing what was
        // refused.
        for (int i = 0; i < 6 && TopWindowClass() != "MainMenuWindow"; ++i) {
            if (Tarvik::MessageBox::CurrentMessageBox.Get()) {
                Fail("a question stayed open on the way back to the main menu");
                return false;
            }
            if (!Do("key escape") || !Do("wait 1"))
                return false;
        }
        return Until("MainMenuWindow");
    }

    // ---- choosing what to race

    int FirstOpenGroup() const {
        const auto& groups = Tarvik::B::GameSettings().AvailableTracks;
        // Searches from the first series each time, so an earlier one that is still open comes
        // before any later one. The points are checked before completion is read.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            groups[g].CheckGroupPoints(true);
            if (!groups[g].GroupCompleted())
                return static_cast<int>(g);
        }
        return -1;
    }

    // An event whose track has no scene yet is reported once and left out.
    bool SceneExists(const Tarvik::TrackData& track) {
        if (!track.TrackScene().empty() && Engine::Assets::Exists(track.TrackScene()))
            return true;
        // The insert tells whether the name is new, so the line is printed on the first meeting
        // though the events are looked at many times. The set is listed again in the summary.
        if (missingScenes_.insert(EventName(track)).second) {
            std::printf("{\"event\": %s, \"missing_scene\": %s}\n", Quoted(EventName(track)).c_str(),
                        Quoted(track.TrackScene().empty() ? "none named" : track.TrackScene()).c_str());
            std::fflush(stdout);
        }
        return false;
    }

    // The unwon scoring events of the group that can be raced, the least tried first.
    std::vector<int> Candidates(int g) {
        const Group& group = Tarvik::B::GameSettings().AvailableTracks[static_cast<std::size_t>(g)];
        std::vector<int> events;
        for (std::size_t e = 0; e < group.Tracks->size(); ++e) {
            const Tarvik::TrackData& track = (*group.Tracks)[e];
            if (!Scores(track) || Won(track, group) || !SceneExists(track))
                continue;
            events.push_back(static_cast<int>(e));
        }
        // A stable sort keeps the series' own order among events tried equally often. With
        // attempts 1, 0 and 0 the second event comes first, then the third, then the first, so a
        // lost event is not repeated while others are untried.
        std::stable_sort(events.begin(), events.end(), [this, g](int a, int b) {
            return attempts_[{g, a}] < attempts_[{g, b}];
        });
        return events;
    }

    // The best car for the event that the player has or can pay for now; empty when none. A player who
    // wants better (a loss on the event, or the car still below the series' level) and can pay for a car
    // of a higher class, and for bringing it up to the series' level, buys it, as the computer cars may
    // well be driving one.
    std::string CarFor(const Tarvik::TrackData& track, int targetLevel, bool wantBetter, bool& buy) {
        buy = false;
        // The event lends its own car, so there is nothing to choose. The name returned just tells
        // the callers that the event can be entered, and they skip the garage for such an event.
        if (track.PreselectedCar)
            return SelectedCarName();
        const Tarvik::VehicleTag type = track.VehicleType();
        std::shared_ptr<Tarvik::CarDescription> bestOwned, bestReaching, cheapestReaching, better;
        for (const auto& car : Tarvik::B::GameSettings().AvailableCars) {
            if (!car || !CanRace(*car, type))
                continue;
            // Reaching is about what the car could become, not its present upgrades: a stock car
            // whose highest level is 5 reaches a series of level 4.
            const bool reaches = car->MaxPowerLevel >= targetLevel;
            if (Owned(*car)) {
                if (!bestOwned || car->MaxPowerLevel > bestOwned->MaxPowerLevel)
                    bestOwned = car;
                if (reaches && (!bestReaching || Stronger(*car, *bestReaching)))
                    bestReaching = car;
            } else if (reaches && (!cheapestReaching || CarPrice(*car) < CarPrice(*cheapestReaching))) {
                // The cheapest car is kept without looking at the money. If this one cannot be
                // paid for, no other that reaches the level can be either, so one test below is
                // enough.
                cheapestReaching = car;
            }
        }
        // A better car is considered only when an owned one already reaches the level. Without
        // one, the first need is the cheapest car that does, and that is handled below.
        if (wantBetter && bestReaching) {
            for (const auto& car : Tarvik::B::GameSettings().AvailableCars) {
                if (!car || !CanRace(*car, type) || Owned(*car) ||
                    car->MaxPowerLevel <= bestReaching->MaxPowerLevel)
                    continue;
                // The price alone would not do, as a new car may start below the level of the
                // series. A car at 8000 with 3000 of upgrades needs 11000 in hand before it is
                // chosen.
                const int cost = CarPrice(*car) + UpgradeCost(*car, ConfigOf(car->CarName), targetLevel);
                if (cost <= Tarvik::InstanceSDK::Money &&
                    (!better || car->MaxPowerLevel > better->MaxPowerLevel))
                    better = car;
            }
        }
        // The order of these returns is the order of preference: a better car that can be paid
        // for, the best owned car that reaches the level, the cheapest new one that does, and last
        // an owned car that cannot reach it.
        if (better) {
            buy = true;
            return better->CarName;
        }
        if (bestReaching)
            return bestReaching->CarName;
        if (cheapestReaching && CarPrice(*cheapestReaching) <= Tarvik::InstanceSDK::Money) {
            buy = true;
            return cheapestReaching->CarName;
        }
        return bestOwned ? bestOwned->CarName : std::string();
    }

    // Of two owned cars, the one further upgraded; of two alike, the one of the higher class.
    static bool Stronger(const Tarvik::CarDescription& a, const Tarvik::CarDescription& b) {
        const int levelA = CarLevel(ConfigOf(a.CarName)), levelB = CarLevel(ConfigOf(b.CarName));
        return levelA != levelB ? levelA > levelB : a.MaxPowerLevel > b.MaxPowerLevel;
    }

    // What the cheapest steps that bring the car up to the level cost in all.
    static int UpgradeCost(const Tarvik::CarDescription& car, Tarvik::CarConfig config, int targetLevel) {
        int cost = 0;
        // Tries the upgrades on the configuration passed in, in the order PrepareCar would buy
        // them, so the estimate follows what the garage will do. If the steps run out first, the
        // result is the cost of all that were left, and the level is not reached.
        while (CarLevel(config) < targetLevel) {
            const std::optional<Step> step = CheapestStep(car, config);
            if (!step)
                break;
            const std::vector<int> levels = Tarvik::UpgradeStepLevels(car, step->tag);
            const int index = config.GetTechnicalPartsIndex(step->tag);
            config.SetTechnicalPartsLevel(step->tag, levels[static_cast<std::size_t>(index + 1)]);
            cost += step->price;
        }
        return cost;
    }

    bool PlayGroup(int g, std::string& blocked) {
        const Group& group = Tarvik::B::GameSettings().AvailableTracks[static_cast<std::size_t>(g)];
        const std::vector<int> events = Candidates(g);
        // The series is open but holds nothing left to win that can be raced. Earning more money
        // would not help, so the career stops here.
        if (events.empty()) {
            blocked = fmt::format("the series {0} cannot be completed with the events that can be raced",
                                  Tarvik::LC::T(group.GroupNameID));
            Fail(blocked);
            return false;
        }
        // The least tried event that some car the player has or can buy can enter. One that needs a car of
        // a higher class waits while the player saves for it; meanwhile an event that pays little gives
        // way to the best paying one already open.
        bool saving = false;
        for (const int e : events) {
            const Tarvik::TrackData& track = (*group.Tracks)[static_cast<std::size_t>(e)];
            // A better car is wanted after any earlier try, since the events listed here are those
            // still not won, or when the car at hand is below the level of the series.
            const bool wantBetter = attempts_[{g, e}] > 0 || BelowLevel(track, group.MinTechLevel);
            bool buy = false;
            const std::string car = CarFor(track, group.MinTechLevel, wantBetter, buy);
            if (car.empty())
                continue;
            // A better car was wanted but none can be paid for now, and one is within reach of
            // saving. The event is put off so that the money is not spent on upgrading the present
            // car.
            if (wantBetter && !buy && SavingFor(track, car, g)) {
                saving = true;
                continue;
            }
            // While saving, an event that pays less than half of the series' best reward is passed
            // over. With a best of 1000, a reward of 400 is skipped and one of 500 is raced.
            if (saving && 2 * Tarvik::B::GameSettings().GetMoneyForTrack(track, group) < TopReward(group))
                continue;
            if (!track.PreselectedCar && !PrepareCar(car, buy, group.MinTechLevel))
                return false;
            return Race(g, e);
        }
        // No car for any of them yet, or saving: earn with a car the player has on an event already open.
        return Grind(g, blocked);
    }

    // The best reward among the events that score, or 0 if there are none. It serves as the
    // measure for what is worth saving for and for which events pay too little meanwhile.
    static int TopReward(const Group& group) {
        int top = 0;
        for (const Tarvik::TrackData& track : *group.Tracks) {
            if (Scores(track))
                top = std::max(top, Tarvik::B::GameSettings().GetMoneyForTrack(track, group));
        }
        return top;
    }

    // Whether the best car the player has for the event is still below the series' level.
    bool BelowLevel(const Tarvik::TrackData& track, int targetLevel) {
        bool buy = false;
        const std::string car = CarFor(track, targetLevel, false, buy);
        // False when the car would have to be bought or is lent by the event: the question is
        // about upgrades to a car already owned.
        return !track.PreselectedCar && !car.empty() && !buy && CarLevel(ConfigOf(car)) < targetLevel;
    }

    // Whether a car of a higher class than the given one can enter the event, not yet bought, that costs
    // (with its upgrades to the series' level) no more than six of the series' best rewards: worth
    // saving for rather than losing again, or upgrading a car that is outclassed.
    bool SavingFor(const Tarvik::TrackData& track, const std::string& carName, int g) {
        const Group& group = Tarvik::B::GameSettings().AvailableTracks[static_cast<std::size_t>(g)];
        const auto have = Tarvik::B::GameSettings().GetDescription(carName);
        if (track.PreselectedCar || !have)
            return false;
        const int topReward = TopReward(group);
        for (const auto& car : Tarvik::B::GameSettings().AvailableCars) {
            if (!car || !CanRace(*car, track.VehicleType()) || Owned(*car) ||
                car->MaxPowerLevel <= have->MaxPowerLevel || car->MaxPowerLevel < group.MinTechLevel)
                continue;
            const int cost = CarPrice(*car) + UpgradeCost(*car, ConfigOf(car->CarName), group.MinTechLevel);
            // With a best reward of 1000, a car that costs up to 6000 with its upgrades is worth
            // waiting for. A dearer one is not, and the event is raced with the car at hand.
            if (cost <= 6 * topReward)
                return true;
        }
        return false;
    }

    // Races the best paying open event that an owned car can enter.
    bool Grind(int upTo, std::string& blocked) {
        const auto& groups = Tarvik::B::GameSettings().AvailableTracks;
        int bestGroup = -1, bestEvent = -1, bestReward = -1;
        std::string bestCar;
        for (int g = 0; g <= upTo; ++g) {
            const Group& group = groups[static_cast<std::size_t>(g)];
            for (std::size_t e = 0; e < group.Tracks->size(); ++e) {
                const Tarvik::TrackData& track = (*group.Tracks)[e];
                if (!Scores(track) || track.PreselectedCar || !SceneExists(track))
                    continue;
                bool buy = false;
                // A target level of 0 lets every suitable car reach it, so the most upgraded owned
                // car is found. If the answer is a car to buy, the player owns none that fits, and
                // the event is passed over.
                const std::string car = CarFor(track, 0, false, buy);
                if (car.empty() || buy)
                    continue;
                const int reward = Tarvik::B::GameSettings().GetMoneyForTrack(track, group);
                // Starting from -1, even an event with no reward can be chosen, so the career can
                // still race. Of equal rewards the earliest is kept.
                if (reward > bestReward) {
                    bestGroup = g;
                    bestEvent = static_cast<int>(e);
                    bestReward = reward;
                    bestCar = car;
                }
            }
        }
        if (bestGroup < 0) {
            blocked = "no car the player has can enter any event that pays";
            Fail(blocked);
            return false;
        }
        return PrepareCar(bestCar, false, groups[static_cast<std::size_t>(bestGroup)].MinTechLevel) &&
               Race(bestGroup, bestEvent);
    }

    // After the whole career: the next race or drift event in turn again (free rides under another label
    // never end by themselves), every series and event round, with the best car the player has for it, to
    // see a longer run in one process.
    bool RaceAgain(std::string& blocked) {
        const auto& groups = Tarvik::B::GameSettings().AvailableTracks;
        std::size_t count = 0;
        for (const Group& group : groups)
            count += group.Tracks->size();
        for (std::size_t tried = 0; tried < count; ++tried) {
            // The counter runs on between calls, so each call takes up after the event last tried.
            // One call looks at every event once at most and gives up if none will do.
            std::size_t index = again_++ % count;
            std::size_t g = 0;
            // Turns the running number into a series and an event within it. With series of 3 and
            // 4 events, number 5 is beyond the first, leaves 2, and means the third event of the
            // second series.
            while (index >= groups[g].Tracks->size())
                index -= groups[g++].Tracks->size();
            const Group& group = groups[g];
            const Tarvik::TrackData& track = (*group.Tracks)[index];
            if (!Scores(track) || !SceneExists(track))
                continue;
            if (!track.PreselectedCar) {
                bool buy = false;
                const std::string car = CarFor(track, group.MinTechLevel, false, buy);
                if (car.empty() || buy)
                    continue;
                // A target level of 0 means that the car is selected but not upgraded for these
                // extra races.
                if (!PrepareCar(car, false, 0))
                    return false;
            }
            return Race(static_cast<int>(g), static_cast<int>(index));
        }
        blocked = "no event can be raced again";
        Fail(blocked);
        return false;
    }

    // ---- the garage

    bool PrepareCar(const std::string& carName, bool buy, int targetLevel) {
        const bool change = SelectedCarName() != carName;
        const auto car = Tarvik::B::GameSettings().GetDescription(carName);
        if (!car)
            return false;
        const std::optional<Step> step = CheapestStep(*car, ConfigOf(carName));
        // The first step has to be affordable after the car is paid for. With 5000 in hand and a
        // car at 4500, a step at 600 does not count, so it is no reason to go to the garage.
        const bool upgrade = CarLevel(ConfigOf(carName)) < targetLevel && step &&
                             step->price <= Tarvik::InstanceSDK::Money - (buy ? CarPrice(*car) : 0);
        if (!change && !upgrade)
            return true;
        if (!ToMainMenu() || !Click("garage") || !Until("GarageMainWindow") || !Do("wait 1"))
            return false;
        if (change && !ChooseCar(*car, buy))
            return false;
        // The cheapest step is looked up again after each purchase, because the car's level, the
        // money and the next price have all changed. Running out of money ends the upgrades but is
        // no failure: the car races as it is.
        while (CarLevel(ConfigOf(carName)) < targetLevel) {
            const std::optional<Step> next = CheapestStep(*car, ConfigOf(carName));
            if (!next || next->price > Tarvik::InstanceSDK::Money)
                break;
            if (!Upgrade(*car, *next))
                return false;
        }
        return ToMainMenu();
    }

    bool ChooseCar(const Tarvik::CarDescription& car, bool buy) {
        if (!Click("garage_cars") || !Until("SelectCarWindow") || !Do("wait 1"))
            return false;
        auto* window = Engine::FindObjectOfType<Tarvik::SelectCarWindow>();
        // Moves through the list until the item shown is this very car. The comparison is by
        // address, so the caller must pass the description held by the game's settings, not a
        // copy.
        for (int i = 0; window && i < 12; ++i) {
            const Tarvik::PartItem_UI* item = window->CurrentItem();
            if (item && item->Unlockable.get() == &car)
                break;
            if (!Do("key rightArrow") || !Do("wait 0.5"))
                return false;
        }
        // Looked up again after the loop, which may also have ended because the twelve moves were
        // used up. Pressing enter on another car would choose or buy the wrong one.
        const Tarvik::PartItem_UI* item = window ? window->CurrentItem() : nullptr;
        if (!item || item->Unlockable.get() != &car) {
            Fail(fmt::format("the car list never showed {0}", car.CarName));
            return false;
        }
        const int money = Tarvik::InstanceSDK::Money;
        if (!Do("key enter") || !Do("wait 1"))
            return false;
        // A question opens in some cases and not in others, so the second enter is sent just when
        // a box is there. Sent blindly, it would press something in the garage.
        if (Tarvik::MessageBox::CurrentMessageBox.Get() && (!Do("key enter") || !Do("wait 2")))
            return false;
        // The selection is what shows success for both cases. A purchase that was refused leaves
        // the former car selected and is caught here.
        if (SelectedCarName() != car.CarName) {
            Fail(fmt::format("{0} was not {1} in the garage", car.CarName, buy ? "bought" : "chosen"));
            return false;
        }
        if (buy) {
            // The price booked is the money that really went, not the price in the description, so
            // the totals follow what the game charged.
            spent_ += money - Tarvik::InstanceSDK::Money;
            std::printf("{\"bought\": \"car\", \"car\": %s, \"price\": %d, \"money\": %d}\n",
                        Quoted(car.CarName).c_str(), money - Tarvik::InstanceSDK::Money,
                        Tarvik::InstanceSDK::Money);
            std::fflush(stdout);
        }
        return Do("key escape") && Until("GarageMainWindow") && Do("wait 1");
    }

    bool Upgrade(const Tarvik::CarDescription& car, const Step& step) {
        if (!Click("garage_upgrades") || !Until("UpgradeCarWindow") || !Do("wait 1"))
            return false;
        auto* parts = Engine::FindObjectOfType<Tarvik::UpgradeCarWindow>();
        // The list shows items by id, and the window's own table tells which part an id stands
        // for. No window, no item or an unknown id gives no tag, which equals no step and lets the
        // search move on.
        const auto tagOf = [parts](const Tarvik::PartItem_UI* item) -> std::optional<Tarvik::TechTag> {
            if (!parts || !item)
                return std::nullopt;
            const auto found = parts->PartInfos.find(item->Id());
            if (found == parts->PartInfos.end())
                return std::nullopt;
            return found->second.PartTag;
        };
        // Twelve moves to the right are tried and then twelve down, with a look at the current
        // item before each one, so the search stops on the first item that shows the part.
        for (int i = 0; i < 24 && tagOf(parts ? parts->CurrentItem() : nullptr) != step.tag; ++i) {
            if (!Do(i < 12 ? "key rightArrow" : "key downArrow") || !Do("wait 0.3"))
                return false;
        }
        if (tagOf(parts ? parts->CurrentItem() : nullptr) != step.tag) {
            Fail(fmt::format("the upgrade list never showed the part {0}", Tarvik::ToString(step.tag)));
            return false;
        }
        const Tarvik::CarConfig before = ConfigOf(car.CarName);
        const int money = Tarvik::InstanceSDK::Money;
        if (!Do("key enter") || !Until("UpgradePartWindow") || !Do("wait 1") || !Do("key rightArrow") ||
            !Do("wait 1") || !Do("key enter") || !Do("wait 2"))
            return false;
        const Tarvik::CarConfig after = ConfigOf(car.CarName);
        // The part must have gone up by exactly one step. This catches a purchase that was refused
        // and also one that landed on another step than the one whose price was checked.
        if (after.GetTechnicalPartsIndex(step.tag) != before.GetTechnicalPartsIndex(step.tag) + 1) {
            Fail(fmt::format("the {0} step of {1} was not bought", Tarvik::ToString(step.tag), car.CarName));
            return false;
        }
        spent_ += money - Tarvik::InstanceSDK::Money;
        std::printf(
            "{\"bought\": \"upgrade\", \"car\": %s, \"part\": \"%s\", \"step\": %d, \"price\": %d, "
            "\"level\": %d, \"money\": %d}\n",
            Quoted(car.CarName).c_str(), std::string(Tarvik::ToString(step.tag)).c_str(),
            after.GetTechnicalPartsIndex(step.tag) + 1, money - Tarvik::InstanceSDK::Money, CarLevel(after),
            Tarvik::InstanceSDK::Money);
        std::fflush(stdout);
        // Two windows are closed one after the other, waiting for each, so that the next purchase
        // starts from the garage's main window as this one did.
        return Do("key escape") && Until("UpgradeCarWindow") && Do("wait 0.5") && Do("key escape") &&
               Until("GarageMainWindow") && Do("wait 0.5");
    }

    // ---- a race

    bool Race(int g, int e) {
        const Group& group = Tarvik::B::GameSettings().AvailableTracks[static_cast<std::size_t>(g)];
        const Tarvik::TrackData& track = (*group.Tracks)[static_cast<std::size_t>(e)];
        // Counted before the race, so that a loss puts the event behind the less tried ones and
        // makes PlayGroup look for a better car. Races run by Grind count as well.
        ++attempts_[{g, e}];
        if (!ToMainMenu() || !Click("oneplayer") || !Until("SelectTracksGroupWindow") || !Do("wait 1"))
            return false;
        auto* groups = Engine::FindObjectOfType<Tarvik::SelectTracksGroupWindow>();
        // Reads the selection from the cards themselves instead of counting key presses, so a
        // press that the menu did not take is just repeated. With none selected it gives -1, and
        // the search goes right.
        const auto selectedGroup = [groups]() {
            for (std::size_t i = 0; groups && i < groups->Groups.size(); ++i) {
                if (const auto* card = groups->Groups[i].Get(); card && card->Selected())
                    return static_cast<int>(i);
            }
            return -1;
        };
        for (int i = 0; i < 10 && selectedGroup() != g; ++i) {
            if (!Do(selectedGroup() < g ? "key rightArrow" : "key leftArrow") || !Do("wait 0.3"))
                return false;
        }
        if (selectedGroup() != g) {
            Fail(fmt::format("the series {0} could not be chosen", Tarvik::LC::T(group.GroupNameID)));
            return false;
        }
        if (!Do("key enter") || !Until("SelectTrackWindow") || !Do("wait 1"))
            return false;
        auto* tracks = Engine::FindObjectOfType<Tarvik::SelectTrackWindow>();
        // The same way of steering as for the series: the index of the selected track, or -1,
        // decides between down and up. The index is compared with the event's place in the series,
        // so the window has to list the tracks in that order.
        const auto selectedEvent = [tracks]() {
            for (std::size_t i = 0; tracks && i < tracks->InitedTracks.size(); ++i) {
                if (tracks->InitedTracks[i] == tracks->SelectedTrack)
                    return static_cast<int>(i);
            }
            return -1;
        };
        for (int i = 0; i < 12 && selectedEvent() != e; ++i) {
            if (!Do(selectedEvent() < e ? "key downArrow" : "key upArrow") || !Do("wait 0.3"))
                return false;
        }
        if (selectedEvent() != e) {
            Fail(fmt::format("the event {0} could not be chosen", track.ID()));
            return false;
        }
        // Taken before the event starts, so that the difference at the end holds everything the
        // race paid.
        const int moneyBefore = Tarvik::InstanceSDK::Money;
        if (!Do("key enter"))
            return false;
        // The race scene: wait for the player's car, then hand it to the autopilot.
        float waited = 0;
        const auto playerCar = [] {
            const Tarvik::GameController* game = Tarvik::GameController::Instance();
            return game && game->Player1Car.Get();
        };
        // A message box here means that the game asked or refused something instead of loading the
        // race, so there is no use in waiting for the rest of the limit.
        while (!playerCar()) {
            if (waited >= kMenuLimit || Tarvik::MessageBox::CurrentMessageBox.Get()) {
                Fail(fmt::format("the race on {0} did not start", track.ID()));
                return false;
            }
            session_.Step();
            waited += Engine::Time::FixedDeltaTime();
        }
        // The autopilot needs a car to drive, so this step comes after the player's car exists.
        if (!Do("autopilot"))
            return false;
        float driven = 0;
        // Compared by the start of the name, so that other windows whose class begins the same way
        // end the race as well.
        while (!TopWindowClass().starts_with("EndGameWindow")) {
            if (driven >= kLongestEvent) {
                Fail(fmt::format("the race on {0} did not end in {1} simulated minutes", track.ID(),
                                 kLongestEvent / 60));
                return false;
            }
            session_.Step();
            driven += Engine::Time::FixedDeltaTime();
        }
        driven_ += driven;
        ++races_;
        if (!Do("wait 2"))
            return false;
        const auto* results = Engine::FindObjectOfType<Tarvik::EndGameWindow>();
        // The index counts from 0, so index 0 is first place. Without a results window the place
        // is 0, which is not taken for a win.
        const int place = results ? results->PlayerPlaceIndex + 1 : 0;
        const int reward = results ? results->Money : 0;
        wins_ += place == 1 ? 1 : 0;
        earned_ += Tarvik::InstanceSDK::Money - moneyBefore;
        // The reward shown is compared with the money that arrived. A difference is printed, and
        // the career goes on with the amount actually paid.
        if (Tarvik::InstanceSDK::Money - moneyBefore != reward)
            Fail(fmt::format("the results of {0} showed ${1} but paid ${2}", track.ID(), reward,
                             Tarvik::InstanceSDK::Money - moneyBefore));
        std::printf(
            "{\"group\": %d, \"event\": %s, \"kind\": \"%s\", \"laps\": %d, \"car\": %s, \"level\": %d, "
            "\"place\": %d, \"reward\": %d, \"money\": %d, \"sim_seconds\": %.0f, \"driven_hours\": %.3f, "
            "\"log_errors\": %d}\n",
            g, Quoted(EventName(track)).c_str(), std::string(Tarvik::ToString(track.RaceType())).c_str(),
            track.LapsCount, Quoted(track.PreselectedCar ? "lent" : SelectedCarName()).c_str(),
            CarLevel(Tarvik::InstanceSDK::CarConfigs->GetSelectedConfig()), place, reward,
            Tarvik::InstanceSDK::Money, driven, driven_ / 3600.0, session_.LogErrors() - errorsBefore_);
        std::fflush(stdout);
        // Leaves the results and waits for the main menu, so that the next decision starts from a
        // known window.
        return Do("key enter") && Until("MainMenuWindow") && Do("wait 1");
    }

    // Held by reference, so the session must outlive the career; CareerRun keeps to this with a
    // local object.
    Session& session_;
    ScriptSteps runner_;
    int difficulty_ = 0;
    int leastRaces_ = 0;
    // Where RaceAgain takes up next. It grows without being reset and is reduced by the number of
    // events when used.
    std::size_t again_ = 0;
    int sink_ = 0;
    int errorsBefore_ = 0;
    std::string failure_;
    std::set<std::string> missingTexts_;
    std::set<std::string> missingScenes_;
    // Keyed by the indices of the series and the event. An event not yet in the map reads as 0
    // attempts.
    std::map<std::pair<int, int>, int> attempts_;
    double driven_ = 0;
    int races_ = 0;
    int wins_ = 0;
    int spent_ = 0;
    int earned_ = 0;
};

}  // namespace

// The career lives for this call alone, so its log sink is gone again when the caller gets the
// answer.
bool CareerRun(Session& session, int difficulty, int leastRaces) {
    Career career(session, difficulty, leastRaces);
    return career.Play();
}

}  // namespace Playtest
