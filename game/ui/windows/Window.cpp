/*
 * Carries the shared life of a menu screen: opening activates the object, restores the selection,
 * sets up the bottom bar and then tells the listeners, while closing deactivates it and lets go of
 * the selection. Two handles steer the selection, the control remembered from last time and the
 * first control, which is either named by the scene or found by a search.
 * SaveCurrentSelectedObject has to run before the window is deactivated, since it accepts only a
 * control that is still active.
 */
#include "game/ui/windows/Window.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/WindowsController.h"

namespace Tarvik {

namespace {

// The walk starts at the transform itself, so a transform counts as its own ancestor.
bool IsAncestorOf(const Engine::Transform& ancestor, const Engine::Transform& t) {
    for (const Engine::Transform* p = &t; p; p = p->Parent()) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

}  // namespace

void Window::Awake() {
    // Noted now because FirstSelectedObject may later fill the same handle by searching;
    // SelectAuthoredFirstObject must act only on a control the scene named.
    firstObjectAuthored_ = static_cast<bool>(_FirstSelectedObject);
    ChildSelectableObjects.clear();
    for (Engine::Selectable* s : GetGameObject().GetComponentsInChildren<Engine::Selectable>(true))
        ChildSelectableObjects.emplace_back(s);
}

bool Window::IsBusy() const {
    const Engine::GameObject* indicator = InstanceSDK::SaveProgressGO.Get();
    // Without an indicator object the window counts as not busy.
    return indicator && indicator->ActiveInHierarchy();
}

Engine::Selectable* Window::FirstSelectedObject() {
    if (_FirstSelectedObject || !NeedCheckSelectableObject)
        return _FirstSelectedObject.Get();
    // Cleared before the search, so a window without a navigable control is searched once and
    // returns null from then on.
    NeedCheckSelectableObject = false;
    for (Engine::Selectable* s : GetGameObject().GetComponentsInChildren<Engine::Selectable>(true)) {
        if (s->Navigation().Mode != Engine::NavigationMode::None) {
            _FirstSelectedObject = s;
            break;
        }
    }
    return _FirstSelectedObject.Get();
}

std::function<void()> Window::OnBackAction() {
    return {};
}

void Window::Open(OpenCloseType) {
    // Has to come first: both selection steps below ignore controls that are inactive in the
    // hierarchy.
    GetGameObject().SetActive(true);
    SelectLastSelectedObject();
    SelectAuthoredFirstObject();
    InitGeneralButtons();
    OnOpenWindow.SafeInvoke();
}

void Window::InitGeneralButtons() {
    // Passing false lets the top window's OnBackAction take over before the history goes back.
    GeneralButtons::Init({}, {}, "back", [] { WindowsController::Back(false); }, {}, {});
}

void Window::Close(OpenCloseType, bool) {
    GetGameObject().SetActive(false);
    OnCloseWindow.SafeInvoke();
    Engine::Selectable* last = lastSelectedObject_.Get();
    Engine::EventSystem* events = Engine::EventSystem::Current();
    // The selection is dropped only if it is still on the remembered control; a selection
    // elsewhere is left alone.
    if (last && events && events->CurrentSelectedGameObject() == &last->GetGameObject())
        events->SetSelectedGameObject(nullptr);
}

bool Window::IsActive() const {
    return GetGameObject().ActiveInHierarchy();
}

void Window::SelectLastSelectedObject() {
    Engine::Selectable* last = lastSelectedObject_.Get();
    if (last && last->GetGameObject().ActiveInHierarchy())
        last->Select();
}

void Window::SelectAuthoredFirstObject() {
    Engine::Selectable* first = firstObjectAuthored_ ? _FirstSelectedObject.Get() : nullptr;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!first || !events || !first->GetGameObject().ActiveInHierarchy())
        return;
    const Engine::GameObject* selected = events->CurrentSelectedGameObject();
    // A shown control of this window keeps the selection, including the one
    // SelectLastSelectedObject has just restored.
    if (selected && selected->ActiveInHierarchy() && IsAncestorOf(GetTransform(), selected->GetTransform()))
        return;
    first->Select();
}

void Window::SaveCurrentSelectedObject() {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    // With no usable selection, the control remembered earlier is kept; the same holds for a
    // selection outside this window.
    if (!selected || !selected->ActiveInHierarchy())
        return;
    if (!IsAncestorOf(GetTransform(), selected->GetTransform()))
        return;
    // Any selectable below the window counts, also rows built after the window was created.
    lastSelectedObject_ = selected->GetComponent<Engine::Selectable>();
}

}  // namespace Tarvik
