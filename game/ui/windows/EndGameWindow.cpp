/*
 * Turns the standings of a finished event into the results screen and, once, into money and
 * progress. The Open of each concrete window picks the record to show and hands it to InitEndGame,
 * whose base part writes place and time, builds the rows, sets the buttons and pays. The order
 * matters: building the rows finds PlayerPlaceIndex, the reward is worked out from it, and only
 * then does RecordResult report the event. IsInited is set at the end of that chain and keeps a
 * later Open from paying again.
 */
#include "game/ui/windows/EndGameWindow.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/B.h"
#include "game/core/C.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/GameController.h"
#include "game/race/SceneController.h"
#include "game/race/WorldLoading.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/race/regime/DriftStatistics.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/PlayerUI.h"

#include <fmt/format.h>
#include <cmath>

namespace Tarvik {

namespace {

constexpr float RevealDelay = 0.3f;
constexpr float RevealStep = 0.1f;
constexpr float RowGap = 10;

}  // namespace

Tarvik::GameController* EndGameWindow::GameController() {
    return Tarvik::GameController::Instance();
}

BaseRaceRegimeEntity* EndGameWindow::RegimeEntity() {
    const Tarvik::GameController* race = GameController();
    return race ? race->RegimeEntity.Get() : nullptr;
}

// For an award of 1000 and 8 cars b is 6: index 0 gets 1000, index 2 gets 666.7 cut to 600, and
// index 6 gets 0.
std::int32_t EndGameWindow::Reward(std::int32_t award, bool onlyOneAward, int entries, int placeIndex,
                                   bool firstWinOnTrack) {
    // Returns before the flooring and the doubling, so the winner gets exactly the award, even on
    // a first win.
    if (onlyOneAward)
        return placeIndex == 0 ? award : 0;
    const float b = 0.75f * static_cast<float>(entries);
    float f = 0;
    // Without entries b is 0, and the share stays 0 instead of being divided by zero.
    if (b != 0) {
        const float share = static_cast<float>(placeIndex) / b;
        f = 1.0f - share;
        // Behind three quarters of the field the share turns negative: index 7 of 8 cars gives 1 -
        // 7/6. An index equal to the entry count, which stands for no local player, ends here too.
        if (f < 0)
            f = 0;
        if (f > 1)
            f = 1;
    }
    const float scaled = f * static_cast<float>(award);
    const float hundreds = scaled / 100.0f;
    std::int32_t money = static_cast<std::int32_t>(std::trunc(hundreds)) * 100;
    // Doubled after the flooring: an award of 1250 becomes 1200 and then 2400, not 2500.
    if (placeIndex == 0 && firstWinOnTrack)
        money *= 2;
    return money;
}

// Compares addresses, not names or values, so the record passed in must be the regime's own object
// and not a copy of it.
bool EndGameWindow::IsLocalPlayer(const CarStatistics& record) {
    const BaseRaceRegimeEntity* regime = RegimeEntity();
    if (!regime)
        return false;
    const Tarvik::GameController* race = GameController();
    if (regime->P1Statistics.get() == &record)
        return true;
    return race && race->IsSplitScreen && regime->P2Statistics.get() == &record;
}

void EndGameWindow::SetCaption(bool splitScreen, bool player1) {
    Engine::TextLabel* caption = ResultsCaption.Get();
    if (!caption)
        return;
    if (splitScreen)
        caption->SetText(fmt::format("({0})\n{1}", LC::T(player1 ? "p1key" : "p2key"), LC::T("results")));
    else
        caption->SetText(LC::T("results"));
}

void EndGameWindow::Open(OpenCloseType type) {
    AnimatedCodeWindow::Open(type);
}

// The copy shares the template's parent, so both anchored positions are measured in the same
// space. With a template 50 high, row 2 lands 2 * (50 + 10) = 120 below it. Null without a
// template or without a PlayerUI on the copy.
PlayerUI* EndGameWindow::MakeRow(int k) {
    PlayerUI* ref = PlayerUIRef.Get();
    if (!ref)
        return nullptr;
    Engine::GameObject& copy = Engine::Instantiate(ref->GetGameObject(), ref->GetTransform().Parent());
    // Makes the row visible whatever state the template was in; FillRows leaves the template
    // inactive.
    copy.SetActive(true);
    const Engine::RectTransform* from = ref->GetGameObject().GetComponent<Engine::RectTransform>();
    Engine::RectTransform* to = copy.GetComponent<Engine::RectTransform>();
    if (from && to) {
        Engine::Vector2 position = from->AnchoredPosition();
        position.y -= (from->Size().y + RowGap) * static_cast<float>(k);
        to->SetAnchoredPosition(position);
    }
    return copy.GetComponent<PlayerUI>();
}

std::string EndGameWindow::ResultTime(float seconds) {
    const C::ClockIndexes clock = C::Clock(seconds);
    return fmt::format("{:02}:{:02}.{:02}", clock.Minutes, clock.Seconds, clock.Hundredths);
}

// False means that no reward was worked out. The overrides then return before RecordResult, so
// IsInited stays false.
bool EndGameWindow::InitEndGame(CarStatistics& playerStatistics) {
    BaseRaceRegimeEntity* regime = RegimeEntity();
    const int entries = regime ? static_cast<int>(regime->StatisticsList.size()) : 0;
    if (Engine::TextLabel* label = PositionText.Get())
        label->SetText(
            fmt::format("{0}<size=50%>/{1}", regime ? regime->GetPlace(playerStatistics) : 0, entries));
    if (Engine::TextLabel* label = TimeText.Get())
        label->SetText(ResultTime(playerStatistics.CurrentTime));
    // Has to come before PayReward: the overrides go through FillRows, which sets the
    // PlayerPlaceIndex that the reward is based on.
    InitPlayers();
    // Set before the early return: the history and the pause are locked by now, and without the bar only
    // the reload key would lead out.
    GeneralButtons::Init(
        "tomainmenu", [] { SceneController::LoadMainMenuScene(); }, "restart",
        [] { SceneController::ReloadCurrentScene(); }, {}, {});
    if (!PayReward())
        return false;
    StartRoutine(Reveal());
    return true;
}

bool EndGameWindow::PayReward() {
    Money = 0;
    if (!WorldLoading::SelectedTrack)
        return false;
    const BaseRaceRegimeEntity* regime = RegimeEntity();
    const int entries = regime ? static_cast<int>(regime->StatisticsList.size()) : 0;
    const TrackData& track = *WorldLoading::SelectedTrack;
    const GameBalance::GameSettings::TrackGroup* group = WorldLoading::SelectedGroup;
    // A track selected without a group has no award: the window shows "$0", but the result still
    // counts as paid and gets recorded.
    const std::int32_t award = group ? B::GameSettings().GetMoneyForTrack(track, *group) : 0;
    bool firstWin = false;
    // Asked before RecordResult reports this event, so the record still describes earlier results.
    // No record, or a best place of 2 or worse, makes this the first win; places count from 1
    // here, indexes from 0.
    if (PlayerPlaceIndex == 0 && group) {
        TrackStatsSav record;
        firstWin = !InstanceSDK::GetTrackRecord(track, *group, record) || record.Place >= 2;
    }
    Money = Reward(award, group && group->OnlyOneAward, entries, PlayerPlaceIndex, firstWin);
    if (Money > 0 && !InstanceSDK::TryAddMoney(Money)) {
        // Shown as paid it would promise money the player never got.
        Engine::Log::Error("The reward of {0} could not be added to the money", Money);
        Money = 0;
    }
    if (Engine::TextLabel* label = MoneyText.Get())
        label->SetText(fmt::format("${0}", Money));
    return true;
}

// With five animators the first is enabled after 0.3 s and the last after 0.7 s. An empty handle
// still uses up its step. The list must not change while this runs, as the loop keeps its position
// in it across the waits.
Engine::Routine EndGameWindow::Reveal() {
    co_await Engine::Wait::Seconds(RevealDelay);
    for (const auto& a : TextAnimatorsForEnable) {
        if (Engine::Animator* animator = a.Get())
            animator->SetBool("Enable", true);
        co_await Engine::Wait::Seconds(RevealStep);
    }
}

// Dereferences SelectedTrack unchecked, so call it only after the base InitEndGame has returned
// true, which proves that a track is selected.
void EndGameWindow::RecordResult(const CarStatistics& playerStatistics, float score) {
    const TrackData& track = *WorldLoading::SelectedTrack;
    InstanceSDK::OnCompleteRace(track, WorldLoading::SelectedGroupIndex(), PlayerPlaceIndex + 1,
                                playerStatistics.CurrentTime, score);
    InstanceSDK::SaveProgress();
    if (const auto* group = WorldLoading::SelectedGroup) {
        group->CheckGroupPoints(true);
        if (PlayerPlaceIndex == 0)
            InstanceSDK::CheckCompletedGroup(*group);
    }
    // From here on, Open only shows the window again, without building rows, paying or recording.
    IsInited = true;
}

// The place index is found even when no row can be made, so the reward does not depend on the
// template being set.
void EndGameWindow::FillRows(const std::function<void(PlayerUI&, const CarStatistics&, int)>& fill) {
    BaseRaceRegimeEntity* regime = RegimeEntity();
    const int entries = regime ? static_cast<int>(regime->StatisticsList.size()) : 0;
    // Stands for "no local player": one past the last index, for which Reward gives 0.
    PlayerPlaceIndex = entries;
    bool found = false;
    for (int k = 0; k < entries; ++k) {
        const CarStatistics& entry = *regime->StatisticsList[static_cast<std::size_t>(k)];
        const bool local = IsLocalPlayer(entry);
        if (PlayerUI* row = MakeRow(k)) {
            row->SetPlayer(k + 1, entry.Name, k, local);
            fill(*row, entry, k);
        }
        // Only the first match counts, so in split screen the better placed of the two players
        // decides the reward.
        if (local && !found) {
            PlayerPlaceIndex = k;
            found = true;
        }
    }
    // Hidden last, and also when there are no entries, so the template never shows as a row of its
    // own.
    if (PlayerUI* ref = PlayerUIRef.Get())
        ref->GetGameObject().SetActive(false);
}

// ---- race

void EndGameWindow_Race::Open(OpenCloseType type) {
    EndGameWindow::Open(type);
    const Tarvik::GameController* race = GameController();
    BaseRaceRegimeEntity* regime = RegimeEntity();
    if (!race || IsInited || !regime)
        return;
    CarStatistics* chosen = regime->P1Statistics.get();
    bool player1 = true;
    if (race->IsSplitScreen && regime->P1Statistics && regime->P2Statistics) {
        // The lower time is shown: 83.4 s for player 1 against 83.1 s picks player 2. Equal times
        // pick player 2 as well. With a record missing, the choice stays with player 1.
        player1 = regime->P1Statistics->CurrentTime < regime->P2Statistics->CurrentTime;
        chosen = player1 ? regime->P1Statistics.get() : regime->P2Statistics.get();
    }
    SetCaption(race->IsSplitScreen, player1);
    if (chosen)
        InitEndGame(*chosen);
}

bool EndGameWindow_Race::InitEndGame(CarStatistics& playerStatistics) {
    if (!EndGameWindow::InitEndGame(playerStatistics))
        return false;
    if (Engine::TextLabel* label = AdditionalInfoText.Get())
        label->SetText(ResultTime(playerStatistics.BestLapTime));
    // A race has no score and reports 0; its result is the time taken from the record.
    RecordResult(playerStatistics, 0);
    return true;
}

void EndGameWindow_Race::InitPlayers() {
    BaseRaceRegimeEntity* regime = RegimeEntity();
    // The regime needs no null check inside: without one FillRows counts no entries and never
    // calls this. Capturing the plain pointer is enough because FillRows calls it before returning
    // and does not keep it.
    FillRows([regime](PlayerUI& row, const CarStatistics& entry, int k) {
        if (k == 0) {
            row.SetText(ResultTime(entry.CurrentTime));
        } else {
            // The first entry shows its full time, the others their distance to it: 85.70 s behind
            // a leader at 83.45 s reads "+2.25".
            const float gap = entry.CurrentTime - regime->StatisticsList.front()->CurrentTime;
            row.SetText(fmt::format("+{0:.2f}", gap));
        }
    });
}

// ---- drift

DriftRegimeEntity* EndGameWindow_Drift::DriftRegime() {
    // Null when no regime is running or when it is not a drift one; Open then shows the window but
    // fills in nothing.
    return dynamic_cast<DriftRegimeEntity*>(RegimeEntity());
}

void EndGameWindow_Drift::Open(OpenCloseType type) {
    EndGameWindow::Open(type);
    const Tarvik::GameController* race = GameController();
    DriftRegimeEntity* regime = DriftRegime();
    if (!race || IsInited || !regime)
        return;
    DriftStatistics* chosen = regime->P1DriftStatistics.get();
    bool player1 = true;
    if (race->IsSplitScreen && regime->P1DriftStatistics && regime->P2DriftStatistics) {
        // Compares whole points, as they are displayed: 1500.9 and 1500.2 count as equal, and a
        // tie picks player 2.
        player1 = std::trunc(regime->P2DriftStatistics->TotalScore) <
                  std::trunc(regime->P1DriftStatistics->TotalScore);
        chosen = player1 ? regime->P1DriftStatistics.get() : regime->P2DriftStatistics.get();
    }
    SetCaption(race->IsSplitScreen, player1);
    if (chosen)
        InitEndGame(*chosen);
}

bool EndGameWindow_Drift::InitEndGame(CarStatistics& playerStatistics) {
    if (!EndGameWindow::InitEndGame(playerStatistics))
        return false;
    const auto* drift = dynamic_cast<const DriftStatistics*>(&playerStatistics);
    // The fraction is cut once, so the label and the progress get the same number: 1500.9 is shown
    // and recorded as 1500.
    const auto score = static_cast<long long>(std::trunc(drift ? drift->TotalScore : 0.0f));
    if (Engine::TextLabel* label = AdditionalInfoText.Get())
        label->SetText(fmt::format("{0}", score));
    RecordResult(playerStatistics, static_cast<float>(score));
    return true;
}

void EndGameWindow_Drift::InitPlayers() {
    FillRows([](PlayerUI& row, const CarStatistics& entry, int) {
        // An entry that carries no drift statistics still gets its row, with a score of 0.
        const auto* drift = dynamic_cast<const DriftStatistics*>(&entry);
        row.SetScore(drift ? drift->TotalScore : 0.0f);
    });
}

}  // namespace Tarvik
