#pragma once
// The race-scene driver: one per race scene and absent everywhere else, which is how the vehicle, sound,
// particle and set-up components tell the main menu from a race. On creation it builds the race from the
// menus' choice and the scene's content (layout, cars, grid, regime, players, input hooks), then runs it:
// countdown, race clock, pause, hand-over of finished players to computer drivers, and the end.

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/Balance/CarConfig.h"
#include "game/Balance/VisualSettings.h"
#include "game/core/Singleton.h"
#include "game/progress/RaceFacts.h"
#include "game/race/TrackConfig.h"
#include "game/ui/windows/Window.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Tarvik {

class CarController;
class BaseRaceRegimeEntity;
class InitializePlayer;
class Path;

class GameController : public Singleton<GameController> {
    ENGINE_COMPONENT(GameController)

public:
    // Scene content. The pause window opens through the window history, the results outside it.
    Engine::Handle<Engine::GameObject> ReplayRecorder;
    Engine::Handle<Engine::GameObject> ReplayPlayer;
    Engine::Handle<Window> MainPauseWindow;
    Engine::Handle<Window> EndGameRaceWindow;
    Engine::Handle<Window> EndGameDriftWindow;
    Engine::Handle<Engine::GameObject> BackgroundForPause;  // its image fades with PauseBackgroundAlpha
    std::vector<Engine::Handle<Window>> ForceCloseWidonwOnAwake;
    Engine::Handle<Engine::GameObject> Countdown;
    std::vector<Engine::Handle<Engine::GameObject>> GameObjectsForPC;
    std::vector<Engine::Handle<Engine::GameObject>> GameObjectsForMobile;
    // Read by the steering-wheel force feedback.
    int MaxNoiseMagnitude = 3000;
    float MaxSpeed = 100;  // m/s
    float FFNoiseDamper = 0.5f;

    // The race, written by the driver only.
    Engine::Handle<TrackConfig> SelectedConfig;
    std::int32_t LapsCount = 0;
    bool IsSplitScreen = false;
    std::vector<Engine::Handle<CarController>> Cars;  // grid order, slot 0 first
    Engine::Handle<CarController> Player1Car;
    Engine::Handle<CarController> Player2Car;  // none outside split screen
    Engine::Handle<InitializePlayer> Player1;
    Engine::Handle<InitializePlayer> Player2;
    std::map<Engine::ObjectId, GameBalance::AiVisualData> AiVisualTunings;  // by computer car
    Engine::Handle<BaseRaceRegimeEntity> RegimeEntity;
    bool IsLoaded = false;                  // the set-up has finished
    bool SetUpFailed = false;               // the set-up ended with a logged error; the race never starts
    std::int32_t StartGameDifficulty = -1;  // 0..4, taken on creation
    std::int32_t PlayerCarContacts = 0;     // contacts of the players' cars; 0 is a clean race
    bool RaceIsStarted = false;             // from the end of the countdown on
    bool RaceIsEnded = false;
    float RaceTime = 0;              // s of scaled physics time since the start
    float PauseBackgroundAlpha = 0;  // the dark layer behind the pause menu, faded in real time
    // Unattended runs with computer drivers in the players' seats: the race ends when every car has
    // finished, not with the last local player.
    bool EndWithLastCar = false;

    Engine::Event<bool> OnChangePause;  // true when the race pauses, false when it resumes
    Engine::Event<> OnEndGameAction;    // once, when the race or drift run ends
    Engine::Event<> FixedUpdateAction;  // every physics step of the running race

    // The chosen layout's paths; none without a layout.
    Engine::Handle<Path> PositioningPath() const;
    std::vector<Engine::Handle<Path>> AiPaths() const;
    // The visual record of a computer car, or none.
    const GameBalance::AiVisualData* AiVisualTuning(const CarController& car) const;

    // What the progress reads of this race: the cars really driven, the difficulty, the contacts.
    static RaceFacts CurrentRaceFacts();

    bool InPause() const { return inPause_; }
    // Stops (0) or restarts (1) scaled time, then raises OnChangePause, on every call.
    void SetInPause(bool paused);

    // Input: opens the pause menu (ignored once the race has ended); a later gamepad press closes it again.
    void OnPause(bool fromGamepad);
    // Input: reloads the race scene, at any time.
    void OnResetScene();
    // The window history became empty: hides the pause background and resumes after the pause delay.
    void OnClearWindowsHistory();

    // Switches the replay components off; the argument is ignored.
    void SetActiveReplayLogic(bool active);

    // Car creation, awaited by the set-up. Each appends to Cars; a car that cannot be made fails the task.
    Engine::Task<> SpawnPreselectedCars();
    Engine::Task<> SpawnSelectedCars();
    Engine::Task<> SpawnAI();

    // Loads the car's template and makes an inactive copy; the caller applies the configuration.
    Engine::Task<CarController*> CreateCar(CarConfig config);
    // The computer driver for the race kind, added to an inactive car.
    static void AddComputerDriver(CarController& car);

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("ReplayRecorder", ReplayRecorder);
        f("ReplayPlayer", ReplayPlayer);
        f("MainPauseWindow", MainPauseWindow);
        f("EndGameRaceWindow", EndGameRaceWindow);
        f("EndGameDriftWindow", EndGameDriftWindow);
        f("BackgroundForPause", BackgroundForPause);
        f("ForceCloseWidonwOnAwake", ForceCloseWidonwOnAwake);
        f("Countdown", Countdown);
        f("GameObjectsForPC", GameObjectsForPC);
        f("GameObjectsForMobile", GameObjectsForMobile);
        f("MaxNoiseMagnitude", MaxNoiseMagnitude);
        f("MaxSpeed", MaxSpeed);
        f("FFNoiseDamper", FFNoiseDamper);
    }

protected:
    void AwakeSingleton() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine AwakeGameController();
    Engine::Task<> SetUpRace();
    Engine::Routine CountdownRoutine();
    Engine::Routine ClosePauseMenuDellay();
    Engine::Routine FadePauseBackground(float to, bool hideAtEnd);
    void ShowPauseBackgroundAlpha();
    // Player 1 or 2 crossed the finish: a computer driver takes the car, and the race ends with the last
    // local player.
    void OnPlayerFinished(int player, bool drift);
    void EndGame(bool drift);
    void OpenPauseMenu();
    // Moves the local players to the rear part of a spawned grid.
    void PlacePlayersInRear();
    // A player's root from the resources' template (a bare one without it), bound to the car.
    InitializePlayer* MakePlayerRoot(CarController* car);
    void CreateRegime();
    void HookFinishAndEngine();

    std::vector<Engine::Handle<TrackConfig>> TrackConfigs;  // name order
    bool inPause_ = false;
    bool resuming_ = false;  // between an emptied history and the end of the pause delay
    Engine::RoutineHandle fade_;
};

}  // namespace Tarvik
