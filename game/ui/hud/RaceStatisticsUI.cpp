/*
 * Fills the race panel's texts from the race's shared records: clocks, progress, the player's
 * place and a table of up to four rows with time gaps. The Initialize methods call their base
 * first, because the steps after it read CarStatistics, and then pass the car on or subscribe to
 * race events. Clocks and progress are polled on updates, while the gaps are recomputed by a
 * routine and whenever the order changes. Places are positions in the regime's StatisticsList,
 * counted from 0 there and shown from 1.
 */
#include "game/ui/hud/RaceStatisticsUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/C.h"
#include "game/core/MathExtentions.h"
#include "game/localization/LC.h"
#include "game/race/GameController.h"
#include "game/race/ai/Path.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

// Leaves a label alone when it already shows the text, so callers may call this every frame
// without setting the label again.
void Show(const Engine::Handle<Engine::TextLabel>& label, std::string_view text) {
    if (Engine::TextLabel* l = label.Get(); l && l->Text() != text)
        l->SetText(std::string(text));
}

bool ActiveInHierarchy(const Engine::Component* c) {
    return c && c->GetGameObject().ActiveInHierarchy();
}

// Finds the record by identity, not by name. A record outside the list gives -1, which
// RefreshPlace turns into place 0.
int IndexOf(const BaseRaceRegimeEntity& regime, const CarStatistics* record) {
    const auto& list = regime.StatisticsList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == record)
            return static_cast<int>(i);
    return -1;
}

}  // namespace

void TimeFreeGC_UI::SetTime(float seconds) {
    const C::ClockTexts clock = C::ClockText(seconds);
    Show(MinText, clock.Minutes);
    Show(SecText, clock.Seconds);
    Show(MSecText, clock.Hundredths);
}

void IntFreeGC_UI::SetText(int value) {
    // Values from 0 to 99 use ready-made texts; negative ones and those from 100 up are formatted
    // on each call.
    if (value >= 0 && value < 100)
        Show(Text, C::TimeIntTexts[static_cast<std::size_t>(value)]);
    else
        Show(Text, std::to_string(value));
}

void ProgressUI::Start() {
    const Tarvik::GameController* game = GameController();
    const Path* path = game ? game->PositioningPath().Get() : nullptr;
    // Laps are shown just for a looped path with more than one lap; a single lap or an open path
    // shows a percentage instead.
    LapsStatistics = path && path->LoopedPath && game->LapsCount > 1;
    if (LocalizationTMPro* caption = LocalizationText.Get())
        caption->SetID(LapsStatistics ? LapProgresID : PercentProgresID);
}

void ProgressUI::FixedUpdate() {
    const CarPositioning* positioning = CarStatistics ? CarStatistics->CarPosition.get() : nullptr;
    if (!positioning)
        return;
    if (LapsStatistics) {
        const int lap = positioning->CurrentLap;
        // CurrentProgress holds the number last shown, a lap here and a percentage in the other
        // branch, so a new text is formatted only when that number changes.
        if (lap != CurrentProgress) {
            CurrentProgress = lap;
            const Tarvik::GameController* game = GameController();
            Show(ProgressText, fmt::format("{0}/{1}", lap, game ? game->LapsCount : 0));
        }
    } else {
        const int percent = MathExtentions::TruncateToInt(positioning->ProgressPercent * 100);
        if (percent != CurrentProgress) {
            CurrentProgress = percent;
            Show(ProgressText, fmt::format("{0}%", percent));
        }
    }
}

bool ProgressStatisticsUI::Initialize(CarController* car) {
    InitializePlayerWithStatistics::Initialize(car);
    // Passes on this panel's own record, so the progress part reads the same data.
    if (InitializePlayerWithStatistics* progress = ProgressStatistics.Get())
        progress->Initialize(car, CarStatistics);
    return IsInitialized;
}

bool PositionStatisticsUI::Initialize(CarController* car) {
    ProgressStatisticsUI::Initialize(car);
    if (BaseRaceRegimeEntity* regime = RegimeEntity())
        regime->OnChangedRatingOfPlayers.Add(*this, [this] { RefreshPlace(); });
    return IsInitialized;
}

// The size tag makes the total half as large as the place: place 3 of 8 gives "3<size=50%>/8".
std::string PositionStatisticsUI::PlaceText(int place, int count) {
    return fmt::format("{0}<size=50%>/{1}", place, count);
}

void PositionStatisticsUI::Start() {
    RefreshPlace();
}

