// The start scene: indicator, prompt, the one press that leaves for the main menu; and the component that
// places templates in a scene.

#include "engine/assets/SceneFiles.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTypes.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/race/RegisterRaceTypes.h"
#include "game/race/SceneController.h"
#include "game/race/WorldLoading.h"
#include "game/ui/UiTypes.h"
#include "game/ui/menu/MenuProgress.h"
#include "game/ui/start/BetaScene.h"
#include "game/ui/start/PrefabInstantiator.h"
#include "game/ui/windows/MessageBox.h"
#include "game/vehicle/VehicleTypes.h"
#include "tests/game/Balance/BalanceFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using namespace Tarvik;

class StartSceneTest : public Testing::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        LoadShippedSettings();
        Graphics::RegisterTypes();
        Engine::RegisterUiTypes();
        Tarvik::RegisterUiTypes();
        RegisterVehicleTypes();
        RegisterRaceTypes();
        SceneFiles::Register();
        InputSystem::Reset();
        InputSystem::Install();
        keyboard = InputSystem::AddDevice<Keyboard>(Keyboard::LayoutName);
        UseOwnContent();
        Put("Screen.object", R"({"name":"Screen","components":[{"type":"SceneController"}]})");
        Put("Menu.scene", R"({"objects":[{"name":"Menu"}]})");
        Put("Start.scene", R"({"objects":[{"name":"Start","components":[{"type":"BetaScene",
            "LoadingObject":"Loading","PressTapObject":"Tap","PressAnyKeyObject":"Key"}]},
            {"name":"Loading","active":false},{"name":"Tap"},{"name":"Key"}]})");
        Put("Lamp.object", R"({"name":"Lamp","position":[1,2,3]})");
        Put("Places.scene", R"({"objects":[{"name":"Placer","components":[{"type":"PrefabInstantiator",
            "LoadAssets":[{"Asset":"Lamp.object"},{"Asset":"Missing.object"},{"Asset":"Lamp.object"}]}]}]})");
        B::GameSettings().MainMenuScene = "Menu.scene";
        B::ResourcesSettings().LoadingScreenUI = GameObjectAssetRef("Screen.object");
        SceneController::ResetState();
    }
    void TearDown() override {
        Runtime::Reset();
        SceneController::ResetState();
        WorldLoading::MainMenuActiveOrInLoad = false;
        InputSystem::Reset();
        SceneManager::SetSceneFileLoader({});
        BalanceTest::TearDown();
    }
    static void Load(const char* address) {
        const Operation<bool> load = SceneManager::LoadScene(address);
        RunFrames(1, 0.1);
        ASSERT_TRUE(load.Succeeded()) << load.Error();
    }
    void Press(Key key, bool down) {
        InputSystem::QueueValue(*keyboard->KeyControl(key), down ? 1.0f : 0.0f);
        RunFrames(1, 0.1);
    }
    static GameObject* Find(const char* name) {
        for (GameObject* root : SceneManager::ActiveScene().Roots())
            if (root->Name() == name)
                return root;
        return nullptr;
    }

    Keyboard* keyboard = nullptr;
};

// The indicator until the settings have loaded, then the key prompt; a key held from before and a press under
// a message box do not count, the first press leaves, and a second press asks for nothing more.
TEST_F(StartSceneTest, TheFirstPressOfAFrameLeavesForTheMainMenuOnce) {
    Press(Key::Space, true);
    ASSERT_NO_FATAL_FAILURE(Load("Start.scene"));
    EXPECT_TRUE(Find("Loading")->ActiveSelf());
    EXPECT_FALSE(Find("Key")->ActiveSelf());
    EXPECT_FALSE(Find("Tap")->ActiveSelf());
    RunFrames(3, 0.1);
    EXPECT_FALSE(Find("Loading")->ActiveSelf());
    EXPECT_TRUE(Find("Key")->ActiveSelf());
    EXPECT_FALSE(Find("Tap")->ActiveSelf());
    EXPECT_FALSE(SceneController::Instance);  // the key held since the start is no press

    // A press while a box asks something answers the box and stays.
    GameObject& box = GameObject::Create("Box");
    box.SetActive(false);
    MessageBox::CurrentMessageBox = &box.AddComponent<MessageBox>();
    Press(Key::Space, false);
    Press(Key::Enter, true);
    EXPECT_FALSE(SceneController::Instance);
    Destroy(box);
    Press(Key::Enter, false);

    LogCapture log;
    Press(Key::Enter, true);
    EXPECT_TRUE(SceneController::Instance);
    EXPECT_TRUE(SceneController::MainMenuActiveOrInLoad());
    Press(Key::Enter, false);
    Press(Key::A, true);
    EXPECT_EQ(log.Count(LogLevel::Error, "Loading in process!"), 0);
    RunFrames(12, 0.1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Menu");
}

// Templates are placed in list order with their own pose, a failed one is skipped, and only the loads
// that succeeded are kept for release.
TEST_F(StartSceneTest, TheInstantiatorPlacesEachTemplateThatLoadsAndKeepsItsLoad) {
    ASSERT_NO_FATAL_FAILURE(Load("Places.scene"));
    for (int i = 0; i < 20 && FindObjectOfType<PrefabInstantiator>()->Handles.size() < 2; i++)
        RunFrames(1, 0.1);
    const PrefabInstantiator* placer = FindObjectOfType<PrefabInstantiator>();
    EXPECT_EQ(placer->Handles.size(), 2u);
    int lamps = 0;
    for (GameObject* root : SceneManager::ActiveScene().Roots()) {
        if (root->Name().rfind("Lamp", 0) == 0) {
            lamps++;
            EXPECT_EQ(root->GetTransform().Position(), Vector3(1, 2, 3));
        }
    }
    EXPECT_EQ(lamps, 2);
}

// The shipped start scene and loading screen build, with every reference the drivers need.
TEST_F(StartSceneTest, TheShippedStartSceneAndLoadingScreenBuild) {
    Engine::Assets::SetContentRoot(ContentDir());
    ASSERT_NO_FATAL_FAILURE(Load("Scenes/Start.scene"));
    const auto* start = FindObjectOfType<Tarvik::BetaScene>();
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->LoadingObject && start->PressTapObject && start->PressAnyKeyObject);
    std::string error;
    const auto screen = Engine::Assets::Load<ObjectTemplate>("Prefabs/UI/LoadingScreen.object", &error);
    ASSERT_TRUE(screen) << error;
    const auto* controller = screen->Root().GetComponent<SceneController>();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->AdditionalCamera);
}

// The progress facade's saving indicator is the shipped label, built under the object it is given.
TEST_F(StartSceneTest, TheSavingIndicatorBuildsFromItsTemplate) {
    Engine::Assets::SetContentRoot(ContentDir());
    Tarvik::B::Reset();
    Engine::GameObject& sdk = Engine::GameObject::Create("SDK");
    Engine::GameObject* indicator = Tarvik::MenuProgress().CreateSavingIndicator(sdk);
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->GetTransform().Parent(), &sdk.GetTransform());
    EXPECT_TRUE(indicator->GetComponentInChildren<Engine::TextLabel>(true));
}

}  // namespace
