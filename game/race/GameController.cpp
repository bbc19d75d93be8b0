/*
 * Builds a race from the chosen track, cars and mode, then steps it to its end. AwakeSingleton
 * starts two routines: the set-up, which raises IsLoaded as its last step, and the countdown,
 * which waits for that flag before it raises RaceIsStarted. From then until RaceIsEnded,
 * FixedUpdate advances the clock and raises FixedUpdateAction, through which the regime is
 * stepped. The players' finish events lead through OnPlayerFinished to EndGame. A pause stops
 * scaled time, so the menu's fade and the delay before resuming run on real time.
 */
#include "game/race/GameController.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/input/Gamepad.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/core/ArrayExtensions.h"
#include "game/core/MathExtentions.h"
#include "game/input/MenuInputController.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GeneratedTrack.h"
#include "game/race/InitializePlayer.h"
#include "game/race/PlayerController.h"
#include "game/race/SceneController.h"
#include "game/race/TrackConfig.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/DriftAIControl.h"
#include "game/race/ai/Path.h"
#include "game/race/ai/RaceAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/ui/hud/MinimapArrow.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/damage/DamageableObject.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

namespace Tarvik {

namespace {

constexpr float CountdownSeconds = 3.0f;
constexpr float CountdownShownAfterStart = 1.5f;
constexpr float PauseFadeSeconds = 0.5f;
constexpr float PauseBackgroundShown = 0.6f;

// An empty handle is passed over, so scene objects that are not assigned need no check by the
// caller.
void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get())
        o->SetActive(active);
}

// Slot r x count, rounded half to even, for r drawn from [0.5, 0.9]: the rear part of the grid.
int DrawRearSlot(int count) {
    // With 8 cars the product runs from 4.0 to 7.2, which gives slots 4 to 7. With 1 car a product
    // of 0.9 rounds to 1, and the clamp brings it back to 0. The count must be at least 1, or the
    // clamp's upper bound would fall below its lower one.
    const float r = Engine::Random::Range(0.5f, 0.9f);
    return std::clamp(MathExtentions::RoundToInt(r * static_cast<float>(count)), 0, count - 1);
}

// Visits every descendant, so children that were switched off on their own are activated as well.
void ActivateTree(Engine::GameObject& object) {
    object.SetActive(true);
    Engine::Transform& transform = object.GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
        ActivateTree(transform.GetChild(i).GetGameObject());
}

int IndexOf(const std::vector<Engine::Handle<CarController>>& cars, const CarController* car) {
    for (size_t i = 0; i < cars.size(); ++i) {
        if (cars[i].Get() == car)
            return static_cast<int>(i);
    }
    return -1;
}

// A car's minimap marker from `prefab`, drawn at `spriteOrder` among the others.
void MakeMinimapArrow(GameObjectAssetRef& prefab, CarController& car, int spriteOrder) {
    // An unassigned prefab is skipped silently and one that fails to load is logged; in both cases
    // the race goes on without this marker.
    if (!prefab.HasAsset())
        return;
    std::string error;
    const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(prefab.Asset(), &error);
    if (!loaded) {
        Engine::Log::Error("{0}", error);
        return;
    }
    Engine::GameObject& copy = Engine::Instantiate(loaded->Root());
    if (auto* arrow = copy.GetComponent<MinimapArrow>())
        arrow->Initialize(&car, spriteOrder);
}

}  // namespace

Engine::Handle<Path> GameController::PositioningPath() const {
    const TrackConfig* config = SelectedConfig.Get();
    return config ? config->PositioningPath : Engine::Handle<Path>{};
}

std::vector<Engine::Handle<Path>> GameController::AiPaths() const {
    const TrackConfig* config = SelectedConfig.Get();
    return config ? config->AiPaths : std::vector<Engine::Handle<Path>>{};
}

// The pointer leads into the map itself and stays valid until that entry is erased; adding other
// cars does not move it.
const GameBalance::AiVisualData* GameController::AiVisualTuning(const CarController& car) const {
    const auto found = AiVisualTunings.find(car.Id());
    return found == AiVisualTunings.end() ? nullptr : &found->second;
}

void GameController::SetInPause(bool paused) {
    // The flag and the time scale change before the event is raised, so a listener that reads
    // InPause already sees the new state.
    inPause_ = paused;
    Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    OnChangePause.SafeInvoke(paused);
}

void GameController::SetActiveReplayLogic(bool active) {
    (void)active;
    SetActive(ReplayPlayer, false);
    SetActive(ReplayRecorder, false);
}

