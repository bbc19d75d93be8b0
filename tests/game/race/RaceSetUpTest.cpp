// The race-scene driver building races from real content: layouts, grids, the players' slots, lent cars,
// opponents, and the per-player root.

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/CarConfigAsset.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/CameraController.h"
#include "game/race/GameController.h"
#include "game/race/GeneratedTrack.h"
#include "game/race/PlayerController.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/TrackConfig.h"
#include "game/race/TrackSurfaces.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/BaseAIControl.h"
#include "game/race/ai/RaceAIControl.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/race/regime/BaseRaceRegimeEntity.h"
#include "game/ui/UiTypes.h"
#include "game/ui/hud/MinimapArrow.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/VehicleTypes.h"
#include "game/vehicle/ground/GroundDetection.h"
#include "tests/game/race/RaceContentFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Vector3;
using namespace Tarvik;

// Builds each scene in code but lets the real GameController set it up with the loaded balance. A
// test prepares the static WorldLoading selection first, then a Layout, then calls Race, because
// the driver reads both while it sets up. Tests that loop over cases unload the scenes at the end
// of each pass, so that the next driver does not find the previous layout or cars.
class RaceSetUpTest : public Testing::RaceContentTest {
protected:
    void SetUp() override {
        RaceContentTest::SetUp();
        // Gives every test a plain race on layout 0. A test that wants another layout or lent cars
        // calls RaceOn again before it starts the driver.
        RaceOn(RaceTag::race);
    }

    // The scene-wide ground lookup every car asks for its surface.
    static void Ground() { GameObject::Create("Ground").AddComponent<GroundDetection>(); }
    void TearDown() override {
        // The mobile switch is static and would outlast the test, so it goes back to desktop here
        // even when an assertion ended the test early.
        Engine::SystemInfo::SetMobile(false);
        RaceContentTest::TearDown();
    }

    // Replaces the whole selection instead of editing it, so preselected cars and player indices
    // from an earlier case are dropped as well.
    static void RaceOn(RaceTag kind, int layout = 0) {
        auto track = std::make_shared<TrackDescription>();
        track->RaceType = kind;
        track->VehicleType = VehicleTag::race;
        track->TrackConfig = layout;
        TrackData data;
        data.Track = track;
        data.LapsCount = 3;
        WorldLoading::SelectedTrack = data;
    }

    // A straight layout with `places` grid places 8 m apart down -z, named `name`.
    static TrackConfig& Layout(const std::string& name, int places, int maxCars) {
        // Place 0 is the front of the grid and higher indices stand further back: four places lie
        // at z = 0, -8, -16 and -24. The five waypoints run the other way, from z = 0 to 160, and
        // the same path serves both for positioning and for the computer drivers.
        GeneratedRaceData data;
        for (int i = 0; i < places; ++i)
            data.StartPositions.push_back({{0, 0.5f, -8.0f * static_cast<float>(i)}, {0, 0, 0, 1}});
        for (int i = 0; i < 5; ++i)
            data.PositioningPath.Waypoints.push_back({{0, 0.75f, 40.0f * static_cast<float>(i)}});
        data.AiPaths.push_back(data.PositioningPath);
        if (!Engine::FindObjectOfType<GroundDetection>())
            Ground();
        auto& track = GameObject::Create(name).AddComponent<GeneratedTrack>();
        track.MaxCars = maxCars;
        TrackConfig& layout = track.BuildLayout(data);
        // The object's name is what orders the layouts, so it decides which one a layout index
        // picks.
        layout.GetGameObject().SetName(name);
        return layout;
    }

    // Starts the driver and waits for its set-up, which loads car templates in the background; false when
    // it has not finished within 20 s.
    static GameController& Race(bool& loaded) {
        // Passing the driver in keeps the dereference valid: with no load operation to fail,
        // WaitForSetUp returns this same driver even when its time runs out. IsLoaded then tells a
        // finished set-up from a failed or unfinished one.
        GameController& race =
            *WaitForSetUp(nullptr, &GameObject::Create("GameController").AddComponent<GameController>());
        loaded = race.IsLoaded;
        return race;
    }