void PositionStatisticsUI::RefreshPlace() {
    const BaseRaceRegimeEntity* regime = RegimeEntity();
    if (!regime)
        return;
    const int place = IndexOf(*regime, CarStatistics.get()) + 1;
    Show(PositionText, PlaceText(place, static_cast<int>(regime->StatisticsList.size())));
}

bool RaceStatisticsUI::Initialize(CarController* car) {
    PositionStatisticsUI::Initialize(car);
    // Subscribes only after the base call, which leaves CarStatistics ready to read. The handler
    // checks the label and the record again, since it runs later.
    if (CarStatistics && CarStatistics->CarPosition)
        CarStatistics->CarPosition->OnFinishLapAction.Add(*this, [this](int) {
            if (TimeFreeGC_UI* best = BestTimeText.Get(); best && CarStatistics)
                best->SetTime(CarStatistics->BestLapTime);
        });
    if (Tarvik::GameController* game = GameController())
        game->OnEndGameAction.Add(*this, [this] { GetGameObject().SetActive(false); });
    // The best time reads zero until the first lap is finished.
    if (TimeFreeGC_UI* best = BestTimeText.Get())
        best->SetTime(0);
    for (const auto& player : InitializePlayers)
        if (InitializePlayer* p = player.Get())
            p->Initialize(car);
    return IsInitialized;
}

void RaceStatisticsUI::Update() {
    if (!CarStatistics)
        return;
    // Clocks that are hidden, themselves or through a parent, are skipped, so no text is built for
    // them.
    if (TimeFreeGC_UI* time = TimeText.Get(); ActiveInHierarchy(time))
        time->SetTime(CarStatistics->CurrentTime);
    if (TimeFreeGC_UI* lap = LapTimeText.Get(); ActiveInHierarchy(lap))
        lap->SetTime(CarStatistics->CurrentLapTime);
}

// Picks the first of three consecutive entries shown below the leader, for lists of five or more;
// player counts from 0. With 8 entries, player 2 gives 1 (entries 1 to 3), player 4 gives 3 (the
// player in the middle) and player 7 gives 5, so the window ends at the last entry. A player not
// found, -1, gets the top of the list.
int RaceRatingOfPlayerUI::FirstFollowingEntry(int count, int player) {
    if (player < 3)
        return 1;
    if (player == count - 1)
        return player - 2;
    return player - 1;
}

// The sign is decided on the rounded text: 1.5 gives "+1.50", while 0.004 and -0.004 both give
// "0.00" with no sign.
std::string RaceRatingOfPlayerUI::GapText(float gap) {
    std::string text = fmt::format("{:.2f}", gap);
    if (text == "-0.00")
        text = "0.00";
    return gap > 0 && text != "0.00" ? "+" + text : text;
}

bool RaceRatingOfPlayerUI::Initialize(CarController* car) {
    InitializePlayerWithStatistics::Initialize(car);
    // Without a game controller the table removes itself and reports failure, before subscribing
    // or making rows.
    if (!GameController()) {
        Engine::Log::Error("GameController is null");
        Engine::Destroy(this);
        return false;
    }
    BaseRaceRegimeEntity* regime = RegimeEntity();
    if (regime) {
        regime->OnChangedRatingOfPlayers.Add(*this, [this] { RefreshRows(); });
        PlayerUI* ref = PlayerRef.Get();
        // The number of rows is fixed here from the list's present size, at most four; later
        // refreshes refill these rows and add none.
        const int rows = std::min(static_cast<int>(regime->StatisticsList.size()), 4);
        for (int i = 0; ref && i < rows; ++i) {
            Engine::GameObject& copy =
                Engine::Instantiate(ref->GetGameObject(), ref->GetTransform().Parent());
            PlayerUI* row = copy.GetComponent<PlayerUI>();
            if (!row)
                continue;
            row->SetPlayer(i + 1, regime->StatisticsList[static_cast<std::size_t>(i)]->Name, i, IsPlayer(i));
            if (auto* rect = copy.GetComponent<Engine::RectTransform>()) {
                const float y =
                    static_cast<std::size_t>(i) < YOffsets.size() ? YOffsets[static_cast<std::size_t>(i)] : 0;
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
            }
            Players.push_back(row);
        }
    }
    // The template row is hidden and never filled; just its copies are in Players.
    if (PlayerUI* ref = PlayerRef.Get())
        ref->GetGameObject().SetActive(false);
    RefreshRows();
    return IsInitialized;
}