// Registered as a plain function, so it finds the race through Instance on each call and returns
// default facts when there is none. Without a regime the racer count is reported as 1.
RaceFacts GameController::CurrentRaceFacts() {
    RaceFacts facts;
    const GameController* game = Instance();
    if (!game)
        return facts;
    facts.StartGameDifficulty = game->StartGameDifficulty;
    facts.PlayerCarContacts = game->PlayerCarContacts;
    const BaseRaceRegimeEntity* regime = game->RegimeEntity.Get();
    facts.RacersCount = regime ? static_cast<int>(regime->StatisticsList.size()) : 1;
    if (const CarController* car = game->Player1Car.Get())
        facts.Player1CarName = car->GetGameObject().Name();
    if (const CarController* car = game->Player2Car.Get())
        facts.Player2CarName = car->GetGameObject().Name();
    facts.IsSplitScreen = game->IsSplitScreen;
    facts.SelectedGroup = WorldLoading::SelectedGroup;
    return facts;
}

void GameController::AwakeSingleton() {
    SetActiveReplayLogic(false);
    // A scene without layouts is no track (the test ground): the controller only marks it as a race. A
    // generated track that could not be built leaves none either, and that race cannot start.
    if (!TrackConfig::GetConfigs().empty()) {
        Engine::StartRoutine(this, AwakeGameController());
    } else if (Engine::FindObjectOfType<GeneratedTrack>(true)) {
        SetUpFailed = true;
        Engine::Log::Error("The race cannot be set up: the track scene has no TrackConfig");
    }
    const SettingsProfile::IntRangeProfile* difficulty = SettingsProfile::Game::Difficulty();
    StartGameDifficulty = difficulty ? difficulty->Value() : 2;
    // The progress credits the cars really driven, which on a track with lent cars are not the menu's.
    InstanceSDK::SetRaceFacts(&GameController::CurrentRaceFacts);
    // The countdown is started whether or not a set-up was. If the set-up fails or the scene has
    // no layouts, nothing here raises IsLoaded, and the routine keeps waiting without starting the
    // race.
    Engine::StartRoutine(this, CountdownRoutine());
}

// Exceptions thrown anywhere in the set-up, the car spawning included, surface at the await and
// become a logged error with SetUpFailed raised. IsLoaded then stays false, which holds back the
// countdown.
Engine::Routine GameController::AwakeGameController() {
    Engine::Task<> setUp = SetUpRace();
    try {
        co_await setUp;
    } catch (const std::exception& e) {
        SetUpFailed = true;
        Engine::Log::Error("The race cannot be set up: {0}", e.what());
    }
}

