/*
 * Carries out a click on a garage button: it looks up the target window by name, hands it what to
 * edit, and then opens it through WindowsController. The second component listens to the same
 * controller's start-of-open event and turns the showroom camera to the view listed for that
 * window. Both subscribe in Awake through handles, so a callback whose component is gone does
 * nothing.
 */
#include "game/garage/GarageLinks.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/garage/DecalWindows.h"
#include "game/garage/Paint_UI.h"
#include "game/garage/SelectCarWindow.h"
#include "game/garage/UpgradeWindows.h"
#include "game/ui/CameraController_MainMenu.h"
#include "game/ui/windows/WindowsController.h"

namespace Tarvik {

void OpenWindowButton::Awake() {
    Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
    if (!button)
        return;
    const Engine::Handle<OpenWindowButton> self = this;
    button->OnClick.Add(*this, [self] {
        if (OpenWindowButton* link = self.Get())
            link->Open();
    });
}

Window* OpenWindowButton::Target() const {
    if (WindowName.empty())
        return nullptr;
    // The search climbs one ancestor at a time, so the nearest match wins. A button at
    // Garage/Main/Row/Button naming "Paint" tries the children of Row, then those of Main, then
    // those of Garage.
    for (const Engine::Transform* at = GetTransform().Parent(); at; at = at->Parent()) {
        if (Engine::Transform* found = at->Find(WindowName))
            return found->GetGameObject().GetComponent<Window>();
    }
    return nullptr;
}

// Everything the window reads while opening must be set before the last call. The filter and part
// settings take effect only if the target object holds the matching component, while the paint
// layer is static and is set whatever the target is.
void OpenWindowButton::Open() {
    Window* window = Target();
    if (!window) {
        Engine::Log::Info("No window named {0} to open", WindowName);
        return;
    }
    Engine::GameObject& object = window->GetGameObject();
    if (ClearCarFilter) {
        if (SelectCarWindow* cars = object.GetComponent<SelectCarWindow>())
            cars->ClearFilter();
    }
    if (Part != TechTag{}) {
        if (UpgradePartWindow* levels = object.GetComponent<UpgradePartWindow>())
            levels->SelectTechInfo(B::VisualSettings().GetTechPartInfo(Part));
    }
    if (SetsLayer)
        Paint_UI::SetLayerIndex(LayerIndex);
    WindowsController::OpenWindow(window);
}

void CameraViewsWithWindows::Awake() {
    WindowsController* controller = WindowsController::Instance();
    if (!controller)
        return;
    const Engine::Handle<CameraViewsWithWindows> self = this;
    controller->OnStartOpenWindow.Add(*this, [self](Window* window) {
        if (CameraViewsWithWindows* views = self.Get())
            views->OnStartOpenWindow(window);
    });
}

void CameraViewsWithWindows::OnStartOpenWindow(Window* window) {
    CameraController_MainMenu* camera = CameraController_MainMenu::Instance();
    // A null window must stop here, or it would equal the first view whose handle is empty.
    if (!camera || !window)
        return;
    for (const View& view : Views) {
        if (view.Window.Get() == window) {
            camera->ChangeCamera(view.Part);
            return;
        }
    }
}

}  // namespace Tarvik