bool RaceRatingOfPlayerUI::IsPlayer(int index) const {
    const BaseRaceRegimeEntity* regime = RegimeEntity();
    return regime && index >= 0 && static_cast<std::size_t>(index) < regime->StatisticsList.size() &&
           regime->StatisticsList[static_cast<std::size_t>(index)] == CarStatistics;
}

void RaceRatingOfPlayerUI::RefreshRows() {
    const BaseRaceRegimeEntity* regime = RegimeEntity();
    if (!regime || regime->StatisticsList.empty())
        return;
    const auto& list = regime->StatisticsList;
    const int count = static_cast<int>(list.size());
    // Rows that don't exist and entries outside the list are ignored, so the callers below need no
    // bounds checks of their own.
    auto show = [&](std::size_t row, int entry) {
        if (row >= Players.size() || entry < 0 || entry >= count)
            return;
        if (PlayerUI* p = Players[row].Get())
            p->SetPlayer(entry + 1, list[static_cast<std::size_t>(entry)]->Name, entry, IsPlayer(entry));
    };
    show(0, 0);
    // Up to four entries fit the table one to one; from five on, row 0 keeps the leader and the
    // other three rows follow the player.
    if (count < 5) {
        for (std::size_t row = 1; row < Players.size(); ++row)
            show(row, static_cast<int>(row));
    } else {
        const int a = FirstFollowingEntry(count, IndexOf(*regime, CarStatistics.get()));
        for (int k = 1; k <= 3; ++k)
            show(static_cast<std::size_t>(k), a + k - 1);
    }
    // Rows may now stand for other cars, so their gaps are renewed at once instead of waiting for
    // the routine.
    RefreshGaps();
}

void RaceRatingOfPlayerUI::RefreshGaps() {
    const BaseRaceRegimeEntity* regime = RegimeEntity();
    const Tarvik::GameController* game = GameController();
    if (!regime || !game || regime->StatisticsList.empty() || !CarStatistics || !CarStatistics->CarPosition)
        return;
    const auto& list = regime->StatisticsList;
    const Tarvik::CarStatistics& leader = *list.front();
    const float d0 = leader.CarPosition ? leader.CarPosition->ProgressDistance : 0;
    const float t0 = leader.CurrentTime;
    const float r = game->RaceTime;
    // Distance is turned into time at the leader's average pace. With the leader at 2000 after 100
    // s and the player at 1500, a car at 1600 gets 100 * 1500 / 2000 - 100 * 1600 / 2000 = -5,
    // shown as "-5.00", and one at 1400 gets "+5.00". The race time r drops out when lag is
    // subtracted, so negative means ahead of the player.
    const float lag = r - t0 * MathExtentions::SafeDiv(CarStatistics->CarPosition->ProgressDistance, d0);
    for (const auto& handle : Players) {
        PlayerUI* row = handle.Get();
        if (!row)
            continue;
        const int index = row->StatisticsIndex();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            continue;
        const Tarvik::CarStatistics& entry = *list[static_cast<std::size_t>(index)];
        const CarPositioning* position = entry.CarPosition.get();
        // Finishing is tested first, so a finished car shows the finish text even in the player's
        // own row. A car with no progress yet keeps the text it has.
        if (position && position->IsFinished) {
            row->SetText(LC::T(C::FinishLC));
        } else if (position && position->ProgressDistance > 0) {
            if (&entry == CarStatistics.get())
                row->SetText(std::string(PlayerTime));
            else
                row->SetText(
                    GapText((r - t0 * MathExtentions::SafeDiv(position->ProgressDistance, d0)) - lag));
        }
    }
}

void RaceRatingOfPlayerUI::OnEnable() {
    // Each enabling starts a fresh routine; OnDisable stops the old one, so two never refresh the
    // same rows side by side.
    Engine::Routine routine = PeriodicRefresh();
    StartRoutine(std::move(routine));
}

void RaceRatingOfPlayerUI::OnDisable() {
    StopAllRoutines();
}

Engine::Routine RaceRatingOfPlayerUI::PeriodicRefresh() {
    // The object can be enabled before a car is bound, so this waits frame by frame for a record
    // with a position and some progress.
    while (!CarStatistics || !CarStatistics->CarPosition || CarStatistics->CarPosition->ProgressDistance == 0)
        co_await Engine::Wait::NextFrame();
    while (true) {
        // The loop has no end of its own and runs until OnDisable stops it; order changes refresh
        // the gaps in between.
        co_await Engine::Wait::Seconds(1);
        RefreshGaps();
    }
}

}  // namespace Tarvik