// The order of the steps matters: the layout is chosen first, then the cars are spawned, placed on
// the grid and activated, then the regime is created, and last come the player roots and input
// hooks that need the cars. A throw at any step leaves all later ones undone.
Engine::Task<> GameController::SetUpRace() {
    for (TrackConfig* config : TrackConfig::GetConfigs())
        TrackConfigs.emplace_back(config);

    TrackConfig* selected = nullptr;
    if (WorldLoading::SelectedTrack) {
        LapsCount = WorldLoading::SelectedTrack->LapsCount;
        const int index = WorldLoading::SelectedTrack->TrackConfig();
        // With 2 layouts in the scene, indices 0 and 1 pass, while -1 or 2 stops the set-up before
        // the list is accessed.
        if (index < 0 || index >= static_cast<int>(TrackConfigs.size())) {
            throw std::runtime_error(
                fmt::format("The track names layout {0}, but the scene has {1}", index, TrackConfigs.size()));
        }
        selected = TrackConfigs[static_cast<size_t>(index)].Get();
    } else {
        // Without a chosen track the first layout active in the hierarchy wins, or else the first
        // in the list. AwakeSingleton starts the set-up only when there are configs, so front()
        // has an element to return.
        for (const auto& config : TrackConfigs) {
            if (config->GetGameObject().ActiveInHierarchy()) {
                selected = config.Get();
                break;
            }
        }
        if (!selected)
            selected = TrackConfigs.front().Get();
        LapsCount = selected->LapCountDebug;
    }
    SelectedConfig = selected;
    for (const auto& config : TrackConfigs) {
        if (config.Get() == selected) {
            ActivateTree(config->GetGameObject());
        } else {
            config->GetGameObject().SetActive(false);
        }
    }
    // A layout that cannot carry the race stops the set-up here, before any car is made.
    if (const std::vector<std::string> faults = selected->ContractFaults(); !faults.empty()) {
        std::string all;
        for (const std::string& fault : faults)
            all += (all.empty() ? "" : "; ") + fault;
        throw std::runtime_error(all);
    }

    IsSplitScreen = WorldLoading::IsSplitScreen;
    const bool phone = SettingsProfile::IsMobilePlatform();
    for (const auto& object : GameObjectsForPC)
        SetActive(object, !phone);
    for (const auto& object : GameObjectsForMobile)
        SetActive(object, phone);

    // Cars placed in the scene do not take part: they are destroyed, and the spawning below fills
    // the emptied list.
    Cars.clear();
    for (CarController* present : Engine::FindObjectsOfType<CarController>())
        Engine::Destroy(present->GetGameObject());

    const bool preselected = WorldLoading::SelectedTrack && WorldLoading::SelectedTrack->PreselectedCar;
    if (preselected) {
        Engine::Task<> spawn = SpawnPreselectedCars();
        co_await spawn;
    } else {
        Engine::Task<> spawn = SpawnSelectedCars();
        co_await spawn;
    }

    // The layout's opening animation (gates, flags) starts once every car exists.
    if (Engine::GameObject* opening = selected->ConfigStartAnimator.Get()) {
        if (auto* animator = opening->GetComponent<Engine::Animator>())
            animator->SetTrigger("Start");
    }

    std::vector<Engine::GameObject*> starts = Engine::FindGameObjectsWithTag("StartPosition");
    // Sibling index decides the grid: the tagged object with the lowest one becomes slot 0 and
    // receives Cars[0]. The order in which the search returns the objects matters only between
    // equal indices, which the stable sort leaves as they were.
    std::stable_sort(starts.begin(), starts.end(),
                     [](const Engine::GameObject* a, const Engine::GameObject* b) {
                         return a->GetTransform().SiblingIndex() < b->GetTransform().SiblingIndex();
                     });
    // No start positions at all is only logged, and the cars stay where they were spawned. Too few
    // is fatal: 6 positions for 8 cars stop the set-up, while 8 positions for 6 cars leave the
    // last two free.
    if (starts.empty()) {
        Engine::Log::Error("Scene without objects with tag [StartPosition]");
    } else {
        if (starts.size() < Cars.size())
            throw std::runtime_error("Cars.Count > StartPositions.Length");
        // A preselected grid keeps the order its spawning gave it. The rearranging has to come
        // before the loop below, which turns list order into places on the track.
        if (!preselected)
            PlacePlayersInRear();
        for (size_t i = 0; i < Cars.size(); ++i) {
            CarController* car = Cars[i].Get();
            const Engine::Transform& at = starts[i]->GetTransform();
            car->GetTransform().SetPosition(at.Position() + car->SpawnOffset());
            car->GetTransform().SetRotation(at.Rotation());
        }
    }
    // Cars that are still inactive are switched on only after the placing above, so they do not
    // become active at the spot where they were created and then jump to the grid.
    for (const auto& car : Cars) {
        if (!car->GetGameObject().ActiveInHierarchy())
            car->GetGameObject().SetActive(true);
    }

    GameBalance::ResourcesSettings& resources = B::ResourcesSettings();
    if (CarController* car = Player1Car.Get())
        MakeMinimapArrow(resources.MinimapArrowForPlayer1Prefab, *car, 3);
    // Computer cars take -1, -2, -3 and so on in grid order, while players 1 and 2 use 3 and 2, so
    // no two markers share an order.
    int computerOrder = -1;
    for (const auto& car : Cars) {
        if (car != Player1Car && car != Player2Car)
            MakeMinimapArrow(resources.MinimapArrowForAIPrefab, *car, computerOrder--);
    }

    // The regime comes first because HookFinishAndEngine dereferences RegimeEntity and looks up
    // the players' records in it.
    CreateRegime();
    HookFinishAndEngine();

    Player1 = MakePlayerRoot(Player1Car.Get());
    if (CarController* car = Player2Car.Get()) {
        Player2 = MakePlayerRoot(car);
        MakeMinimapArrow(resources.MinimapArrowForPlayer2Prefab, *car, 2);
    }

    for (const auto& window : ForceCloseWidonwOnAwake) {
        if (Window* w = window.Get())
            w->Close(OpenCloseType::None, true);
    }
    WindowsController::Instance()->OnClearWindowsHistory.Add(*this, [this] { OnClearWindowsHistory(); });

    if (MainMenuInput* menu = MenuInputController::MenuInput()) {
        menu->AlwaysEnable().Pause().Started().Add(*this, [this](const Engine::InputActionContext& context) {
            // The device is examined here because OnPause lets only a gamepad press close the menu
            // again.
            OnPause(dynamic_cast<Engine::Gamepad*>(context.Device()) != nullptr);
        });
        menu->AlwaysEnable().ResetScene().Started().Add(
            *this, [this](const Engine::InputActionContext&) { OnResetScene(); });
    }
    // The race itself is driven without the menus' input, also after a restart from the pause menu.
    MenuInputController::SetInputIsActive(false);

    selected->ActivateProps();

    // Player2 is empty outside split screen and is then passed over. The contacts of both players'
    // cars go into one counter.
    for (const auto& player : {Player1, Player2}) {
        InitializePlayer* root = player.Get();
        CarController* car = root ? root->Car.Get() : nullptr;
        if (car)
            car->CollisionAction.Add(
                *this, [this](VehicleController&, const Engine::Collision&) { ++PlayerCarContacts; });
    }

    // This stays the last step: the countdown waits for the flag, so the race cannot start while
    // anything above is unfinished.
    IsLoaded = true;
}

