#pragma once
// The toolkit's own input: navigation (arrow keys, d-pad, left stick), submit (Enter, keypad Enter, Space,
// pad south), cancel (Escape, pad east), the mouse and touch, read straight from the engine's devices, so
// menus work whatever the game's action maps are switched to. It sits beside the event system, which runs
// it once a frame.
//
// A held direction moves once, again after MoveRepeatDelay, then every MoveRepeatRate seconds (real time);
// a key pressed and let go within one frame moves once.
// A press that was already down when the selection changed from outside the module (a window or a box
// appeared) never acts on the new selection: held directions wait for their release, and a submit or
// cancel that went down in the update in which the selection changed is dropped. Pointer enter and exit
// follow pointer movement only, so a resting mouse over a scrolling list does not take the selection.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

#include <cstdint>
#include <map>

namespace Engine {

class EventSystem;

class UiInputModule : public Component {
    ENGINE_COMPONENT(UiInputModule)
public:
    float MoveRepeatDelay = 0.4f;
    float MoveRepeatRate = 0.1f;
    // A press on a spot without a selectable control clears the selection.
    bool DeselectOnBackgroundClick = true;
    // Presses closer in time than this count as one multiple click.
    float MultipleClickTime = 0.3f;

    template <class F>
    void Fields(F& f) {
        f("MoveRepeatDelay", MoveRepeatDelay);
        f("MoveRepeatRate", MoveRepeatRate);
        f("DeselectOnBackgroundClick", DeselectOnBackgroundClick);
        f("MultipleClickTime", MultipleClickTime);
    }

    // One frame of input: pointers first, then navigation, submit and cancel.
    void Process(EventSystem& system);

    // The navigation input of this frame (each axis -1..1), whether some direction is held and whether the
    // last one was let go in this frame; windows use them for their own scrolling and sounds.
    Vector2 NavigateVector() const { return navigate_; }
    bool NavigateIsPressed() const { return navigateHeld_; }
    bool NavigateWasReleasedThisFrame() const { return navigateReleased_; }

    // The record of a pointer (-1 the mouse's left button, a finger id); none when unknown.
    const PointerEventData* PointerData(int pointerId) const;
    bool IsPointerOverUI(int pointerId) const;
    bool IsAnyPointerOverUI() const;
    bool IsPointerDown() const;

    void OnDisable() override;

private:
    void ProcessMouse(EventSystem& system);
    void ProcessTouches(EventSystem& system);
    void ProcessPress(EventSystem& system, PointerEventData& data, bool pressed, bool released);
    void ProcessDrag(EventSystem& system, PointerEventData& data, bool held);
    void HandleEnterExit(PointerEventData& data, GameObject* target);
    void ProcessNavigation(EventSystem& system);
    void ClearPointer(PointerEventData& data);

    PointerEventData mouse_[3];
    bool hasMousePosition_ = false;
    Vector2 lastMousePosition_;
    std::map<int, PointerEventData> touches_;

    Vector2 navigate_;
    bool navigateHeld_ = false;
    bool navigateReleased_ = false;
    MoveDirection heldDirection_ = MoveDirection::None;
    bool heldBlocked_ = false;  // held since before an outside selection change: waits for the release
    double heldTime_ = 0;       // real seconds the direction has been held
    int movesSent_ = 0;         // moves of this hold so far
    bool freshPress_ = false;   // an arrow or d-pad direction went down in this frame
    Handle<GameObject> seenSelection_;
    bool hasSeenSelection_ = false;
};

}  // namespace Engine
