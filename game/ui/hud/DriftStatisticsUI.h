#pragma once
// The drift panel of one player's display: the running drift's score as a row of separately animated
// digits, the multiplier with a bar toward its next step, the banked total and best drift, the place and
// progress, and a small table of the four best drift scores.

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/race/regime/DriftStatistics.h"
#include "game/ui/hud/RaceStatisticsUI.h"
#include "game/ui/hud/TMP_Anim.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

class DriftRegimeEntity;

class DriftStatisticsUI : public PositionStatisticsUI {
    ENGINE_COMPONENT(DriftStatisticsUI)

public:
    struct CharacterInfo {
        char16_t Char = u' ';
        Engine::Handle<Engine::TextLabel> Text;
        Engine::Handle<Engine::Animator> Animator;
    };

    Engine::Handle<TMP_Anim> TotalScoreText;
    Engine::Handle<TMP_Anim> BestScoreText;
    Engine::Handle<Engine::Animator> MultiplierAnimator;
    Engine::Handle<Engine::TextLabel> PrevMultiplierText;
    Engine::Handle<Engine::TextLabel> CurrentMultiplierText;
    Engine::Handle<Engine::Image> MultiplierBarImage;
    Engine::Handle<Engine::GameObject> ParentCharacterRef;
    int CharactersCount = 8;
    float DellayBetweenCharAnimations = 0.1f;
    std::string ChangeScoreEventEmitter;  // the score tick's sound event
    std::vector<Engine::Handle<InitializePlayer>> InitializePlayers;

    std::vector<CharacterInfo> Characters;  // place 0 is the rightmost digit
    CharacterInfo MultiplierInfo;
    std::shared_ptr<Tarvik::DriftStatistics> DriftStatistics;
    int PrevScore = 0;
    int PrevMultiplier = 0;
    std::string CurrentScore;
    int InDriftID = 0;
    int ChangeTriggerID = 0;
    int SuccessDriftID = 0;
    float changeTime = 0;
    Engine::RoutineHandle DriftChangeCoroutine;

    using PositionStatisticsUI::Initialize;
    bool Initialize(CarController* car) override;

    // Writes a score into the digit places, right to left: only places whose digit changed are rewritten
    // and animated; places beyond the text keep what they show. Returns how many places changed.
    int ShowScore(std::string_view digits);

    template <class F>
    void Fields(F& f) {
        PositionStatisticsUI::Fields(f);
        f("TotalScoreText", TotalScoreText);
        f("BestScoreText", BestScoreText);
        f("MultiplierAnimator", MultiplierAnimator);
        f("PrevMultiplierText", PrevMultiplierText);
        f("CurrentMultiplierText", CurrentMultiplierText);
        f("MultiplierBarImage", MultiplierBarImage);
        f("ParentCharacterRef", ParentCharacterRef);
        f("CharactersCount", CharactersCount);
        f("DellayBetweenCharAnimations", DellayBetweenCharAnimations);
        f("ChangeScoreEventEmitter", ChangeScoreEventEmitter);
        f("InitializePlayers", InitializePlayers);
    }

protected:
    void Update() override;

private:
    void OnDriftChanged(bool inDrift);
    Engine::Routine DriftChange(bool inDrift);
};

// The four best drift scores of the race.
class DriftRatingOfPlayerUI : public InitializePlayerWithStatistics {
    ENGINE_COMPONENT(DriftRatingOfPlayerUI)

public:
    Engine::Handle<PlayerUI> DriftPlayerRef;
    std::vector<float> YOffsets{0, -40, -70, -100};
    std::vector<Engine::Handle<PlayerUI>> Players;
    Engine::Handle<Tarvik::DriftRegimeEntity> DriftRegimeEntity;

    using InitializePlayerWithStatistics::Initialize;
    bool Initialize(CarController* car) override;

    template <class F>
    void Fields(F& f) {
        InitializePlayerWithStatistics::Fields(f);
        f("DriftPlayerRef", DriftPlayerRef);
        f("YOffsets", YOffsets);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshRows();
    void RefreshScores();
    Engine::Routine ScoreRefresh();
};

}  // namespace Tarvik
