/*
 * Menu requests are passed straight on to the scene manager and the platform window; no state is
 * kept here.
 */
#include "game/ui/windows/SceneActions.h"

#include "engine/platform/Log.h"
#include "engine/platform/Window.h"
#include "engine/scene/Scene.h"

#include <string>

namespace Tarvik::SceneActions {

namespace {

constexpr const char* MainMenuScene = "Scenes/MainMenu.scene";

}  // namespace

void LoadMainMenuScene() {
    Engine::SceneManager::LoadScene(MainMenuScene);
}

void ReloadCurrentScene() {
    // Held in a string of its own, so the address can be tested first and then passed to the load.
    const std::string address = Engine::SceneManager::ActiveScene().Address();
    if (address.empty()) {
        Engine::Log::Error("The scene has no address to reload");
        return;
    }
    Engine::SceneManager::LoadScene(address);
}

void Quit() {
    Engine::Window::RequestQuit();
}

}  // namespace Tarvik::SceneActions
