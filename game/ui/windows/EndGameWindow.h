#pragma once
// The results of a finished race or drift event: the player's place and time, one row per car of the
// final standings and the money earned. Opening it the first time pays the reward, reports the result to
// the progress, saves, updates the group's points and sets the bar to "to main menu" and "restart".

#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/windows/AnimatedCodeWindow.h"
#include "game/ui/windows/PlayerUI.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tarvik {

class BaseRaceRegimeEntity;
class CarStatistics;
class DriftRegimeEntity;
class GameController;

class EndGameWindow : public AnimatedCodeWindow {
    ENGINE_COMPONENT(EndGameWindow)

public:
    std::vector<Engine::Handle<Engine::Animator>> TextAnimatorsForEnable;
    Engine::Handle<Engine::TextLabel> ResultsCaption;
    Engine::Handle<Engine::TextLabel> AdditionalInfoText;
    Engine::Handle<Engine::TextLabel> PositionText;
    Engine::Handle<Engine::TextLabel> TimeText;
    Engine::Handle<Engine::TextLabel> MoneyText;
    Engine::Handle<PlayerUI> PlayerUIRef;
    int PlayerPlaceIndex = 0;
    bool IsInited = false;
    std::int32_t Money = 0;

    static Tarvik::GameController* GameController();
    static BaseRaceRegimeEntity* RegimeEntity();

    // A race time as the results show it, "01:23.45", held between 00:00.00 and 99:59.99.
    static std::string ResultTime(float seconds);
    // The reward of place index `placeIndex` (0 first) among `entries` cars for a track paying `award`:
    // a one-award group pays the award to the winner only; otherwise the share falls linearly to 0 at
    // three quarters of the field, floored to whole hundreds, and a first win on the track pays double.
    // Single-precision arithmetic throughout, as the economy was tuned with it.
    static std::int32_t Reward(std::int32_t award, bool onlyOneAward, int entries, int placeIndex,
                               bool firstWinOnTrack);

    void Open(OpenCloseType type) override;
    // The bar is set up by the results.
    void InitGeneralButtons() override {}
    virtual bool InitEndGame(CarStatistics& playerStatistics);

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("TextAnimatorsForEnable", TextAnimatorsForEnable);
        f("ResultsCaption", ResultsCaption);
        f("AdditionalInfoText", AdditionalInfoText);
        f("PositionText", PositionText);
        f("TimeText", TimeText);
        f("MoneyText", MoneyText);
        f("PlayerUIRef", PlayerUIRef);
    }

protected:
    virtual void InitPlayers() {}
    // A copy of the row template for entry k, placed k rows below it.
    PlayerUI* MakeRow(int k);
    // Whether the record is a local player's: player 1's, or player 2's in split screen.
    static bool IsLocalPlayer(const CarStatistics& record);
    void SetCaption(bool splitScreen, bool player1);
    // Computes, pays and shows the reward of PlayerPlaceIndex; false without a selected track. A sum the
    // progress refuses is logged and shown as "$0".
    bool PayReward();
    // Records the finished event of the player's entry (its time and drift score) in the progress, saves,
    // and checks the group's points and, after a win, its completion.
    void RecordResult(const CarStatistics& playerStatistics, float score);
    // One row per standings entry, filled by `fill` (row, entry, index), and PlayerPlaceIndex = the first
    // local player's index (the entry count without one); the row template is hidden.
    void FillRows(const std::function<void(PlayerUI&, const CarStatistics&, int)>& fill);

private:
    Engine::Routine Reveal();
};

class EndGameWindow_Race final : public EndGameWindow {
    ENGINE_COMPONENT(EndGameWindow_Race)

public:
    void Open(OpenCloseType type) override;
    bool InitEndGame(CarStatistics& playerStatistics) override;

    template <class F>
    void Fields(F& f) {
        EndGameWindow::Fields(f);
    }

protected:
    void InitPlayers() override;
};

class EndGameWindow_Drift final : public EndGameWindow {
    ENGINE_COMPONENT(EndGameWindow_Drift)

public:
    static DriftRegimeEntity* DriftRegime();

    void Open(OpenCloseType type) override;
    bool InitEndGame(CarStatistics& playerStatistics) override;

    template <class F>
    void Fields(F& f) {
        EndGameWindow::Fields(f);
    }

protected:
    void InitPlayers() override;
};

}  // namespace Tarvik