    // Finds a car's grid place as its index in Cars. The result is -1 for a car that is not in the
    // race, which the lent-car test uses to mean that player two has none.
    static int Slot(const GameController& race, const Engine::Handle<CarController>& car) {
        for (size_t i = 0; i < race.Cars.size(); ++i) {
            if (race.Cars[i] == car)
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(RaceSetUpTest, LayoutsAreChosenByObjectNameAndTheOthersSwitchedOff) {
    // B is created before A on purpose. A list in creation order would be B, A, so the expected A,
    // B can only come from sorting by name.
    TrackConfig& b = Layout("B", 4, 1);
    TrackConfig& a = Layout("A", 4, 1);
    ASSERT_EQ(TrackConfig::GetConfigs(), (std::vector<TrackConfig*>{&a, &b}));
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(TrackConfig::GetConfigs().size(), 2u);  // inactive ones are found too

    // The chosen layout's opening animation is told to start; the other layout's is not.
    auto opening = [](TrackConfig& layout) -> Engine::Animator& {
        GameObject& object = GameObject::Create("Opening");
        object.GetTransform().SetParent(&layout.GetTransform(), false);
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.Parameters.push_back({"Start", "trigger", 0});
        layout.ConfigStartAnimator = &object;
        return animator;
    };
    Engine::Animator& openingA = opening(a);
    Engine::Animator& openingB = opening(b);
    // Index 1 in the sorted list A, B means B. The selection has to change before Race, as the
    // driver picks its layout during set-up.
    RaceOn(RaceTag::race, 1);
    bool loaded = false;
    GameController& race = Race(loaded);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(openingB.GetBool("Start"));
    EXPECT_FALSE(openingA.GetBool("Start"));
    EXPECT_EQ(race.SelectedConfig.Get(), &b);
    EXPECT_TRUE(b.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(race.LapsCount, 3);
    EXPECT_EQ(race.Cars.size(), 1u);  // MaxCars 1: no opponents
}

TEST_F(RaceSetUpTest, ABrokenSceneEndsTheSetUpWithItsError) {
    struct Case {
        const char* what;
        int places;
        int layout;
        const char* error;
    };
    // The first case asks for index 3 where only index 0 exists. The second has a valid layout,
    // but its two places cannot hold the four cars that Layout allows.
    for (const Case& c : {Case{"layout index beyond the layouts", 4, 3, "the scene has 1"},
                          Case{"fewer places than cars", 2, 0, "Cars.Count > StartPositions.Length"}}) {
        SCOPED_TRACE(c.what);
        Engine::LogCapture log;
        Layout("Only", c.places, 4);
        RaceOn(RaceTag::race, c.layout);
        // Starts as true so that the false expected below has to come from Race.
        bool loaded = true;
        Race(loaded);
        EXPECT_FALSE(loaded);
        EXPECT_GE(log.Count(LogLevel::Error, c.error), 1);
        Engine::SceneManager::UnloadAll();
    }
}

TEST_F(RaceSetUpTest, AGeneratedTrackThatCannotBeBuiltFailsTheRaceAtOnce) {
    const auto folder = std::filesystem::temp_directory_path() / "raceflow-broken-track";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* what;
        const char* json;
        const char* error;
    };
    for (const Case& c :
         {Case{"no file", nullptr, "cannot be read"},
          Case{"not JSON", "{\"StartPositions\": [", "track.json"},
          Case{"no grid", "{\"StartPositions\": []}", "no StartPositions"},
          Case{"short path",
               "{\"StartPositions\": [{\"Position\": [0, 0, 0], \"Rotation\": [0, 0, 0, 1]}], "
               "\"PositioningPath\": {\"Waypoints\": [{\"Position\": [0, 0, 0]}]}}",
               "PositioningPath has 1 waypoints"}}) {
        SCOPED_TRACE(c.what);
        const auto file = folder / "track.json";
        // The previous case may have left its file behind, and the case without JSON depends on
        // there being none.
        std::filesystem::remove(file);
        if (c.json) {
            ASSERT_TRUE(Engine::Files::WriteAtomic(file, c.json));
        }
        Engine::LogCapture log;
        Ground();
        GameObject& scene = GameObject::Create("Track");
        // The object stays inactive while its component gets the two file names. Switching it on
        // afterwards starts the track with the paths in place; on an active object it would start
        // before they were set.
        scene.SetActive(false);
        auto& track = scene.AddComponent<GeneratedTrack>();
        track.RaceDataFile = file.string();
        track.ModelFile = (folder / "track.glb").string();
        scene.SetActive(true);
        auto& race = GameObject::Create("GameController").AddComponent<GameController>();
        // No frame runs between creating the driver and this check, so the failure has to be known
        // at once and not after a wait for a layout that will never come.
        EXPECT_TRUE(race.SetUpFailed);
        EXPECT_GE(log.Count(LogLevel::Error, c.error), 1);
        // Two errors are expected: the track's own, which says what is wrong with the file, and a
        // single one from the driver, which found no layout because none was built.
        EXPECT_EQ(log.Count(LogLevel::Error, "the track scene has no TrackConfig"), 1);
        Engine::SceneManager::UnloadAll();
    }
}

TEST_F(RaceSetUpTest, ASpawnedGridPutsThePlayerInTheRearWithThreeOpponents) {
    std::set<int> playerSlots;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        // Fixed seeds make the draws repeatable. One seed can show only one slot, so the slots of
        // six races are collected, and the final check wants both rear places to have come up.
        Engine::Random::InitState(seed);
        Layout("Circuit", 6, 4);
        bool loaded = false;
        GameController& race = Race(loaded);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(race.Cars.size(), 4u);
        const int slot = Slot(race, race.Player1Car);
        playerSlots.insert(slot);
        // With four cars the rear half is places 2 and 3; the front two belong to opponents.
        EXPECT_TRUE(slot == 2 || slot == 3) << slot;
        int drivers = 0;
        for (size_t i = 0; i < race.Cars.size(); ++i) {
            CarController* car = race.Cars[i].Get();
            EXPECT_TRUE(car->GetGameObject().ActiveInHierarchy());
            // Each car stands on its grid place, lifted onto its wheels.
            const Vector3 expected = Vector3{0, 0.5f, -8.0f * static_cast<float>(i)} + car->SpawnOffset();
            // The comparison is by grid index, so it also shows that the order of Cars is the
            // order of the places. Neighbours stand 8 m apart, which keeps the 0.5 m tolerance
            // from confusing two of them.
            EXPECT_NEAR((car->GetTransform().Position() - expected).Magnitude(), 0, 0.5f) << i;
            if (car->GetGameObject().GetComponent<BaseAIControl>())
                ++drivers;
        }
        EXPECT_EQ(drivers, 3);
        EXPECT_FALSE(race.Player1Car->GetGameObject().GetComponent<BaseAIControl>());
        EXPECT_FALSE(race.Player2Car);
        // Named opponents take entries 1 to 3 of the shuffled list.
        EXPECT_EQ(race.AiVisualTunings.size(), std::min<size_t>(3, B::VisualSettings().AIs.size() - 1));
        ASSERT_TRUE(race.Player1);
        EXPECT_EQ(race.Player1->Car, race.Player1Car);
        // The root from the resources' template binds its camera to the player's car.
        const auto* camera = race.Player1->GetGameObject().GetComponentInChildren<CameraController>();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->Car, race.Player1Car);
        EXPECT_EQ(race.Player1->GetGameObject().Name(),
                  "PlayerController_" + race.Player1Car->GetGameObject().Name());
        Engine::SceneManager::UnloadAll();
    }
    EXPECT_EQ(playerSlots, (std::set<int>{2, 3}));
}

TEST_F(RaceSetUpTest, SplitScreenGridsOfEverySizeGiveBothPlayersTheirOwnRearSlot) {
    WorldLoading::IsSplitScreen = true;
    for (int cars : {2, 3, 4, 5}) {
        SCOPED_TRACE(cars);
        Layout("Circuit", 6, cars);
        bool loaded = false;
        GameController& race = Race(loaded);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(static_cast<int>(race.Cars.size()), cars);
        const int p1 = Slot(race, race.Player1Car), p2 = Slot(race, race.Player2Car);
        ASSERT_TRUE(race.Player2Car);
        EXPECT_NE(p1, p2);
        // Below four cars the players' places are fixed: with three cars player one gets slot 2
        // and player two slot 1, with two cars slots 1 and 0. From four cars on, only the rear
        // half is required, in either order.
        if (cars < 4) {
            EXPECT_EQ(p1, cars - 1);
            EXPECT_EQ(p2, cars - 2);
        } else {
            // Integer division sets the limit: five cars give 5 / 2 = 2, so both players must be
            // somewhere in slots 2 to 4, and four cars leave them 2 and 3.
            EXPECT_GE(std::min(p1, p2), cars / 2);
        }
        EXPECT_TRUE(race.Player2 && race.Player2->Car == race.Player2Car);
        Engine::SceneManager::UnloadAll();
    }
}

TEST_F(RaceSetUpTest, LentCarsKeepTheirOrderAndPlayerTwoNeverSharesPlayerOnesCar) {
    auto lent = [](const char* car) {
        auto asset = std::make_shared<CarConfigAsset>();
        asset->CarConfig = CarConfig(car);
        return asset;
    };
    struct Case {
        int entries, player1, player2;
        bool split;
        int wantP1, wantP2;  // slots; -1: no car
        bool loads;
    };
    // Where both players ask for the same car, player one keeps it and player two gets the first
    // other one: 1/1 gives slots 1 and 0, 0/0 gives 0 and 1. A single lent car leaves none for
    // player two. Without split screen the second index is ignored, and index 2 of two cars ends
    // the set-up.
    for (const Case& c : {Case{3, 1, 2, true, 1, 2, true}, Case{3, 1, 1, true, 1, 0, true},
                          Case{3, 0, 0, true, 0, 1, true}, Case{1, 0, 0, true, 0, -1, true},
                          Case{3, 2, 0, false, 2, -1, true}, Case{2, 2, 0, false, -1, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " cars, players " << c.player1 << "/" << c.player2);
        Engine::LogCapture log;
        WorldLoading::IsSplitScreen = c.split;
        // Starts each case with an empty list of lent cars; the loop below appends to it, so
        // entries would otherwise pile up from case to case.
        RaceOn(RaceTag::race);
        WorldLoading::SelectedTrack->PreselectedCar = true;
        for (int i = 0; i < c.entries; ++i)
            WorldLoading::SelectedTrack->PreselectedCarsConfigs.push_back(
                lent(i % 2 ? "Kitsura" : "Strivane"));
        WorldLoading::SelectedTrack->PlayerCarIndex = c.player1;
        WorldLoading::SelectedTrack->Player2CarIndex = c.player2;
        Layout("Circuit", 4, 8);
        bool loaded = false;
        GameController& race = Race(loaded);
        ASSERT_EQ(loaded, c.loads);
        if (!c.loads) {
            EXPECT_GE(log.Count(LogLevel::Error, "PlayerCarIndex 2 is outside the 2 preselected cars"), 1);
            Engine::SceneManager::UnloadAll();
            continue;
        }
        EXPECT_EQ(static_cast<int>(race.Cars.size()), c.entries);  // MaxCars is ignored
        EXPECT_EQ(Slot(race, race.Player1Car), c.wantP1);
        EXPECT_EQ(Slot(race, race.Player2Car), c.wantP2);
        // The driver's own flag follows the cars actually handed out. With one lent car it is
        // false although the selection asked for split screen.
        EXPECT_EQ(race.IsSplitScreen, c.wantP2 >= 0);
        // The progress credits the lent cars, not the menu's car (Strivane).
        EXPECT_EQ(GameController::CurrentRaceFacts().Player1CarName, c.wantP1 % 2 ? "Kitsura" : "Strivane");
        for (size_t i = 0; i < race.Cars.size(); ++i) {
            const bool player = race.Cars[i] == race.Player1Car || race.Cars[i] == race.Player2Car;
            // A computer driver sits on exactly those cars that no player holds. The names
            // alternate by index, Strivane on even and Kitsura on odd, which shows that the grid
            // kept the order of the list.
            EXPECT_EQ(race.Cars[i]->GetGameObject().GetComponent<BaseAIControl>() == nullptr, player) << i;
            EXPECT_EQ(race.Cars[i]->GetGameObject().Name(), i % 2 ? "Kitsura" : "Strivane");
        }
        Engine::SceneManager::UnloadAll();
    }
}

TEST_F(RaceSetUpTest, OpponentsComeEvenWhenNoCarsBandHoldsThePlayersLevel) {
    // This is a copy, so raising the level to 100 leaves the loaded balance as it was.
    GameBalance::GameSettings::TrackGroup group = B::GameSettings().AvailableTracks.front();
    group.MinTechLevel = 100;
    WorldLoading::SelectedGroup = &group;
    Layout("Circuit", 4, 4);
    bool loaded = false;
    GameController& race = Race(loaded);
    // The selection points at a local variable, so it is cleared before the assertion below, which
    // may leave the test at once and end that variable's life.
    WorldLoading::SelectedGroup = nullptr;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(race.Cars.size(), 4u);
}

TEST_F(RaceSetUpTest, PauseFreezesTheCountdownAndResumesAfterTheDelay) {
    Layout("Circuit", 4, 1);
    bool loaded = false;
    GameController& race = Race(loaded);
    ASSERT_TRUE(loaded);
    auto& background = GameObject::Create("Background");
    auto& window = GameObject::Create("Pause");
    window.SetActive(false);
    race.BackgroundForPause = &background;
    race.MainPauseWindow = &window.AddComponent<Window>();
    const float countdownFrom = Engine::Time::TimeSinceStart();

    // A frame is 0.02 s, so 100 frames leave about one second of the countdown to run.
    RunFrames(100);  // 2 of the 3 countdown seconds
    race.OnPause(false);
    EXPECT_TRUE(race.InPause());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(window.ActiveSelf());
    // The argument says whether a gamepad asked. A key press while the menu is open does nothing,
    // whereas the gamepad press further down closes it.
    race.OnPause(false);  // a second key press leaves the menu open
    EXPECT_TRUE(window.ActiveSelf());
    // Six seconds' worth of frames would finish the countdown several times over if it did not
    // follow the time scale. The background still reaches its 0.6, so its fade has to run on
    // unscaled time.
    RunFrames(300);
    EXPECT_FALSE(race.RaceIsStarted);
    EXPECT_NEAR(race.PauseBackgroundAlpha, 0.6f, 1e-4f);

    // Going back hides the window at once, but the pause lasts a little longer: still on after 5
    // frames, or 0.1 s, and over after 15, or 0.3 s. The key press in between must neither reopen
    // the window nor extend the pause.
    WindowsController::Back(false);  // the menu's back button
    RunFrames(5);                    // 0.1 s: still paused, and a press now changes nothing
    race.OnPause(false);
    EXPECT_TRUE(race.InPause());
    EXPECT_FALSE(window.ActiveSelf());
    RunFrames(10);
    EXPECT_FALSE(race.InPause());

    // Paused again while the old fade-out still runs: the background stays shown.
    race.OnPause(false);
    RunFrames(100);
    EXPECT_TRUE(background.ActiveSelf());
    EXPECT_NEAR(race.PauseBackgroundAlpha, 0.6f, 1e-4f);

    // A gamepad's press closes the menu it opened.
    race.OnPause(true);
    EXPECT_FALSE(window.ActiveSelf());
    RunFrames(20);
    EXPECT_FALSE(race.InPause());
    // About a second of countdown is left at most, so 200 frames, or 4 s, is a generous bound that
    // stops the loop if the race never starts.
    int frames = 0;
    for (; frames < 200 && !race.RaceIsStarted; ++frames)
        RunFrames(1);
    // The countdown ran 3 s of scaled time, which stood still through both pauses.
    EXPECT_NEAR(Engine::Time::TimeSinceStart() - countdownFrom, 3.0f, 0.03f);
    EXPECT_LT(frames, 200);
    EXPECT_FALSE(background.ActiveSelf());
}

TEST_F(RaceSetUpTest, FinishedPlayersAreDrivenOnAndTheRaceEndsWithTheLast) {
    for (bool split : {false, true}) {
        SCOPED_TRACE(split ? "split screen" : "one player");
        WorldLoading::IsSplitScreen = split;
        Layout("Circuit", 4, 4);
        bool loaded = false;
        GameController& race = Race(loaded);
        ASSERT_TRUE(loaded);
        auto& results = GameObject::Create("Results");
        results.SetActive(false);
        race.EndGameRaceWindow = &results.AddComponent<Window>();
        int ends = 0;
        // Counts the end event, since in split screen a second finisher could raise it again.
        race.OnEndGameAction.Add([&] { ++ends; });
        BaseRaceRegimeEntity& regime = *race.RegimeEntity;

        // The test stands in for the position tracking: it sets the flag first and then raises the
        // event, so that listeners find the car already finished.
        regime.P1Statistics->CarPosition->IsFinished = true;
        regime.P1Statistics->CarPosition->OnFinishRaceAction.SafeInvoke();
        auto* driver = race.Player1Car->GetGameObject().GetComponent<RaceAIControl>();
        ASSERT_NE(driver, nullptr);
        EXPECT_FALSE(driver->SkipSearchNearestPoint);  // it picks the car up where it stands
        EXPECT_EQ(driver->AIPath, race.AiPaths().front());
        // One player's finish ends the race on the spot. In split screen it goes on until player
        // two has finished too, while player one's car is already driven by the computer.
        EXPECT_EQ(race.RaceIsEnded, !split);
        if (split) {
            regime.P2Statistics->CarPosition->IsFinished = true;
            regime.P2Statistics->CarPosition->OnFinishRaceAction.SafeInvoke();
            EXPECT_NE(race.Player2Car->GetGameObject().GetComponent<RaceAIControl>(), nullptr);
        }
        EXPECT_TRUE(race.RaceIsEnded);
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(results.ActiveSelf());
        race.OnPause(false);  // ignored once the race has ended
        EXPECT_FALSE(race.InPause());
        Engine::SceneManager::UnloadAll();
    }
}

TEST_F(RaceSetUpTest, AnUnattendedRaceEndsWithTheLastCarNotThePlayer) {
    Layout("Circuit", 4, 3);
    bool loaded = false;
    GameController& race = Race(loaded);
    ASSERT_TRUE(loaded);
    // With this flag the player's finish counts like any other car's: the race carries on, and the
    // player's car is not given a computer driver.
    race.EndWithLastCar = true;
    // Set by hand to skip the countdown, so the end can be checked after single frames.
    race.RaceIsStarted = true;
    BaseRaceRegimeEntity& regime = *race.RegimeEntity;
    regime.P1Statistics->CarPosition->IsFinished = true;
    regime.P1Statistics->CarPosition->OnFinishRaceAction.SafeInvoke();
    RunFrames(1);
    EXPECT_FALSE(race.RaceIsEnded);
    EXPECT_EQ(race.Player1Car->GetGameObject().GetComponent<RaceAIControl>(), nullptr);
    // Only the flags are set here and no finish event is raised, so the driver has to notice the
    // end by itself during the next frame.
    for (const auto& record : regime.StatisticsList)
        record->CarPosition->IsFinished = true;
    RunFrames(1);
    EXPECT_TRUE(race.RaceIsEnded);
}

TEST_F(RaceSetUpTest, ThePlayerRootBindsThePlatformsComponentsAndHidesTheOthers) {
    auto& car = GameObject::Create("Car").AddComponent<CarController>();
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        Engine::SystemInfo::SetMobile(phone);
        auto& root = GameObject::Create("Root").AddComponent<PlayerController>();
        auto part = [&](const char* name) {
            GameObject& o = GameObject::Create(name);
            o.GetTransform().SetParent(&root.GetTransform(), false);
            return &o.AddComponent<InitializePlayer>();
        };
        InitializePlayer* mobile = part("Mobile");
        InitializePlayer* console = part("Console");
        InitializePlayer* always = part("Always");
        // The starting states are chosen to reveal a change. The mobile part starts hidden and
        // must be shown on a phone, the console part starts visible and must be hidden there, and
        // the common part must be bound without being switched on.
        always->GetGameObject().SetActive(false);
        mobile->GetGameObject().SetActive(false);
        root.MobileInitializeObjects = {mobile};
        root.ConsoleInitializeObjects = {console};
        root.InitializeObjects = {always};

        EXPECT_TRUE(root.Initialize(&car));
        // The phone flag swaps the two roles, so one set of checks covers both platforms: the part
        // in use is bound and shown, the other is neither.
        InitializePlayer* used = phone ? mobile : console;
        InitializePlayer* unused = phone ? console : mobile;
        EXPECT_TRUE(used->IsInitialized);
        EXPECT_TRUE(used->GetGameObject().ActiveSelf());
        EXPECT_FALSE(unused->IsInitialized);
        EXPECT_FALSE(unused->GetGameObject().ActiveSelf());
        EXPECT_TRUE(always->IsInitialized);  // bound, and left inactive
        EXPECT_FALSE(always->GetGameObject().ActiveSelf());
    }

    Engine::LogCapture log;
    auto& orphan = GameObject::Create("Orphan").AddComponent<PlayerController>();
    // Without a car the root does not merely report failure; it also marks its own object for
    // destruction, so no unbound player root stays in the scene.
    EXPECT_FALSE(orphan.Initialize(nullptr));
    EXPECT_TRUE(orphan.GetGameObject().IsDestroying());
    EXPECT_EQ(log.Count(LogLevel::Error, "Error initialize player: Car is null"), 1);
}

}  // namespace

