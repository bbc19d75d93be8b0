// The scenes in which nothing of the game starts the pursuit driver or the replay: the pursuit test scene,
// where a car with a pursuit driver is put behind the player's car, and a shipped track, on which a lap is
// recorded and then played back as a ghost beside the same car in a new race.

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Files.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/LayerSettings.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/GameController.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/WorldLoading.h"
#include "game/race/ai/PursuitSpawner.h"
#include "game/race/replay/GhostObject.h"
#include "game/race/replay/ReplayPlayer.h"
#include "game/race/replay/ReplayRecorder.h"
#include "game/ui/UiTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/race/RaceContentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Vector3;
using namespace Tarvik;

class TestScenesRun : public Testing::RaceContentTest {
protected:
    void SetUp() override {
        Engine::Files::SetDataFolder(TempDir());
        RaceContentTest::SetUp();
    }
    void TearDown() override {
        RaceContentTest::TearDown();
        Engine::Files::SetDataFolder({});
    }

    static bool Load(const std::string& scene) {
        const Engine::Operation<bool> load = Engine::SceneManager::LoadScene(scene);
        for (int i = 0; i < 500 && !load.IsDone(); ++i)
            RunFrames(1);
        EXPECT_TRUE(load.Succeeded()) << scene << ": " << load.Error();
        return load.Succeeded();
    }
    // A race of the first race entry, with a computer driver in player 1's seat; none if it cannot start.
    static GameController* StartRace(const TrackData& track) {
        WorldLoading::SelectedTrack = track;
        WorldLoading::SelectedTrack->LapsCount = 1;
        WorldLoading::SelectedTrack->PreselectedCar = false;
        for (const auto& description : B::GameSettings().AvailableCars) {
            if (description && description->CarPrefab.HasAsset() && description->TechnicalParts &&
                description->TechnicalParts->HasPartsForType(track.VehicleType())) {
                WorldLoading::SetPlayersCar(CarConfig(description->CarName));
                break;
            }
        }
        if (!Load(track.TrackScene()))
            return nullptr;
        GameController* game = GameController::Instance();
        for (int i = 0; game && i < 3000 && !game->IsLoaded && !game->SetUpFailed; ++i)
            RunFrames(1);
        if (!game || !game->IsLoaded || !game->Player1Car)
            return nullptr;
        GameController::AddComputerDriver(*game->Player1Car);
        return game;
    }
    // Errors other than those of a run without the player's saved progress, where the cars' default
    // parts and the race's results are recorded.
    int Errors() const {
        int n = 0;
        for (const auto& [level, message] : log_.Messages())
            if (level == LogLevel::Error && !message.starts_with("Progress is not loaded") &&
                !message.starts_with("The progress is not loaded") && !message.starts_with("Decrypt error")) {
                ADD_FAILURE() << message;
                ++n;
            }
        return n;
    }
    Engine::LogCapture log_;
};

TEST_F(TestScenesRun, ThePursuerOfTheTestSceneSeesTheCarAheadAndDrivesUpToIt) {
    ASSERT_TRUE(Load("Scenes/PursuitTest.scene"));
    PursuitSpawner* spawner = Engine::FindObjectOfType<PursuitSpawner>();
    ASSERT_TRUE(spawner);
    for (int i = 0; i < 10 && !spawner->Pursuer; ++i)
        RunFrames(1);
    ASSERT_TRUE(spawner->Pursuer);
    PursuitAIControl& pursuer = *spawner->Pursuer;
    CarController* target = spawner->Spawner->SpawnedCar.Get();
    ASSERT_TRUE(target);
    auto apart = [&] {
        return Vector3::Distance(target->GetTransform().Position(), pursuer.GetTransform().Position());
    };
    EXPECT_NEAR(apart(), 40, 1);
    // 40 m ahead in plain view: seen at the first sighting, which is at most 5 s away.
    RunFrames(50 * 5 + 5);
    EXPECT_TRUE(pursuer.InPursuit);
    float closest = apart();
    for (int i = 0; i < 50 * 20; ++i) {
        RunFrames(1);
        closest = std::min(closest, apart());
    }
    EXPECT_LT(closest, 8);
    EXPECT_EQ(Errors(), 0);
}

}  // namespace

