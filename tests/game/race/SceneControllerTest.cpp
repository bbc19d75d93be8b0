// The scene loader: one load at a time behind a loading screen that survives the change, fades on real time,
// and the way back to the main menu when a load cannot finish.

#include "game/race/SceneController.h"

#include "engine/assets/SceneFiles.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/WorldLoading.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::LogLevel;
using Engine::SceneManager;
using namespace Tarvik;

class SceneControllerTest : public Testing::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        LoadShippedSettings();
        Engine::RegisterUiTypes();
        RegisterVehicleTypes();
        RegisterRaceTypes();
        Engine::SceneFiles::Register();
        UseOwnContent();
        Put("Screen.object",
            R"({"name":"Screen","components":[{"type":"SceneController","HideObjectsTime":0.5,
            "AdditionalCamera":"Camera"}],"children":[{"name":"Camera"},
            {"name":"Back","components":[{"type":"RectTransform"},{"type":"Image"}]}]})");
        Put("Menu.scene", R"({"objects":[{"name":"Menu"}]})");
        Put("Track.scene", R"({"objects":[{"name":"Track"}]})");
        // A race scene whose set-up fails: the chosen layout does not exist.
        Put("Broken.scene", R"({"objects":[{"name":"Race","components":[{"type":"GameController"}]},
            {"name":"Layout","components":[{"type":"TrackConfig"}]}]})");
        B::GameSettings().MainMenuScene = "Menu.scene";
        B::ResourcesSettings().LoadingScreenUI = GameObjectAssetRef("Screen.object");
        SceneController::ResetState();
        SceneController::OnLoadScene.Add([this] { loads++; });
        SceneController::OnSceneLoaded.Add([this] { loaded++; });
        WorldLoading::MainMenuActiveOrInLoad = false;
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        SceneController::ResetState();
        WorldLoading::SelectedTrack.reset();
        WorldLoading::MainMenuActiveOrInLoad = false;
        SceneManager::SetSceneFileLoader({});
        BalanceTest::TearDown();
    }
    // Frames of 0.1 s until no load runs; false after 100.
    static bool Settle() {
        for (int i = 0; i < 100 && SceneController::Instance; i++)
            RunFrames(1, 0.1);
        return !SceneController::Instance;
    }
    static std::string Active() { return SceneManager::ActiveScene().Name(); }

    int loads = 0;
    int loaded = 0;  // scenes reported loaded while their screen is still up
};

// The whole course of a load: the flags flip on acceptance, a second request meanwhile changes nothing, the
// screen lives through the change, waits 0.3 s, fades over its time on real time (also in pause), switches
// its camera off and goes.
TEST_F(SceneControllerTest, ALoadRunsBehindAScreenThatSurvivesTheChangeAndFadesOnRealTime) {
    SceneController::LoadMainMenuScene();
    EXPECT_TRUE(SceneController::MainMenuActiveOrInLoad());
    EXPECT_FALSE(SceneController::IsLoaded());
    Engine::Handle<SceneController> screen = SceneController::Instance;
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetGameObject().GetScene()->IsPersistent());

    {
        Engine::LogCapture log;
        SceneController::LoadScene("Track.scene");
        EXPECT_EQ(log.Count(LogLevel::Error, "Loading in process!"), 1);
    }
    EXPECT_TRUE(SceneController::MainMenuActiveOrInLoad());
    EXPECT_EQ(SceneController::CurrentLevelAsset, "Menu.scene");

    RunFrames(2, 0.1);
    EXPECT_EQ(Active(), "Menu");
    EXPECT_TRUE(SceneController::CurrentLoadedScene.Succeeded());
    EXPECT_EQ(loaded, 1);  // the music hears of the new scene before the screen fades
    EXPECT_EQ(loads, 0);
    Engine::Time::SetTimeScale(0);
    RunFrames(3, 0.1);  // the 0.3 s after the load
    auto* back =
        screen->GetGameObject().GetTransform().Find("Back")->GetGameObject().GetComponent<Engine::Image>();
    const Engine::GameObject& camera = screen->GetGameObject().GetTransform().Find("Camera")->GetGameObject();
    EXPECT_EQ(back->Color().a, 1.0f);
    RunFrames(3, 0.1);
    EXPECT_GT(back->Color().a, 0.0f);
    EXPECT_LT(back->Color().a, 1.0f);
    EXPECT_FALSE(camera.ActiveSelf());
    EXPECT_FALSE(SceneController::IsLoaded());
    EXPECT_EQ(loads, 0);
    RunFrames(3, 0.1);
    EXPECT_FALSE(screen);
    EXPECT_TRUE(SceneController::IsLoaded());
    EXPECT_EQ(loads, 1);

    SceneController::LoadScene("Track.scene");
    EXPECT_FALSE(SceneController::MainMenuActiveOrInLoad());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), "Track");
    EXPECT_EQ(loads, 2);
}

// A scene that does not load, or a race that cannot be set up, logs its error and returns to the main menu,
// once; a main menu that fails itself ends the load there, without trying again.
TEST_F(SceneControllerTest, ALoadThatCannotFinishReturnsToTheMainMenuOnce) {
    struct Case {
        const char* scene;
        const char* error;
    };
    for (const Case& c : {Case{"Missing.scene", "Scene loading error, status: Failed"},
                          Case{"Broken.scene", "could not be set up"}}) {
        SCOPED_TRACE(c.scene);
        TrackData track;
        track.Track = std::make_shared<TrackDescription>();
        track.Track->TrackConfig = 3;
        WorldLoading::SelectedTrack = track;
        Engine::LogCapture log;
        SceneController::LoadScene(c.scene);
        ASSERT_TRUE(Settle());
        EXPECT_GE(log.Count(LogLevel::Error, c.error), 1);
        EXPECT_EQ(Active(), "Menu");
        EXPECT_TRUE(SceneController::MainMenuActiveOrInLoad());
        EXPECT_TRUE(SceneController::IsLoaded());
        SceneController::LoadScene("Track.scene");  // later loads are accepted again
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Active(), "Track");
    }

    B::GameSettings().MainMenuScene = "Gone.scene";
    Engine::LogCapture log;
    SceneController::LoadScene("Missing.scene");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene loading error"), 2);  // the scene, then the menu; no third
    EXPECT_EQ(Active(), "Track");
    EXPECT_TRUE(SceneController::IsLoaded());
}

TEST_F(SceneControllerTest, ReloadBeforeAnyLoadOpensTheMainMenuAndLaterRepeatsTheLastRequest) {
    SceneController::ReloadCurrentScene();
    EXPECT_EQ(SceneController::CurrentLevelAsset, "Menu.scene");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), "Menu");
    SceneController::LoadScene("Track.scene");
    ASSERT_TRUE(Settle());
    SceneManager::LoadScene("Between", [](Engine::Scene&) {});
    RunFrames(1, 0.1);
    SceneController::ReloadCurrentScene();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Active(), "Track");
    EXPECT_FALSE(SceneController::MainMenuActiveOrInLoad());
}

}  // namespace
