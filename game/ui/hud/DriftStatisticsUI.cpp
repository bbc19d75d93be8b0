/*
 * Runs two displays: the score of the current drift, with one label per digit, and a table of the
 * players' ratings. For the first, Initialize builds the digit places, Update feeds them while a
 * drift lasts, and the drift-changed event starts a routine that switches them one after another.
 * For the second, Initialize makes up to four rows from the regime's list, an event reassigns the
 * rows when the order changes, and a routine rewrites the scores every second while the table is
 * enabled. Until Initialize has run, the update paths find no data and return.
 */
#include "game/ui/hud/DriftStatisticsUI.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/Balance/B.h"
#include "game/Balance/DriftProgressSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/core/C.h"
#include "game/core/FMODExtentions.h"
#include "game/core/MathExtentions.h"
#include "game/race/GameController.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"

#include <algorithm>
#include <string>

namespace Tarvik {

bool DriftStatisticsUI::Initialize(CarController* car) {
    PositionStatisticsUI::Initialize(car);
    // The nested displays get the same car; their results do not affect this one's.
    for (const auto& player : InitializePlayers)
        if (InitializePlayer* p = player.Get())
            p->Initialize(car);
    // Null when the car's statistics are of another kind. Update then does nothing and no drift
    // listener is added.
    DriftStatistics = std::dynamic_pointer_cast<Tarvik::DriftStatistics>(CarStatistics);
    InDriftID = Engine::Animator::StringToHash(C::InDriftPName);
    ChangeTriggerID = Engine::Animator::StringToHash(C::ChangeTriggerPName);
    SuccessDriftID = Engine::Animator::StringToHash(C::SuccessDriftPName);

    Characters.clear();
    if (Engine::GameObject* ref = ParentCharacterRef.Get()) {
        for (int i = 0; i < CharactersCount; ++i) {
            Engine::GameObject& copy = Engine::Instantiate(*ref, ref->GetTransform().Parent());
            if (auto* rect = copy.GetComponent<Engine::RectTransform>()) {
                const Engine::Vector2 at = rect->AnchoredPosition();
                // Each copy moves left by its own width times its index. With a width of 40 the
                // offsets are 0, -40 and -80, so Characters[0] is the rightmost place, the ones
                // digit.
                rect->SetAnchoredPosition({at.x - rect->Size().x * static_cast<float>(i), at.y});
            }
            CharacterInfo info;
            if (Engine::TextLabel* text = copy.GetComponentInChildren<Engine::TextLabel>()) {
                info.Text = text;
                if (Engine::Animator* animator = text->GetGameObject().GetComponent<Engine::Animator>()) {
                    info.Animator = animator;
                    // A speed between 0.98 and 1.02 keeps the digits from animating in exact step.
                    animator->SetFloat("ChangeSpeed", 1 + Engine::Random::Range(-0.02f, 0.02f));
                }
            }
            // Added even when the copy has no label, so that the index stays equal to the digit's
            // place.
            Characters.push_back(info);
        }
        // The template is not a digit place itself and disappears once the copies exist.
        ref->SetActive(false);
    }
    MultiplierInfo = {u' ', CurrentMultiplierText, MultiplierAnimator};
    if (DriftStatistics)
        DriftStatistics->InDriftChangedAction.Add(*this, [this](bool inDrift) { OnDriftChanged(inDrift); });
    return IsInitialized;
}

// Fills the places from the right and returns how many changed: going from "1249" to "1250"
// changes two, 9 to 0 and 4 to 5. Digits beyond the last place are dropped. Places beyond the
// number's length are left alone; DriftChange blanks them when a drift starts.
int DriftStatisticsUI::ShowScore(std::string_view digits) {
    int changed = 0;
    for (std::size_t i = 0; i < Characters.size() && i < digits.size(); ++i) {
        const char16_t digit = static_cast<char16_t>(digits[digits.size() - 1 - i]);
        CharacterInfo& place = Characters[i];
        // An unchanged digit is skipped, so it neither animates nor has its text rewritten.
        if (place.Char == digit)
            continue;
        place.Char = digit;
        ++changed;
        if (Engine::Animator* animator = place.Animator.Get())
            animator->SetTrigger(ChangeTriggerID);
        if (Engine::TextLabel* text = place.Text.Get())
            text->SetText(std::string(1, static_cast<char>(digit)));
    }
    return changed;
}

void DriftStatisticsUI::Update() {
    const Tarvik::DriftStatistics* drift = DriftStatistics.get();
    // Outside a drift nothing is updated, so the last score stays on the labels until the next
    // drift blanks them.
    if (!drift || !drift->InDrift)
        return;
    const int score = MathExtentions::RoundToInt(drift->CurrentScore);
    if (score != PrevScore) {
        CurrentScore = std::to_string(score);
        ShowScore(CurrentScore);
        PrevScore = score;
        const float now = Engine::Time::TimeSinceLevelLoad();
        if (now - changeTime > 0.1f) {
            // The score tick, at most one every 0.1 s.
            FMODExtentions::PlayOneShot(ChangeScoreEventEmitter);
            changeTime = now;
        }
    }
    if (drift->CurrentMultiplier != PrevMultiplier) {
        Engine::TextLabel* current = MultiplierInfo.Text.Get();
        // The old text must be copied before the current label is overwritten: going from x2 to x3
        // leaves "x2" on the previous label.
        if (Engine::TextLabel* prev = PrevMultiplierText.Get(); prev && current)
            prev->SetText(current->Text());
        PrevMultiplier = drift->CurrentMultiplier;
        if (current)
            current->SetText("x" + std::to_string(PrevMultiplier));
        // A multiplier that falls back to 1 changes the text without the animation.
        if (Engine::Animator* animator = MultiplierInfo.Animator.Get(); animator && PrevMultiplier > 1)
            animator->SetTrigger(ChangeTriggerID);
    }
    if (Engine::Image* bar = MultiplierBarImage.Get()) {
        const auto& settings = B::GameSettings().DriftSettings;
        const int most = settings ? settings->MaxMultiplier : 0;
        // At the highest multiplier, or without drift settings, the bar aims for full.
        const float target = drift->CurrentMultiplier < most ? drift->MultiplierProcent() : 1.0f;
        // Closes part of the remaining gap each frame. With 0.02 s per frame that part is 0.2, so
        // a bar going from 0 to 1 passes 0.2 and then 0.36. The clamp stops a frame longer than
        // 0.1 s from overshooting.
        bar->FillAmount += (target - bar->FillAmount) * MathExtentions::Clamp(Engine::Time::DeltaTime() * 10);
    }
}

void DriftStatisticsUI::OnDriftChanged(bool inDrift) {
    // A run still walking over the digits must stop first, or it would go on writing the old drift
    // state over the new one.
    StopRoutine(DriftChangeCoroutine);
    Engine::Routine routine = DriftChange(inDrift);
    DriftChangeCoroutine = StartRoutine(std::move(routine));
}

// Switches the multiplier at once and then the digit places from right to left, with a delay
// before each. The bar starts again from empty at the start and at the end of a drift.
Engine::Routine DriftStatisticsUI::DriftChange(bool inDrift) {
    if (Engine::Animator* animator = MultiplierAnimator.Get()) {
        animator->SetBool(SuccessDriftID, false);
        animator->SetBool(InDriftID, inDrift);
    }
    if (Engine::Image* bar = MultiplierBarImage.Get())
        bar->FillAmount = 0;
    for (std::size_t i = 0; i < Characters.size(); ++i) {
        co_await Engine::Wait::Seconds(DellayBetweenCharAnimations);
        // The size is checked again because Initialize can rebuild the list during the wait.
        if (i >= Characters.size())
            break;
        CharacterInfo& place = Characters[i];
        if (Engine::Animator* animator = place.Animator.Get()) {
            animator->SetBool(SuccessDriftID, false);
            animator->SetBool(InDriftID, inDrift);
        }
        if (inDrift) {
            // A blank differs from any digit, so the next score change redraws this place even if
            // its digit is the same as before.
            place.Char = u' ';
            if (Engine::TextLabel* text = place.Text.Get())
                text->SetText({});
        }
    }
    // The totals appear after the last digit has switched: six places with a delay of 0.05 s put
    // them about 0.3 s after the drift ends.
    if (!inDrift && DriftStatistics) {
        if (TMP_Anim* total = TotalScoreText.Get())
            total->SetText(std::to_string(MathExtentions::RoundToInt(DriftStatistics->TotalScore)));
        if (TMP_Anim* best = BestScoreText.Get())
            best->SetText(std::to_string(MathExtentions::RoundToInt(DriftStatistics->BestScore)));
    }
    DriftChangeCoroutine = {};
}

bool DriftRatingOfPlayerUI::Initialize(CarController* car) {
    InitializePlayerWithStatistics::Initialize(car);
    // Without a game controller or a drift regime the table cannot work, so it logs an error,
    // destroys itself and returns false.
    if (!GameController()) {
        Engine::Log::Error("GameController is null");
        Engine::Destroy(this);
        return false;
    }
    auto* regime = dynamic_cast<Tarvik::DriftRegimeEntity*>(RegimeEntity());
    if (!regime) {
        Engine::Log::Error("DriftRegimeEntity is not DriftRegimeEntity");
        Engine::Destroy(this);
        return false;
    }
    DriftRegimeEntity = regime;
    // Added before the rows exist; RefreshRows goes by the size of Players, so an early call
    // changes nothing.
    regime->OnChangedRatingOfPlayers.Add(*this, [this] { RefreshRows(); });
    if (PlayerUI* ref = DriftPlayerRef.Get()) {
        // Two players give two rows, six give four. The number of rows is fixed here.
        const int rows = std::min(static_cast<int>(regime->StatisticsList.size()), 4);
        for (int i = 0; i < rows; ++i) {
            Engine::GameObject& copy =
                Engine::Instantiate(ref->GetGameObject(), ref->GetTransform().Parent());
            PlayerUI* made = copy.GetComponent<PlayerUI>();
            if (!made)
                continue;
            PlayerUI& row = *made;
            const auto& entry = regime->StatisticsList[static_cast<std::size_t>(i)];
            // The position shown starts at 1 while the index starts at 0. The last argument marks
            // the row of this display's own car by comparing statistics pointers.
            row.SetPlayer(i + 1, entry->Name, i, entry == CarStatistics);
            if (auto* rect = row.GetGameObject().GetComponent<Engine::RectTransform>()) {
                const std::size_t at = static_cast<std::size_t>(i);
                // Row heights come from YOffsets by index, with 0 where none is given; x stays as
                // in the template.
                rect->SetAnchoredPosition(
                    {rect->AnchoredPosition().x, at < YOffsets.size() ? YOffsets[at] : 0});
            }
            Players.push_back(&row);
        }
        ref->GetGameObject().SetActive(false);
    }
    return IsInitialized;
}

// Rows keep their places on screen, and the players are reassigned to them in the new list order.
// Both sizes bound the loop, since the list can be longer than the table.
void DriftRatingOfPlayerUI::RefreshRows() {
    const Tarvik::DriftRegimeEntity* regime = DriftRegimeEntity.Get();
    if (!regime)
        return;
    for (std::size_t i = 0; i < Players.size() && i < regime->StatisticsList.size(); ++i) {
        PlayerUI* row = Players[i].Get();
        if (!row)
            continue;
        const auto& entry = regime->StatisticsList[i];
        row->SetPlayer(static_cast<int>(i) + 1, entry->Name, static_cast<int>(i), entry == CarStatistics);
        row->SetScore(entry->OrderValue());
    }
}

// Rewrites the scores without touching names or positions, which RefreshRows handles when the
// rating changes.
void DriftRatingOfPlayerUI::RefreshScores() {
    const Tarvik::DriftRegimeEntity* regime = DriftRegimeEntity.Get();
    if (!regime)
        return;
    for (std::size_t i = 0; i < Players.size() && i < regime->StatisticsList.size(); ++i)
        if (PlayerUI* row = Players[i].Get())
            row->SetScore(regime->StatisticsList[i]->OrderValue());
}

// May run before Initialize; RefreshScores then finds no regime and returns, and the routine tries
// again a second later.
void DriftRatingOfPlayerUI::OnEnable() {
    Engine::Routine routine = ScoreRefresh();
    StartRoutine(std::move(routine));
}

void DriftRatingOfPlayerUI::OnDisable() {
    // Ends the endless refresh, so enabling the table again does not leave two of them running.
    StopAllRoutines();
}

Engine::Routine DriftRatingOfPlayerUI::ScoreRefresh() {
    while (true) {
        // Refreshes before the wait, so a table shown again has current scores without a second's
        // delay.
        RefreshScores();
        co_await Engine::Wait::Seconds(1);
    }
}

}  // namespace Tarvik
