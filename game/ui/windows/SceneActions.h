#pragma once
// The scene changes the windows ask for.

namespace Tarvik::SceneActions {

void LoadMainMenuScene();
void ReloadCurrentScene();
void Quit();

}  // namespace Tarvik::SceneActions