// Each car gets one marker at the scene root, ordered players first; the markers' layer is drawn by the
// minimap cameras alone, which also draw the road, while the main cameras keep the obstacles and cars.
TEST_F(RaceSetUpTest, EveryCarGetsAMinimapMarkerThatOnlyTheMinimapCamerasDraw) {
    WorldLoading::IsSplitScreen = true;
    Layout("Circuit", 6, 4);
    bool loaded = false;
    GameController& race = Race(loaded);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(race.Cars.size(), 4u);
    // The markers are looked at after one more frame, which gives them a step to follow their
    // cars.
    RunFrames(1);

    std::map<const CarController*, int> orders;
    std::set<int> markerLayers;
    for (const MinimapArrow* marker : Engine::FindObjectsOfType<MinimapArrow>()) {
        const CarController* car = marker->Car.Get();
        ASSERT_NE(car, nullptr);
        // emplace refuses a key it already holds, so a second marker for the same car shows up as
        // false.
        EXPECT_TRUE(orders.emplace(car, marker->SpriteOrder()).second) << "one marker per car";
        EXPECT_EQ(marker->GetTransform().Parent(), nullptr);
        EXPECT_LT((marker->GetTransform().Position() - car->GetTransform().Position()).Magnitude(), 1e-3f);
        ASSERT_TRUE(marker->ArrowSprite);
        // The marker and its sprite are separate components that may sit on different objects.
        // Both layers go into one set, and its size of one below proves that a single layer covers
        // them.
        markerLayers.insert(marker->GetGameObject().Layer());
        markerLayers.insert(marker->ArrowSprite->GetGameObject().Layer());
    }
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(orders[race.Player1Car.Get()], 3);
    EXPECT_EQ(orders[race.Player2Car.Get()], 2);
    std::vector<int> computers;
    // Walks the cars in grid order, so the expected -1 and -2 mean that the computer cars count
    // downwards from the front. Players, at 3 and 2, are drawn above them.
    for (const auto& car : race.Cars) {
        if (car != race.Player1Car && car != race.Player2Car)
            computers.push_back(orders[car.Get()]);
    }
    EXPECT_EQ(computers, (std::vector<int>{-1, -2}));
    ASSERT_EQ(markerLayers.size(), 1u);
    const int markers = *markerLayers.begin();

    // The surfaces component is wanted only for its default layer numbers. It sits on an inactive
    // object so that it does not start working on the scene.
    GameObject& probe = GameObject::Create("Surfaces");
    probe.SetActive(false);
    const auto& surfaces = probe.AddComponent<TrackSurfaces>();
    const auto sees = [](const Engine::Camera* camera, int layer) {
        // Shifts the layer's bit to the lowest position and keeps only that bit: for layer 3, a
        // mask of 8 gives 1 and a mask of 4 gives 0.
        return (camera->CullingMask() >> static_cast<unsigned>(layer) & 1u) != 0;
    };
    std::set<const Engine::RenderTexture*> textures;
    for (const auto& player : {race.Player1, race.Player2}) {
        ASSERT_TRUE(player);
        const auto* camera = player->GetGameObject().GetComponentInChildren<CameraController>();
        ASSERT_NE(camera, nullptr);
        const Engine::Camera *main = camera->MainCamera.Get(), *map = camera->CameraMinimap.Get();
        ASSERT_TRUE(main && map && camera->MinimapImage);
        EXPECT_TRUE(sees(map, markers) && sees(map, surfaces.Layer));
        EXPECT_FALSE(sees(map, surfaces.ColliderLayer) || sees(map, B::LayerSettings().CarLayer.value));
        EXPECT_FALSE(sees(main, markers));
        EXPECT_TRUE(sees(main, surfaces.Layer) && sees(main, surfaces.ColliderLayer) &&
                    sees(main, B::LayerSettings().CarLayer.value));
        ASSERT_TRUE(map->TargetTexture());
        EXPECT_EQ(camera->MinimapImage->Texture, map->TargetTexture()) << "the display shows its own map";
        textures.insert(map->TargetTexture().get());
    }
    // Two distinct textures for two players; a shared one would put both maps on the same image
    // and still pass the check of each display against its own camera.
    EXPECT_EQ(textures.size(), 2u);
    Engine::SceneManager::UnloadAll();
}
