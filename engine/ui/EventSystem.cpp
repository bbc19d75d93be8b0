/*
 * Keeps the enabled event systems in one shared list and lets the current one drive its input
 * module from Update. Pointer queries are answered by that module, found on the system's own
 * object, and are false without one. Both ways of setting the selection end in one function, which
 * sends the deselect, stores the new object and then sends the select. Hit tests walk the
 * canvases' draw order backwards.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiInputModule.h"
#include "engine/ui/UiPass.h"

#include <algorithm>

namespace Engine {

namespace {

// Enabled systems in the order they were enabled; the last is current.
std::vector<Handle<EventSystem>>& Systems() {
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

}  // namespace

GameObject* BaseEventData::SelectedObject() const {
    return system_ ? system_->CurrentSelectedGameObject() : nullptr;
}

EventSystem* EventSystem::Current() {
    auto& systems = Systems();
    // Entries whose system no longer exists are dropped first, so back() names a live one.
    std::erase_if(systems, [](const Handle<EventSystem>& s) { return !s; });
    return systems.empty() ? nullptr : systems.back().Get();
}

void EventSystem::OnEnable() {
    auto& systems = Systems();
    // Taking out its own entry first prevents duplicates and moves a system that is enabled again
    // to the end, which makes it current.
    std::erase_if(systems, [this](const Handle<EventSystem>& s) { return !s || s.Get() == this; });
    systems.emplace_back(this);
}

void EventSystem::OnDisable() {
    std::erase_if(Systems(), [this](const Handle<EventSystem>& s) { return !s || s.Get() == this; });
}

void EventSystem::Start() {
    // A selection made before Start wins over the configured first object.
    if (!selected_ && FirstSelectedGameObject)
        SetSelectedGameObject(FirstSelectedGameObject.Get());
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    BaseEventData data(this);
    SetSelectedGameObject(selected, data);
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    if (selecting_) {
        Log::Error("Attempting to select {0} while already selecting an object.",
                   selected ? selected->Name() : std::string("nothing"));
        return;
    }
    // With nothing selected, asking for null also ends here, so selectionUpdate_ keeps its value.
    if (selected_.Get() == selected)
        return;
    selecting_ = true;
    GameObject* old = selected_.Get();
    // During OnDeselect the current selection is still the old object; during OnSelect it is
    // already the new one. Both dispatches share one record, so the used mark is cleared before
    // each. Execute accepts null, which covers selecting from or to nothing.
    eventData.Reset();
    ExecuteEvents::Execute(old, eventData, &IDeselectHandler::OnDeselect);
    selected_ = Handle<GameObject>(selected);
    selectionUpdate_ = InputSystem::UpdateCount();
    eventData.Reset();
    ExecuteEvents::Execute(selected, eventData, &ISelectHandler::OnSelect);
    selecting_ = false;
}

UiInputModule* EventSystem::InputModule() const {
    return GetGameObject().GetComponent<UiInputModule>();
}

bool EventSystem::IsPointerOverUI() const {
    const UiInputModule* module = InputModule();
    return module && module->IsAnyPointerOverUI();
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const UiInputModule* module = InputModule();
    return module && module->IsPointerOverUI(pointerId);
}

bool EventSystem::IsPointerDown() const {
    const UiInputModule* module = InputModule();
    return module && module->IsPointerDown();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen, int display) const {
    // Raycast tests against rectangles, so pending layout has to be settled before the walk.
    UiPass::EnsureLaidOut();
    std::vector<RaycastResult> hits;
    const std::vector<Graphic*> graphics = Canvas::AllGraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        Canvas* canvas = Canvas::Of(g->GetGameObject());
        // A graphic without a canvas counts as being on display 0. The display is compared first,
        // so Raycast runs just for graphics on the requested one.
        if ((canvas ? canvas->TargetDisplay() : 0) != display || !g->Raycast(screen))
            continue;
        RaycastResult hit;
        hit.Object = Handle<GameObject>(&g->GetGameObject());
        hit.HitGraphic = Handle<Graphic>(g);
        hit.HitCanvas = Handle<Canvas>(canvas);
        hit.ScreenPosition = screen;
        hit.Index = static_cast<int>(hits.size());
        hits.push_back(hit);
    }
    return hits;
}

void EventSystem::Update() {
    // Several enabled systems may get Update in a frame; letting just the current one through
    // keeps input from being processed twice.
    if (Current() != this)
        return;
    UiInputModule* module = InputModule();
    if (module && module->IsActiveAndEnabled())
        module->Process(*this);
}

}  // namespace Engine
