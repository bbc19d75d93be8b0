#pragma once
// The one way the game changes scenes: by address, one load at a time, behind a loading screen that
// survives the change and fades out once the new scene is ready; for a race scene, once its driver has
// finished the set-up. It also keeps whether the main menu is the scene shown or being loaded.
//
// A load that cannot finish returns to the main menu: a scene that fails to load, and a race whose set-up
// fails, log their error and load the main menu instead, once (a main menu that fails itself stays failed).

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Operation.h"
#include "engine/scene/Routine.h"

#include <string>

namespace Tarvik {

class SceneController final : public Engine::Component {
    ENGINE_COMPONENT(SceneController)
public:
    float HideObjectsTime = 0.5f;                         // s of real time the fade-out lasts
    Engine::Handle<Engine::GameObject> AdditionalCamera;  // the screen's own camera, off once the scene draws

    template <class F>
    void Fields(F& f) {
        f("HideObjectsTime", HideObjectsTime);
        f("AdditionalCamera", AdditionalCamera);
    }

    // The loading screen of the load in progress; none while idle.
    static inline Engine::Handle<SceneController> Instance;
    // The address of the last accepted request; empty before the first.
    static inline std::string CurrentLevelAsset;
    // The scene loader's operation of the last load; let go when the next load is accepted.
    static inline Engine::Operation<bool> CurrentLoadedScene;
    // Raised at the end of every load.
    static inline Engine::Event<> OnLoadScene;
    // Raised as soon as the new scene has loaded, before a race is set up and before the screen fades: the
    // music changes here, while the screen is still up.
    static inline Engine::Event<> OnSceneLoaded;

    // False from an accepted request until its loading screen is gone.
    static bool IsLoaded() { return isLoaded_; }
    // The main menu is shown or being loaded (also from process start until the first request).
    static bool MainMenuActiveOrInLoad();

    // Requests a scene change; refused with "Loading in process!" while another load runs.
    static void LoadScene(const std::string& scene);
    static void LoadMainMenuScene();
    // Reloads the last requested scene (the main menu before any), reporting a restart when there was one.
    static void ReloadCurrentScene();
    static void Quit();

    // Back to the process-start state, for tests.
    static void ResetState();

private:
    static void Accept(const std::string& scene, bool fallback);
    Engine::Routine LoadRoutine(std::string scene, bool fallback);
    // Ends this load: the screen goes, the loader is idle and the end is announced.
    void EndLoad();
    // A load that failed: its error, then the main menu unless this was already the way back.
    void FailLoad(const std::string& scene, bool fallback);

    static inline bool isLoaded_ = false;
};

}  // namespace Tarvik