void GameController::CreateRegime() {
    // The path may have woken before this driver knew the laps: the race distance is set here.
    if (Path* positioning = PositioningPath().Get()) {
        positioning->CheckEnterPlaymode();
        positioning->SetLapsCount(LapsCount);
    }
    auto& regime = BaseRaceRegimeEntity::AddRegime(GetGameObject(), WorldLoading::RaceType());
    RegimeEntity = &regime;
    // The step holds a handle instead of the reference, so once the regime is destroyed the call
    // finds null and does nothing.
    const Engine::Handle<BaseRaceRegimeEntity> stepped = &regime;
    FixedUpdateAction.Add(regime, [stepped] {
        if (BaseRaceRegimeEntity* r = stepped.Get())
            r->Update();
    });
    regime.InitStatistics();
}

// For kinds other than race and drift nothing is hooked, so a finish does not reach
// OnPlayerFinished from here. Drift gets the finish hooks but leaves before the engine watch.
void GameController::HookFinishAndEngine() {
    const RaceTag kind = WorldLoading::RaceType();
    if (kind != RaceTag::race && kind != RaceTag::drift)
        return;
    BaseRaceRegimeEntity& regime = *RegimeEntity;
    const bool drift = kind == RaceTag::drift;
    for (int player : {1, 2}) {
        const auto& record = player == 1 ? regime.P1Statistics : regime.P2Statistics;
        if (record && record->CarPosition) {
            record->CarPosition->OnFinishRaceAction.Add(
                *this, [this, player, drift] { OnPlayerFinished(player, drift); });
        }
    }
    if (drift)
        return;
    for (const auto& player : {Player1Car, Player2Car}) {
        CarController* car = player.Get();
        // A car without an engine part has nothing to lose.
        DamageableObject* engine = car ? car->EngineDamageableObject.Get() : nullptr;
        if (!engine)
            continue;
        // The callback resolves the part through a handle on each change, and a part that is gone
        // reports nothing.
        Engine::Handle<DamageableObject> watched = engine;
        engine->OnChangeHealthAction.Add(*this, [watched](float) {
            if (const DamageableObject* e = watched.Get(); e && e->HealthPercent < 0.1f)
                InstanceSDK::OnLoseEngine();
        });
    }
}

void GameController::OnPlayerFinished(int player, bool drift) {
    // In this mode a single finish must neither add a second driver to the car nor end the race;
    // FixedUpdate ends it when every car is in.
    if (EndWithLastCar)
        return;
    CarController* car = (player == 1 ? Player1Car : Player2Car).Get();
    if (car) {
        PositioningAIControl* driver = nullptr;
        if (drift)
            driver = &car->GetGameObject().AddComponent<DriftAIControl>();
        else
            driver = &car->GetGameObject().AddComponent<RaceAIControl>();
        // The new driver picks up the car where it is: from the path's start it would turn back through
        // the field.
        driver->AIPath = ArrayExtensions::RandomChoice(AiPaths());
    }
    // In split screen the first player to finish only hands over the car. If player 1 finishes
    // while player 2 is still driving, the race goes on; when player 2 finishes, player 1's record
    // already reads IsFinished and EndGame runs. If the other player has no record, there is
    // nobody to wait for and the race ends at once.
    const BaseRaceRegimeEntity* regime = RegimeEntity.Get();
    const auto& other = player == 1 ? regime->P2Statistics : regime->P1Statistics;
    const bool otherFinished = other && other->CarPosition && other->CarPosition->IsFinished;
    if (!IsSplitScreen || !other || otherFinished)
        EndGame(drift);
}

