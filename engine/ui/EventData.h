#pragma once
// What the event system hands to the handlers: a base record that a handler can mark as used, the move
// record of keyboard and pad navigation, and the pointer record of a mouse button or a finger. Pointer
// records live across frames (press, drag, hover), so the objects they name are handles.

#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class EventSystem;
class Graphic;
class Canvas;

enum class MoveDirection { Left, Up, Right, Down, None };

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* system = nullptr) : system_(system) {}
    virtual ~BaseEventData() = default;

    // A handler that has dealt with the event marks it, so that later stages leave it alone.
    bool Used() const { return used_; }
    void Use() { used_ = true; }
    // Cleared before each dispatch of a reused record.
    void Reset() { used_ = false; }

    EventSystem* System() const { return system_; }
    void SetSystem(EventSystem* system) { system_ = system; }
    // The object the event system has selected now.
    GameObject* SelectedObject() const;

private:
    EventSystem* system_;
    bool used_ = false;
};

// One step of navigation: the direction, and the input vector it came from.
class AxisEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;
    Vector2 MoveVector;
    MoveDirection MoveDir = MoveDirection::None;
};

// One hit of the UI hit test; the first of a list is the top-most.
struct RaycastResult {
    Handle<GameObject> Object;
    Handle<Graphic> HitGraphic;
    Handle<Canvas> HitCanvas;
    Vector2 ScreenPosition;
    int Index = 0;  // place in the list, top first
    GameObject* GetGameObject() const { return Object.Get(); }
    bool IsValid() const { return GetGameObject() != nullptr; }
};

enum class PointerButton { Left, Right, Middle };

class PointerEventData : public BaseEventData {
public:
    using BaseEventData::BaseEventData;

    // -1, -2, -3 are the mouse's left, right and middle buttons; touches use their finger id.
    int PointerId = -1;
    PointerButton Button = PointerButton::Left;
    Vector2 Position;       // screen pixels, y up
    Vector2 Delta;          // since the last frame
    Vector2 PressPosition;  // where the press began
    Vector2 ScrollDelta;    // wheel notches; y > 0 scrolls towards the top

    // The object under the pointer whose enter handler ran, and every object of its chain that got it.
    Handle<GameObject> PointerEnter;
    std::vector<Handle<GameObject>> Hovered;
    // The press: the object that took the down (or could take the click), the object first hit, and the
    // one that takes the drag.
    Handle<GameObject> PointerPress;
    Handle<GameObject> RawPointerPress;
    Handle<GameObject> PointerDrag;
    Handle<GameObject> LastPress;

    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;

    bool EligibleForClick = false;  // the press may still become a click (no drag took it)
    bool UseDragThreshold = true;   // a drag begins only after the pointer moved the event system's threshold
    bool IsDragging = false;
    int ClickCount = 0;
    float ClickTime = 0;  // unscaled time of the last click

    bool IsPointerMoving() const { return Delta.x != 0 || Delta.y != 0; }
    bool IsScrolling() const { return ScrollDelta.x != 0 || ScrollDelta.y != 0; }
};

}  // namespace Engine
