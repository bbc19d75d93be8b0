/*
 * Shows or hides one object according to which window is opening. Awake records the graphics below
 * the object with their alpha and subscribes to the controller's event; Start then hides the
 * object at once if none of its windows is showing. From there each event compares the window with
 * ShowInWindows and the object's active state, and starts a scale tween together with one alpha
 * tween per graphic.
 */
#include "game/ui/windows/ShowHideObjectsWithWindows.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowTweens.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>

namespace Tarvik {

namespace {

constexpr Engine::Vector3 One{1, 1, 1};

}  // namespace

void ShowHideObjectsWithWindows::Awake() {
    for (Engine::Graphic* g : GetGameObject().GetComponentsInChildren<Engine::Graphic>(true)) {
        UIElements.emplace_back(g);
        // Read before any fade has touched the graphic, as this value is the full alpha of every
        // later fade: a graphic at 0.6 fades from 0 to 0.6 and back from 0.6 to 0.
        DefaultAlphaForGraphics[g->Id()] = g->Color().a;
    }
    if (WindowsController* controller = WindowsController::Instance()) {
        const Engine::Handle<ShowHideObjectsWithWindows> self = this;
        token_ = controller->OnStartOpenWindow.Add(*this, [self](Window* window) {
            if (ShowHideObjectsWithWindows* object = self.Get())
                object->OnStartOpenWindow(window);
        });
    }
}

void ShowHideObjectsWithWindows::OnDestroy() {
    if (WindowsController::IsValid())
        WindowsController::Instance()->OnStartOpenWindow.Remove(token_);
}

void ShowHideObjectsWithWindows::Start() {
    const bool anyShown = std::any_of(
        ShowInWindows.begin(), ShowInWindows.end(),
        [](const Engine::Handle<Window>& w) { return w && w->GetGameObject().ActiveInHierarchy(); });
    if (!anyShown)
        Hide(true);
}

bool ShowHideObjectsWithWindows::Listed(const Window* window) const {
    return window && std::any_of(ShowInWindows.begin(), ShowInWindows.end(),
                                 [window](const Engine::Handle<Window>& w) { return w.Get() == window; });
}

// The subscription lasts until OnDestroy, so the object hears the event while it is inactive too.
// Going from one listed window to another starts no tween, because the object is already active.
void ShowHideObjectsWithWindows::OnStartOpenWindow(Window* window) {
    const bool active = GetGameObject().ActiveInHierarchy();
    if (Listed(window) && !active)
        Show(false);
    else if (!Listed(window) && active)
        Hide(false);
}

void ShowHideObjectsWithWindows::Show(bool) {
    // Activation comes first: the loop below skips graphics that are inactive in the hierarchy,
    // which would be all of them under a hidden object.
    GetGameObject().SetActive(true);
    Engine::Transform& t = GetTransform();
    t.SetLocalScale(MinimizeScale);
    WindowTweens::Scale(t, One, OpenFadeTime);
    for (const auto& element : UIElements) {
        Engine::Graphic* g = element.Get();
        if (!g || !g->GetGameObject().ActiveInHierarchy())
            continue;
        WindowTweens::SetAlpha(*g, 0);
        WindowTweens::Alpha(*g, DefaultAlphaForGraphics[g->Id()], OpenFadeTime);
    }
}

void ShowHideObjectsWithWindows::Hide(bool forceHide) {
    if (forceHide) {
        GetGameObject().SetActive(false);
        return;
    }
    Engine::Transform& t = GetTransform();
    t.SetLocalScale(One);
    const Engine::Handle<ShowHideObjectsWithWindows> self = this;
    // The object must stay active while it shrinks, so it is switched off only when the scale
    // tween completes. The handle covers an object destroyed in the meantime.
    WindowTweens::Scale(t, MinimizeScale, CloseFadeTime, [self] {
        if (ShowHideObjectsWithWindows* object = self.Get())
            object->GetGameObject().SetActive(false);
    });
    for (const auto& element : UIElements) {
        Engine::Graphic* g = element.Get();
        if (!g || !g->GetGameObject().ActiveInHierarchy())
            continue;
        // Starts the fade from the full alpha even when an opening fade was still under way.
        WindowTweens::SetAlpha(*g, DefaultAlphaForGraphics[g->Id()]);
        WindowTweens::Alpha(*g, 0, CloseFadeTime);
    }
}

}  // namespace Tarvik