// Both a player's finish and the all-cars check in FixedUpdate lead here, and once RaceIsEnded is
// set further calls return at once. The flag is raised last, so listeners of OnEndGameAction still
// read it as false. Afterwards it stops the race clock and the regime steps, and makes OnPause
// ignore presses.
void GameController::EndGame(bool drift) {
    if (RaceIsEnded)
        return;
    if (BaseRaceRegimeEntity* regime = RegimeEntity.Get())
        regime->ForceEndGame();
    OnEndGameAction.SafeInvoke();
    if (Window* results = (drift ? EndGameDriftWindow : EndGameRaceWindow).Get())
        results->Open(OpenCloseType::None);
    MenuInputController::SetInputIsActive(true);
    RaceIsEnded = true;
}

void GameController::PlacePlayersInRear() {
    const int count = static_cast<int>(Cars.size());
    if (count == 0)
        return;
    // The car trades places with the one holding the slot, so the grid keeps the same cars and
    // only two of them move.
    const auto moveTo = [this](CarController* car, int slot) {
        const int from = IndexOf(Cars, car);
        if (from >= 0 && from != slot)
            std::swap(Cars[static_cast<size_t>(from)], Cars[static_cast<size_t>(slot)]);
    };
    // With 3 cars the product runs from 1.5 to 2.7, and rounding and clamping turn all of it into
    // slot 2, so the redraw loop below would never end. From 4 cars on, at least two slots can
    // come up: 4 cars give 2 or 3. For 3 cars this branch puts player 1 in slot 2 and player 2 in
    // slot 1.
    if (IsSplitScreen && Player2Car && count < 4) {
        // Too few places for two different draws: player 1 starts last, player 2 just ahead.
        moveTo(Player1Car.Get(), count - 1);
        moveTo(Player2Car.Get(), std::max(0, count - 2));
        return;
    }
    const int slot1 = DrawRearSlot(count);
    moveTo(Player1Car.Get(), slot1);
    if (IsSplitScreen && Player2Car) {
        // Redrawn until it differs from slot1, because an equal slot would swap player 1 out of
        // the place just given.
        int slot2 = DrawRearSlot(count);
        while (slot2 == slot1)
            slot2 = DrawRearSlot(count);
        moveTo(Player2Car.Get(), slot2);
    }
}

// A prefab that fails to load throws and thereby stops the set-up. No prefab, or one whose root
// lacks an InitializePlayer, falls back to a bare object with a PlayerController. The root is
// returned even if Initialize reports false; it then keeps its name and nothing is logged.
InitializePlayer* GameController::MakePlayerRoot(CarController* car) {
    GameObjectAssetRef& prefab = B::ResourcesSettings().PlayerControllerPrefab;
    InitializePlayer* root = nullptr;
    if (prefab.HasAsset()) {
        std::string error;
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(prefab.Asset(), &error);
        if (!loaded)
            throw std::runtime_error(error);
        root = Engine::Instantiate(loaded->Root()).GetComponent<InitializePlayer>();
    }
    if (!root)
        root = &Engine::GameObject::Create("PlayerController").AddComponent<PlayerController>();
    if (root->Initialize(car)) {
        const std::string& name = car->GetGameObject().Name();
        root->GetGameObject().SetName(fmt::format("PlayerController_{0}", name));
        Engine::Log::Info("Player for {0} is initialized", name);
    }
    return root;
}

Engine::Routine GameController::CountdownRoutine() {
    co_await Engine::Wait::Until([this] { return IsLoaded; });
    SetActive(Countdown, true);
    // These waits count scaled time, so a pause during the countdown holds it. The Countdown
    // object is shown for 4.5 s in all: 3 s before the start and 1.5 s into the race.
    co_await Engine::Wait::Seconds(CountdownSeconds);
    RaceIsStarted = true;
    SetActiveReplayLogic(false);
    co_await Engine::Wait::Seconds(CountdownShownAfterStart);
    SetActive(Countdown, false);
}