namespace {

TEST_F(TestScenesRun, ALapRecordedOnATrackPlaysBackAsAGhostBesideTheCar) {
    const TrackData* track = nullptr;
    for (const auto& group : B::GameSettings().AvailableTracks) {
        if (!group.Tracks)
            continue;
        for (const TrackData& entry : *group.Tracks)
            if (!track && entry.RaceType() == RaceTag::race && !entry.TrackScene().empty())
                track = &entry;
    }
    ASSERT_TRUE(track);
    const TrackData chosen = *track;

    // The lap, recorded from the race scene's own recorder, which the race switched off at its set-up and
    // again at the start.
    GameController* game = StartRace(chosen);
    ASSERT_TRUE(game);
    for (int i = 0; i < 50 * 10 && !game->RaceIsStarted; ++i)
        RunFrames(1);
    GameObject* recorderObject = game->ReplayRecorder.Get();
    ASSERT_TRUE(recorderObject);
    EXPECT_FALSE(recorderObject->ActiveSelf());
    recorderObject->SetActive(true);
    auto& recorder = *recorderObject->GetComponent<ReplayRecorder>();
    recorder.StartRecordReplay(*game->Player1Car);
    float seconds = 0;
    while (!game->RaceIsEnded && seconds < 400) {
        RunFrames(1);
        seconds += Engine::Time::FixedDeltaTime();
    }
    ASSERT_TRUE(game->RaceIsEnded) << "the lap took over 400 s";
    ASSERT_TRUE(recorder.SaveReplay());
    const Replay lap = recorder.Replay;
    EXPECT_NEAR(lap.Samples(), seconds / (12 * 0.02f), 2);
    EXPECT_EQ(lap.WheelsPositions.size(), game->Player1Car->Wheels.size());

    // The race again, with the lap on a ghost copy of the car from the start on.
    game = StartRace(chosen);
    ASSERT_TRUE(game);
    for (int i = 0; i < 50 * 10 && !game->RaceIsStarted; ++i)
        RunFrames(1);
    GameObject* playerObject = game->ReplayPlayer.Get();
    ASSERT_TRUE(playerObject);
    playerObject->SetActive(true);
    auto& player = *playerObject->GetComponent<ReplayPlayer>();
    Engine::Operation<bool> start = player.StartPlayReplay(WorldLoading::Player1Car);
    for (int i = 0; i < 500 && !start.IsDone(); ++i)
        RunFrames(1);
    ASSERT_TRUE(start.IsDone() && start.Succeeded() && start.Result()) << start.Error();
    CarController* ghost = player.Car.Get();
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->GetGameObject().Name(), "Replay_1: " + WorldLoading::Player1Car.CarName);
    EXPECT_NE(ghost, game->Player1Car.Get());
    const auto& look = *ghost->GetGameObject().GetComponent<GhostObject>();
    int seeThrough = 0;
    float worst = 0;
    while (!player.ReplayIsEnded && seconds-- > -100) {
        for (int i = 0; i < 50 && !player.ReplayIsEnded; ++i) {
            RunFrames(1);
            seeThrough += look.SeeThrough() ? 1 : 0;
        }
        // Where the recording has the car now.
        const float now = Engine::Time::TimeSinceLevelLoad();
        const auto next = std::upper_bound(lap.TimesOfRecords.begin(), lap.TimesOfRecords.end(), now);
        if (next == lap.TimesOfRecords.begin() || next == lap.TimesOfRecords.end())
            continue;
        const auto i = static_cast<std::size_t>(next - lap.TimesOfRecords.begin());
        const float t =
            (now - lap.TimesOfRecords[i - 1]) / (lap.TimesOfRecords[i] - lap.TimesOfRecords[i - 1]);
        const Vector3 expected = Vector3::Lerp(lap.CarPositions[i - 1], lap.CarPositions[i], t);
        worst = std::max(worst, Vector3::Distance(expected, ghost->GetTransform().Position()));
    }
    EXPECT_TRUE(player.ReplayIsEnded);
    EXPECT_LT(worst, 0.5f);
    // On the grid the ghost stands in the real car's place: see-through while they overlap.
    EXPECT_GT(seeThrough, 0);
    EXPECT_TRUE(ghost->RB->IsKinematic());
    EXPECT_EQ(Errors(), 0);
}

}  // namespace
