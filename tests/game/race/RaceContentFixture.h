#pragma once
// A fresh runtime on the null renderer with the built game content and its balance loaded, the way a race
// scene finds them: every component type a track scene or a car template names is registered, player 1
// drives the Strivane, one player, no group. Tests that load scenes or set up races derive from it.

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneFiles.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/BalanceTypes.h"
#include "game/input/RegisterInputTypes.h"
#include "game/race/GameController.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/WorldLoading.h"
#include "game/ui/UiTypes.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/engine/render/RenderFixture.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace Testing {

class RaceContentTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::Physics::RegisterComponentTypes();
        Tarvik::RegisterVehicleTypes();
        Tarvik::RegisterRaceTypes();
        Tarvik::RegisterInputTypes();  // the player's root template holds the player's input
        // The scenes' pause, results and countdown, and the race panels that animate.
        Engine::RegisterUiTypes();
        Engine::RegisterAnimationTypes();
        Tarvik::RegisterUiTypes();
        Engine::SceneFiles::Register();
        Tarvik::GameBalance::RegisterBalanceTypes();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(BuiltContent());
        Tarvik::B::Reset();
        std::string error;
        ASSERT_TRUE(Tarvik::B::TryLoad(error)) << error;
        Tarvik::WorldLoading::SetPlayersCar(Tarvik::CarConfig("Strivane"));
        Tarvik::WorldLoading::IsSplitScreen = false;
        Tarvik::WorldLoading::SelectedGroup = nullptr;
    }
    void TearDown() override {
        Engine::SceneManager::UnloadAll();
        Tarvik::WorldLoading::SelectedTrack.reset();
        Tarvik::WorldLoading::IsSplitScreen = false;
        Engine::SceneManager::SetSceneFileLoader({});
        Tarvik::B::Reset();
        Engine::Assets::ClearCache();
        Engine::Assets::SetContentRoot(ContentDir());
        RenderTest::TearDown();
    }

    // The content as the build bakes it, beside the test programs.
    static std::filesystem::path BuiltContent() {
        std::error_code ec;
        const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
        return program.parent_path().parent_path() / "content";
    }

    // Runs frames until the race-scene driver has set up or given up (the set-up loads car templates in the
    // background), for 20 s at most. `race` is the driver to wait for, returned either way; without it the
    // scene's driver, none when there is none by then or when the scene itself does not load.
    static Tarvik::GameController* WaitForSetUp(const Engine::Operation<bool>* load = nullptr,
                                                Tarvik::GameController* race = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int frames = 0; frames < 20 || std::chrono::steady_clock::now() < end; ++frames) {
            if (load && load->IsDone() && !load->Succeeded())
                return nullptr;
            Tarvik::GameController* driver = race ? race : Tarvik::GameController::Instance();
            if (driver && (driver->IsLoaded || driver->SetUpFailed))
                return driver;
            RunFrames(1);
            if (frames >= 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return race;
    }
};

}  // namespace Testing