void GameController::FixedUpdate() {
    if (!RaceIsStarted || RaceIsEnded)
        return;
    // The clock moves before the event, so subscribers read a RaceTime that already includes this
    // step.
    RaceTime += Engine::Time::FixedDeltaTime();
    FixedUpdateAction.SafeInvoke();
    if (EndWithLastCar && RegimeEntity) {
        const auto& records = RegimeEntity->StatisticsList;
        // The check follows the regime's step, so a finish recorded in that step counts at once.
        // The test for an empty list is needed because all_of is true for an empty range and would
        // end the race immediately. A record without a position counts as unfinished.
        const bool allFinished =
            !records.empty() && std::all_of(records.begin(), records.end(), [](const auto& r) {
                return r->CarPosition && r->CarPosition->IsFinished;
            });
        if (allFinished)
            EndGame(WorldLoading::RaceType() == RaceTag::drift);
    }
}

void GameController::OnPause(bool fromGamepad) {
    if (RaceIsEnded)
        return;
    // While the race is paused a press opens no second menu, and one from a device other than a
    // gamepad has no effect at all.
    if (!InPause()) {
        SetInPause(true);
        OpenPauseMenu();
        MenuInputController::SetInputIsActive(true);
    }
    // The press that opened the menu finds the window still opening, which refuses it; a later gamepad
    // press closes the menu.
    if (fromGamepad && WindowsController::Instance()->WindowsHistoryCount() == 1)
        WindowsController::Back(false);
}

void GameController::OpenPauseMenu() {
    // A fade-out still running from the last resume would hide the background again.
    Engine::StopRoutine(fade_);
    SetActive(BackgroundForPause, true);
    fade_ = Engine::StartRoutine(this, FadePauseBackground(PauseBackgroundShown, false));
    WindowsController::OpenWindow(MainPauseWindow.Get());
}

// The background starts fading at once, but the race remains paused until ClosePauseMenuDellay has
// finished. The old fade is stopped first because two routines writing PauseBackgroundAlpha would
// fight over it.
void GameController::OnClearWindowsHistory() {
    GeneralButtons::Clear();
    MenuInputController::SetInputIsActive(false);
    Engine::StopRoutine(fade_);
    fade_ = Engine::StartRoutine(this, FadePauseBackground(0, true));
    Engine::StartRoutine(this, ClosePauseMenuDellay());
}

Engine::Routine GameController::FadePauseBackground(float to, bool hideAtEnd) {
    // Starting from the current alpha keeps a fade that interrupts another from jumping. Each fade
    // takes the full 0.5 s whatever the distance: from 0 to 0.6 the alpha is 0.3 after 0.25 s, and
    // a fade from 0.3 back to 0 runs at half that speed.
    const float from = PauseBackgroundAlpha;
    for (float t = 0; t < PauseFadeSeconds;) {
        co_await Engine::Wait::NextFrame();
        // Scaled time stands still during the pause, so only the unscaled frame time can move the
        // fade forward.
        t += Engine::Time::UnscaledDeltaTime();
        PauseBackgroundAlpha = from + (to - from) * std::min(1.0f, t / PauseFadeSeconds);
        ShowPauseBackgroundAlpha();
    }
    PauseBackgroundAlpha = to;
    ShowPauseBackgroundAlpha();
    // The object is hidden only after the alpha has reached its target, so the layer does not
    // vanish halfway through the fade.
    if (hideAtEnd)
        SetActive(BackgroundForPause, false);
}

void GameController::ShowPauseBackgroundAlpha() {
    Engine::GameObject* background = BackgroundForPause.Get();
    Engine::Image* image = background ? background->GetComponent<Engine::Image>() : nullptr;
    if (!image)
        return;
    // Only the alpha is replaced; the image keeps the colour it was given in the scene.
    Engine::Color color = image->Color();
    color.a = PauseBackgroundAlpha;
    image->SetColor(color);
}

Engine::Routine GameController::ClosePauseMenuDellay() {
    // The delay must be in real time: scaled time is at 0 until SetInPause(false) below, so a
    // scaled wait would never end.
    co_await Engine::Wait::RealSeconds(B::GameSettings().DellayAfterPause);
    SetInPause(false);
}

void GameController::OnResetScene() {
    // A race loaded outside the loader (the test ground, scripted runs) reloads its own scene.
    if (SceneController::CurrentLevelAsset.empty())
        SceneController::CurrentLevelAsset = Engine::SceneManager::ActiveScene().Address();
    SceneController::ReloadCurrentScene();
}

// The time scale is engine-wide and outlives this scene. Without the reset, leaving or reloading a
// paused race would carry the stopped time into the next scene. OnChangePause is raised with false
// here even if the race was not paused.
void GameController::OnDestroy() {
    SetInPause(false);
}

}  // namespace Tarvik
