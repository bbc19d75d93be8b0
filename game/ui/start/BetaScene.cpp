/*
 * Runs two independent paths: a routine begun in Start switches the three objects around the
 * settings load, while Update polls for input. They share no state, so input already works before
 * the prompt appears.
 */
#include "game/ui/start/BetaScene.h"

#include "game/Balance/B.h"
#include "game/input/InputHelper.h"
#include "game/race/SceneController.h"
#include "game/settings/SettingsProfile.h"
#include "game/ui/windows/MessageBox.h"

namespace Tarvik {

namespace {

void Show(const Engine::Handle<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get())
        o->SetActive(shown);
}

}  // namespace

void BetaScene::Start() {
    Engine::Component::StartRoutine(StartRoutine());
}

Engine::Routine BetaScene::StartRoutine() {
    Show(LoadingObject, true);
    Show(PressTapObject, false);
    Show(PressAnyKeyObject, false);
    // Gives the indicator a frame to appear before the load begins.
    co_await Engine::Wait::NextFrame();
    Engine::Routine load = B::LoadSettings();
    co_await load;
    Show(LoadingObject, false);
    const bool phone = SettingsProfile::IsMobilePlatform();
    Show(PressTapObject, phone);
    Show(PressAnyKeyObject, !phone);
}

void BetaScene::Update() {
    // A box asks first (a damaged save, a cloud copy): the press is its answer, not the way on.
    if (!waitingForInput_ || MessageBox::CurrentMessageBox)
        return;
    if (!InputHelper::AnyKeyOnDown() && !InputHelper::AnyTap())
        return;
    // Cleared before the scene load is requested, so later frames return early and cannot request
    // it again.
    waitingForInput_ = false;
    SceneController::LoadMainMenuScene();
}

}  // namespace Tarvik
