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
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using Engine::GameObject;
using Engine::LogLevel;
using Engine::Vector3;
using namespace Tarvik;

std::filesystem::path BuiltContent() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "content";
}

class TestScenesRun : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::RegisterComponentTypes();
        RegisterVehicleTypes();
        RegisterRaceTypes();
        RegisterInputTypes();
        Engine::RegisterUiTypes();
        RegisterUiTypes();
        Engine::SceneFiles::Register();
        GameBalance::RegisterBalanceTypes();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(BuiltContent());
        Engine::Files::SetDataFolder(TempDir());
        B::Reset();
        std::string error;
        ASSERT_TRUE(B::TryLoad(error)) << error;
        WorldLoading::IsSplitScreen = false;
        WorldLoading::SelectedGroup = nullptr;
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        WorldLoading::SelectedTrack.reset();
        Engine::SceneManager::SetSceneFileLoader({});
        B::Reset();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        Engine::Files::SetDataFolder({});
        RenderTest::TearDown();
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
    // parts are recorded.
    int Errors() const {
        int n = 0;
        for (const auto& [level, message] : log_.Messages())
            if (level == LogLevel::Error && !message.starts_with("Progress is not loaded")) {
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
