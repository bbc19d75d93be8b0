/*
 * Runs scene changes behind a loading screen, one at a time. Accept records the target, creates
 * the screen and starts LoadRoutine on it; the routine loads the scene, waits for a race to be set
 * up, fades the screen out and ends the load. Instance points to the screen while a load runs and
 * serves as the lock that LoadScene tests. A failed load goes through FailLoad, which falls back
 * to the main menu once.
 */
#include "game/race/SceneController.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/GameController.h"
#include "game/race/InitializePlayer.h"
#include "game/race/TrackConfig.h"
#include "game/race/WorldLoading.h"

namespace Tarvik {

namespace {

constexpr float kWaitAfterLoad = 0.3f;  // s of real time between the scene's load and the fade

// The loading screen from its template, or a bare one when the template is missing: the load goes on.
SceneController& CreateLoadingScreen() {
    const std::string& address = B::ResourcesSettings().LoadingScreenUI.Asset();
    std::string error;
    const auto screen =
        address.empty() ? nullptr : Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
    Engine::GameObject* object = nullptr;
    if (screen) {
        object = &Engine::Instantiate(screen->Root());
    } else {
        Engine::Log::Error("No loading screen ({0}); loading without one",
                           error.empty() ? "none set" : error);
        object = &Engine::GameObject::Create("LoadingScreen");
    }
    // LoadRoutine runs on this object, so it has to outlive the scene being replaced.
    object->DontDestroyOnLoad();
    if (auto* controller = object->GetComponent<SceneController>())
        return *controller;
    return object->AddComponent<SceneController>();
}

}  // namespace

bool SceneController::MainMenuActiveOrInLoad() {
    return WorldLoading::MainMenuActiveOrInLoad;
}

void SceneController::LoadScene(const std::string& scene) {
    // Refused before anything changes: a request during a load leaves the running one alone.
    if (Instance) {
        Engine::Log::Error("Loading in process!");
        return;
    }
    Accept(scene, false);
}

// Skips the check for a running load, so callers must know that none is active: LoadScene tests
// Instance, and FailLoad calls EndLoad first. The fallback flag marks a load of the menu made
// after a failure.
void SceneController::Accept(const std::string& scene, bool fallback) {
    CurrentLoadedScene = {};
    isLoaded_ = false;
    WorldLoading::MainMenuActiveOrInLoad = scene == B::GameSettings().MainMenuScene;
    SceneController& screen = CreateLoadingScreen();
    Instance = &screen;
    CurrentLevelAsset = scene;
    screen.StartRoutine(screen.LoadRoutine(scene, fallback));
}

void SceneController::LoadMainMenuScene() {
    LoadScene(B::GameSettings().MainMenuScene);
}

// With no scene recorded yet, this loads the main menu and sends no reload notice.
void SceneController::ReloadCurrentScene() {
    if (!CurrentLevelAsset.empty())
        InstanceSDK::OnReloadScene();
    else
        CurrentLevelAsset = B::GameSettings().MainMenuScene;
    LoadScene(CurrentLevelAsset);
}

void SceneController::Quit() {
    Engine::Window::RequestQuit();
}

// Drops the listeners of both events too, so whoever still wants them has to subscribe again.
void SceneController::ResetState() {
    Instance.Reset();
    CurrentLevelAsset.clear();
    CurrentLoadedScene = {};
    OnLoadScene.Clear();
    OnSceneLoaded.Clear();
    isLoaded_ = false;
}

// Takes the scene name by value, because the coroutine goes on running after the caller's string
// may have changed or gone.
Engine::Routine SceneController::LoadRoutine(std::string scene, bool fallback) {
    co_await Engine::Wait::NextFrame();
    Engine::Operation<bool> load = Engine::SceneManager::LoadScene(scene);
    CurrentLoadedScene = load;
    // The wait is named before it is awaited: g++ 12 frees a capturing lambda written inside co_await twice.
    auto loadDone = Engine::Wait::Until([load] { return load.IsDone(); });
    co_await loadDone;
    if (!load.Succeeded()) {
        FailLoad(scene, fallback);
        co_return;
    }
    OnSceneLoaded.SafeInvoke();
    co_await Engine::Wait::RealSeconds(kWaitAfterLoad);
    // A driver without layouts (the test ground) has nothing to set up and never reports loaded.
    GameController* race = GameController::Instance();
    // Waits only where set-up can still finish or has already failed. The handle lets the wait end
    // if the controller is destroyed meanwhile, which then counts as a failure.
    if (race && !race->IsLoaded && (race->SetUpFailed || !TrackConfig::GetConfigs().empty())) {
        const Engine::Handle<GameController> driver(race);
        auto setUpDone =
            Engine::Wait::Until([driver] { return !driver || driver->IsLoaded || driver->SetUpFailed; });
        co_await setUpDone;
        if (!driver || driver->SetUpFailed) {
            Engine::Log::Error("The race scene {0} could not be set up", scene);
            FailLoad(scene, fallback);
            co_return;
        }
    }

    // The tweens and the loop below both run on real time, so a paused or slowed game still fades
    // in HideObjectsTime.
    for (Engine::Graphic* graphic : GetGameObject().GetComponentsInChildren<Engine::Graphic>())
        Engine::UiTweens::Alpha(*graphic, 0, HideObjectsTime).SetUnscaled();
    const double fadeStart = Engine::Time::RealtimeSinceStartup();
    do {
        co_await Engine::Wait::NextFrame();
        Engine::GameObject* camera = AdditionalCamera.Get();
        const GameController* race = GameController::Instance();
        // The extra camera stays on until the first player exists, so that a race is not left
        // without a view. The controller is fetched anew each frame because it may go away during
        // the fade.
        if (camera && camera->ActiveInHierarchy() && (!race || race->Player1))
            camera->SetActive(false);
    } while (Engine::Time::RealtimeSinceStartup() - fadeStart < HideObjectsTime);
    EndLoad();
}

// The lock is released and the loaded flag set before listeners run, so a listener may itself call
// LoadScene. Failed loads pass through here as well and also raise OnLoadScene.
void SceneController::EndLoad() {
    Engine::Destroy(GetGameObject());
    Instance.Reset();
    isLoaded_ = true;
    OnLoadScene();
}

void SceneController::FailLoad(const std::string& scene, bool fallback) {
    // A race that loaded but could not be set up has been logged by the caller, so this message is
    // for the scene load itself.
    if (!CurrentLoadedScene.Succeeded())
        Engine::Log::Error("Scene loading error, status: {0}", "Failed");
    const std::string& menu = B::GameSettings().MainMenuScene;
    EndLoad();
    // Stops after a failed fallback or a failed menu load, which would otherwise retry the menu
    // without end.
    if (fallback || scene == menu || menu.empty())
        return;
    Accept(menu, true);
}

}  // namespace Tarvik
