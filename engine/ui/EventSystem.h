#pragma once
// The scene's event system: it keeps the selected control, runs the hit test of every canvas and, once a
// frame, lets the input module on its object turn keys, pad, mouse and touch into UI events. With several
// systems alive the one enabled last is current.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

#include <cstdint>
#include <vector>

namespace Engine {

class UiInputModule;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    // Selected when the system starts and nothing is selected yet.
    Handle<GameObject> FirstSelectedGameObject;
    // Whether the module sends move, submit and cancel events.
    bool SendNavigationEvents = true;
    // Pixels a pressed pointer must move before a drag begins.
    int PixelDragThreshold = 10;

    template <class F>
    void Fields(F& f) {
        f("FirstSelectedGameObject", FirstSelectedGameObject);
        f("SendNavigationEvents", SendNavigationEvents);
        f("PixelDragThreshold", PixelDragThreshold);
    }

    static EventSystem* Current();

    GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
    // Deselects the old selection and selects the new one, synchronously; selecting the selected object
    // again runs neither. A change asked for from inside a select or deselect handler is refused.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData& eventData);
    bool AlreadySelecting() const { return selecting_; }
    // The input update in which the selection last changed, and whether the module's navigation made it.
    std::int64_t SelectionChangeUpdate() const { return selectionUpdate_; }

    // Whether the mouse or a finger is over a UI graphic that takes hits.
    bool IsPointerOverUI() const;
    bool IsPointerOverUI(int pointerId) const;
    // Whether a mouse button or a finger is down now.
    bool IsPointerDown() const;

    // Every graphic of the canvases drawn on `display` that takes a hit at the screen point (in that
    // display's pixels), top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen, int display = 0) const;

    // The input module on this object; none without one.
    UiInputModule* InputModule() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Handle<GameObject> selected_;
    bool selecting_ = false;
    std::int64_t selectionUpdate_ = -1;
};

}  // namespace Engine
