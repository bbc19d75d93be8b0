/*
 * Turns the state of the input devices into interface events once per frame. Process handles the
 * mouse and touches first, then merges keyboard and gamepad into one navigation vector, and
 * finally sends moves, submit and cancel to the selected object. Each mouse button and each finger
 * has its own pointer record, which carries press, drag, click and hover state from frame to
 * frame; ProcessPress, ProcessDrag and HandleEnterExit work on that record. The selection is
 * remembered at the end of Process, so a difference at the start of the next one means that
 * something else changed it.
 */
#include "engine/ui/UiInputModule.h"

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace Engine {

namespace {

// Repeat times are compared with this slack, so that a stepped clock of 0.02 s frames meets 0.4 s exactly.
constexpr double TimeSlack = 1e-4;

// Held, or pressed and let go again within this frame: a quick tap on a slow frame still counts once.
bool KeyPressed(const Keyboard& k, Key key) {
    const InputControl* c = k.KeyControl(key);
    return c && (c->IsPressed() || c->WasPressedThisFrame());
}

bool KeyWentDown(const Keyboard& k, Key key) {
    const InputControl* c = k.KeyControl(key);
    return c && c->WasPressedThisFrame();
}

bool ControlPressed(const InputDevice& d, std::string_view path) {
    const InputControl* c = d.Control(path);
    return c && (c->IsPressed() || c->WasPressedThisFrame());
}

bool ControlWentDown(const InputDevice& d, std::string_view path) {
    const InputControl* c = d.Control(path);
    return c && c->WasPressedThisFrame();
}

MoveDirection DirectionOf(Vector2 v) {
    // A stick counts from halfway, like a button from its press point.
    constexpr float threshold = InputSystem::ButtonPressPoint;
    if (std::fabs(v.x) < threshold && std::fabs(v.y) < threshold)
        return MoveDirection::None;
    // The larger axis wins and a tie goes to the vertical one: (0.9, 0.6) is Right, while (0.8,
    // 0.8) is Up.
    if (std::fabs(v.x) > std::fabs(v.y))
        return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b)
        return nullptr;
    // Climbs from a towards the top and stops at the first ancestor that also holds b, which is
    // the nearest one they share. Objects in separate hierarchies have none.
    for (Transform* t = &a->GetTransform(); t; t = t->Parent()) {
        if (b->GetTransform().IsChildOf(*t))
            return &t->GetGameObject();
    }
    return nullptr;
}

}  // namespace

void UiInputModule::Process(EventSystem& system) {
    // A selection made from outside since the last frame takes over no press that is already down.
    GameObject* selected = system.CurrentSelectedGameObject();
    // Before the first Process there is nothing to compare with, so any existing selection counts
    // as an outside change.
    const bool outsideChange = hasSeenSelection_ ? seenSelection_.Get() != selected : selected != nullptr;
    const bool changedThisUpdate =
        outsideChange && system.SelectionChangeUpdate() == InputSystem::UpdateCount();
    // Must run before navigation is read: heldDirection_ still describes the last frame here,
    // which tells whether the press is older than the new selection. If nothing is held,
    // ProcessNavigation lifts the block again in this same frame.
    if (outsideChange && (heldDirection_ != MoveDirection::None || changedThisUpdate))
        heldBlocked_ = true;
    // The mouse records are members built without an event system, so they get it here; touch
    // records receive it when they are created.
    for (auto& data : mouse_)
        data.SetSystem(&system);

    ProcessMouse(system);
    ProcessTouches(system);

    // Navigation input is read even while events are not sent, so that windows can follow it.
    Vector2 v;
    bool submit = false;
    bool cancel = false;
    freshPress_ = false;
    for (InputDevice* device : InputSystem::Devices()) {
        if (auto* k = dynamic_cast<Keyboard*>(device)) {
            for (Key key : {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow})
                freshPress_ = freshPress_ || KeyWentDown(*k, key);
            // Opposite keys cancel out: right and left together add 0.
            v.x += (KeyPressed(*k, Key::RightArrow) ? 1.0f : 0.0f) -
                   (KeyPressed(*k, Key::LeftArrow) ? 1.0f : 0.0f);
            v.y +=
                (KeyPressed(*k, Key::UpArrow) ? 1.0f : 0.0f) - (KeyPressed(*k, Key::DownArrow) ? 1.0f : 0.0f);
            // Submit and cancel react only to the moment of pressing, so holding the key does not
            // repeat them.
            submit = submit || KeyWentDown(*k, Key::Enter) || KeyWentDown(*k, Key::NumpadEnter) ||
                     KeyWentDown(*k, Key::Space);
            cancel = cancel || KeyWentDown(*k, Key::Escape);
        } else if (auto* pad = dynamic_cast<Gamepad*>(device)) {
            for (std::string_view path : {"dpad/right", "dpad/left", "dpad/up", "dpad/down"})
                freshPress_ = freshPress_ || ControlWentDown(*pad, path);
            v.x += (ControlPressed(*pad, "dpad/right") ? 1.0f : 0.0f) -
                   (ControlPressed(*pad, "dpad/left") ? 1.0f : 0.0f);
            v.y += (ControlPressed(*pad, "dpad/up") ? 1.0f : 0.0f) -
                   (ControlPressed(*pad, "dpad/down") ? 1.0f : 0.0f);
            const Vector2 stick = pad->LeftStick().ReadVector2();
            v.x += stick.x;
            v.y += stick.y;
            submit = submit || pad->ButtonSouth().WasPressedThisFrame();
            cancel = cancel || pad->ButtonEast().WasPressedThisFrame();
        }
    }
    // All devices add into one vector, so the sum can leave the range: right arrow 1, d-pad right
    // 1 and stick 0.6 make 2.6, which is cut to 1.
    v.x = std::fmax(-1.0f, std::fmin(1.0f, v.x));
    v.y = std::fmax(-1.0f, std::fmin(1.0f, v.y));
    navigate_ = v;
    const bool wasHeld = navigateHeld_;
    navigateHeld_ = DirectionOf(v) != MoveDirection::None;
    navigateReleased_ = wasHeld && !navigateHeld_;

    if (system.SendNavigationEvents) {
        ProcessNavigation(system);
        // Read after ProcessNavigation, because a move may have changed the selection; a submit in
        // the same frame then goes to the new object.
        GameObject* target = system.CurrentSelectedGameObject();
        if (target && !changedThisUpdate) {
            BaseEventData data(&system);
            if (submit)
                ExecuteEvents::Execute(target, data, &ISubmitHandler::OnSubmit);
            // The submit may have moved the selection (a box opened); cancel goes to what is selected now.
            data.Reset();
            if (cancel)
                ExecuteEvents::Execute(system.CurrentSelectedGameObject(), data, &ICancelHandler::OnCancel);
        }
    } else {
        // The direction is still followed, so one that stays held is not taken for a new hold when
        // events are sent again, and an outside selection change can still block it.
        heldDirection_ = DirectionOf(v);
    }

    // Taken after all events of this frame, so selections made by their handlers do not count as
    // outside changes.
    seenSelection_ = Handle<GameObject>(system.CurrentSelectedGameObject());
    hasSeenSelection_ = true;
}

void UiInputModule::ProcessNavigation(EventSystem& system) {
    const MoveDirection dir = DirectionOf(navigate_);
    // Only a return to neutral lifts the block; swinging from one direction straight to another
    // keeps it.
    if (dir == MoveDirection::None) {
        heldDirection_ = MoveDirection::None;
        heldBlocked_ = false;
        return;
    }
    // A new press starts a new hold, also when the last one was let go within the frame before.
    if (dir != heldDirection_ || freshPress_) {
        heldDirection_ = dir;
        heldTime_ = 0;
        movesSent_ = 0;
    } else {
        heldTime_ += Time::UnscaledDeltaTime();
    }
    if (heldBlocked_)
        return;
    // The time at which the next move falls due, counted from the start of the hold. With a delay
    // of 0.4 and a rate of 0.1, moves fall due at 0, 0.4, 0.5 and 0.6 seconds. One call sends at
    // most one move, so after a long frame the overdue ones follow one per frame.
    const double due = movesSent_ == 0 ? 0.0 : MoveRepeatDelay + (movesSent_ - 1) * double(MoveRepeatRate);
    if (heldTime_ + TimeSlack < due)
        return;
    // Counted before the target is checked, so the rhythm of the hold does not depend on something
    // being selected.
    ++movesSent_;
    GameObject* target = system.CurrentSelectedGameObject();
    if (!target)
        return;
    AxisEventData data(&system);
    data.MoveVector = navigate_;
    data.MoveDir = dir;
    ExecuteEvents::Execute(target, data, &IMoveHandler::OnMove);
}

void UiInputModule::ProcessMouse(EventSystem& system) {
    Mouse* mouse = Mouse::Current();
    if (!mouse) {
        // Forgetting the position makes the first sample of a mouse that appears later count as no
        // movement, with a zero delta, instead of a jump from the old place.
        hasMousePosition_ = false;
        return;
    }
    const Vector2 position = mouse->Position().ReadVector2();
    const bool moved = hasMousePosition_ && !(position == lastMousePosition_);
    const Vector2 delta = hasMousePosition_ ? position - lastMousePosition_ : Vector2();
    lastMousePosition_ = position;
    hasMousePosition_ = true;

    // One raycast serves all three buttons; an empty result leaves an invalid hit, which stands
    // for empty space.
    const auto hits = system.RaycastAll(position, mouse->DisplayIndex());
    const RaycastResult top = hits.empty() ? RaycastResult{} : hits.front();
    // The order here fixes the record index and with it the pointer id: left is 0 and -1, right is
    // 1 and -2, middle is 2 and -3. PointerData relies on the same mapping.
    InputControl* buttons[3] = {&mouse->LeftButton(), &mouse->RightButton(), &mouse->MiddleButton()};
    for (int i = 0; i < 3; ++i) {
        PointerEventData& data = mouse_[i];
        data.PointerId = -1 - i;
        data.Button = static_cast<PointerButton>(i);
        data.Position = position;
        data.Delta = delta;
        data.ScrollDelta = {};
        data.PointerCurrentRaycast = top;
    }
    PointerEventData& left = mouse_[0];
    // Hover is updated before the presses, so an object gets its enter before a pointer down that
    // arrives in the same frame.
    if (moved)
        HandleEnterExit(left, top.GetGameObject());
    for (int i = 0; i < 3; ++i) {
        ProcessPress(system, mouse_[i], buttons[i]->WasPressedThisFrame(),
                     buttons[i]->WasReleasedThisFrame());
        if (moved)
            ProcessDrag(system, mouse_[i], buttons[i]->IsPressed());
    }
    // Device units become notches, so handlers receive 1 for one step of the wheel.
    const Vector2 scroll = mouse->Scroll().ReadVector2() / Mouse::ScrollUnitsPerNotch;
    if (scroll.x != 0 || scroll.y != 0) {
        left.ScrollDelta = scroll;
        left.Reset();
        // The scroll goes to the object under the pointer, whatever is selected. The delta is
        // cleared afterwards, so the record does not carry it into later events.
        ExecuteEvents::ExecuteHierarchy(top.GetGameObject(), left, &IScrollHandler::OnScroll);
        left.ScrollDelta = {};
    }
}

void UiInputModule::ProcessTouches(EventSystem& system) {
    Touchscreen* screen = Touchscreen::Current();
    if (!screen) {
        // Without a touchscreen no release will come, so every open press and drag is ended here
        // before the records go.
        for (auto& [id, data] : touches_)
            ClearPointer(data);
        touches_.clear();
        return;
    }
    for (int i = 0; i < Touchscreen::MaxTouches; ++i) {
        const TouchView touch = screen->Touch(i);
        const InputControl* press = touch.Press();
        if (!press)
            continue;
        const int id = touch.TouchId();
        const bool pressed = press->WasPressedThisFrame();
        // A touch that is no longer in progress counts as released even if no release was seen in
        // this frame, so its record cannot linger.
        const bool released = press->WasReleasedThisFrame() || !touch.IsInProgress();
        auto it = touches_.find(id);
        if (it == touches_.end()) {
            // A record begins only with a press. A finger that was already down when the module
            // started to look is ignored until it touches again.
            if (!pressed)
                continue;
            it = touches_.emplace(id, PointerEventData(&system)).first;
        }
        PointerEventData& data = it->second;
        const Vector2 position = touch.Position();
        // data.Position still holds the last frame's position here, so the movement and the delta
        // must be worked out before it is overwritten below.
        const bool moved = !pressed && !(position == data.Position);
        data.PointerId = id;
        data.Button = PointerButton::Left;
        data.Delta = pressed ? Vector2() : position - data.Position;
        data.Position = position;
        const auto hits = system.RaycastAll(position, screen->DisplayIndex());
        data.PointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        // A finger hovers only while it touches.
        if (pressed || moved)
            HandleEnterExit(data, data.PointerCurrentRaycast.GetGameObject());
        // Press and release are handled in two calls with the drag between them, so a tap that
        // begins and ends within one frame still gets its down, up and click in order.
        ProcessPress(system, data, pressed, false);
        if (moved)
            ProcessDrag(system, data, true);
        if (released) {
            ProcessPress(system, data, false, true);
            // A lifted finger hovers over nothing, so everything it entered gets its exit before
            // the record is erased.
            HandleEnterExit(data, nullptr);
            touches_.erase(it);
        }
    }
}

void UiInputModule::ProcessPress(EventSystem& system, PointerEventData& data, bool pressed, bool released) {
    GameObject* current = data.PointerCurrentRaycast.GetGameObject();
    if (pressed) {
        data.Reset();
        data.EligibleForClick = true;
        data.Delta = {};
        data.IsDragging = false;
        data.UseDragThreshold = true;
        data.PressPosition = data.Position;
        data.PointerPressRaycast = data.PointerCurrentRaycast;

        // Only the left button, which touches use as well, changes the selection. This happens
        // before pointer down, so a handler that selects itself there has the last word.
        if (data.Button == PointerButton::Left) {
            // A press elsewhere than on the selection leaves it (a press on empty space too, if asked).
            GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
            GameObject* selected = system.CurrentSelectedGameObject();
            if (selectHandler != selected && (selectHandler || DeselectOnBackgroundClick))
                system.SetSelectedGameObject(nullptr, data);
        }

        GameObject* newPress =
            ExecuteEvents::ExecuteHierarchy(current, data, &IPointerDownHandler::OnPointerDown);
        // If nothing handles pointer down, the nearest click handler becomes the pressed object,
        // so controls that only listen for clicks still work.
        if (!newPress)
            newPress = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        const float now = Time::UnscaledTime();
        // Time is measured from press to press on the same object. With a limit of 0.3, presses at
        // 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, since the last gap is 0.4.
        if (newPress && newPress == data.LastPress.Get() && now - data.ClickTime < MultipleClickTime)
            ++data.ClickCount;
        else
            data.ClickCount = 1;
        data.ClickTime = now;
        data.PointerPress = Handle<GameObject>(newPress);
        data.RawPointerPress = Handle<GameObject>(current);
        // The drag target is looked up separately from the press target and may be another object,
        // such as a list around a button.
        data.PointerDrag = Handle<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(current));
        if (GameObject* drag = data.PointerDrag.Get())
            ExecuteEvents::Execute(drag, data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        data.Reset();
        GameObject* press = data.PointerPress.Get();
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // A click needs the release to be over the same click handler that was pressed; letting go
        // elsewhere gives only the pointer up.
        if (press && press == clickHandler && data.EligibleForClick)
            ExecuteEvents::Execute(press, data, &IPointerClickHandler::OnPointerClick);
        if (GameObject* drag = data.PointerDrag.Get(); drag && data.IsDragging)
            ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
        data.EligibleForClick = false;
        // Must be copied before the reset below, as the next press compares against it to count
        // multiple clicks. If a drag took the press over, this is empty and the count starts again
        // at 1.
        data.LastPress = data.PointerPress;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
        data.PointerDrag.Reset();
        data.IsDragging = false;
        // What is under the pointer now gets its enter, even though the pointer did not move.
        if (data.PointerId < 0 && current != data.PointerEnter.Get())
            HandleEnterExit(data, current);
    }
}

void UiInputModule::ProcessDrag(EventSystem& system, PointerEventData& data, bool held) {
    GameObject* drag = data.PointerDrag.Get();
    if (!held || !drag)
        return;
    if (!data.IsDragging) {
        const Vector2 moved = data.Position - data.PressPosition;
        const float threshold = static_cast<float>(system.PixelDragThreshold);
        // Squares are compared, which avoids the root. With a threshold of 10, a move of (6, 7)
        // gives 85 and waits, while (6, 8) gives exactly 100 and starts the drag. Without
        // UseDragThreshold the first movement starts it.
        if (data.UseDragThreshold && moved.x * moved.x + moved.y * moved.y < threshold * threshold)
            return;
        data.Reset();
        ExecuteEvents::Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        // Set once the begin event has been sent; from here on the release or ClearPointer owes
        // the object an end of drag.
        data.IsDragging = true;
    }
    // A drag taken by another object than the pressed one ends that press without a click.
    if (GameObject* press = data.PointerPress.Get(); press && press != drag) {
        data.Reset();
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
        data.EligibleForClick = false;
        data.PointerPress.Reset();
        data.RawPointerPress.Reset();
    }
    data.Reset();
    // Also runs in the frame the drag begins, so the movement that crossed the threshold is
    // delivered too.
    ExecuteEvents::Execute(drag, data, &IDragHandler::OnDrag);
}

void UiInputModule::HandleEnterExit(PointerEventData& data, GameObject* target) {
    GameObject* old = data.PointerEnter.Get();
    // Also taken when the old target no longer exists: its former parents may still be listed as
    // hovered and need their exit.
    if (!target || !old) {
        // Leave everything that is still hovered.
        const auto hovered = data.Hovered;
        for (const auto& h : hovered) {
            data.Reset();
            ExecuteEvents::Execute(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        data.Hovered.clear();
        data.PointerEnter.Reset();
        if (!target)
            return;
        // With no old target there is no common root, so the loops below exit nothing and enter
        // the target and all its parents.
        old = nullptr;
    }
    if (old == target)
        return;
    // Parents shared by both objects stay hovered and get no event. Moving from button A to button
    // B in one panel sends exit to A and enter to B, and nothing to the panel.
    GameObject* root = CommonRoot(old, target);
    for (Transform* t = old ? &old->GetTransform() : nullptr; t && &t->GetGameObject() != root;
         t = t->Parent()) {
        GameObject* o = &t->GetGameObject();
        data.Reset();
        ExecuteEvents::Execute(o, data, &IPointerExitHandler::OnPointerExit);
        // Drops the object that was left, together with entries whose object is gone.
        std::erase_if(data.Hovered, [o](const Handle<GameObject>& h) { return !h || h.Get() == o; });
    }
    data.PointerEnter = Handle<GameObject>(target);
    // Enters run from the target outwards, and each object is listed in Hovered so that it can be
    // given its exit later.
    for (Transform* t = &target->GetTransform(); t && &t->GetGameObject() != root; t = t->Parent()) {
        GameObject* o = &t->GetGameObject();
        data.Reset();
        ExecuteEvents::Execute(o, data, &IPointerEnterHandler::OnPointerEnter);
        data.Hovered.emplace_back(o);
    }
}

// Ends whatever the pointer was doing without a click: pointer up, end of drag if one was running,
// then exits. The press is forgotten, so a later release of the same button does not click.
void UiInputModule::ClearPointer(PointerEventData& data) {
    if (GameObject* press = data.PointerPress.Get())
        ExecuteEvents::Execute(press, data, &IPointerUpHandler::OnPointerUp);
    if (GameObject* drag = data.PointerDrag.Get(); drag && data.IsDragging)
        ExecuteEvents::Execute(drag, data, &IEndDragHandler::OnEndDrag);
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    data.PointerDrag.Reset();
    data.IsDragging = false;
    data.EligibleForClick = false;
    HandleEnterExit(data, nullptr);
}

// The remembered selection is kept, so a change made while the module is disabled is noticed as an
// outside change at the next Process.
void UiInputModule::OnDisable() {
    for (auto& data : mouse_)
        ClearPointer(data);
    for (auto& [id, data] : touches_)
        ClearPointer(data);
    touches_.clear();
    hasMousePosition_ = false;
    heldDirection_ = MoveDirection::None;
    heldBlocked_ = false;
}

// Ids -1 to -3 map to indices 0 to 2; others are looked up among the fingers. A finger's record is
// erased on its release, so the pointer must not be kept across frames.
const PointerEventData* UiInputModule::PointerData(int pointerId) const {
    if (pointerId <= -1 && pointerId >= -3)
        return &mouse_[-1 - pointerId];
    auto it = touches_.find(pointerId);
    return it == touches_.end() ? nullptr : &it->second;
}

bool UiInputModule::IsPointerOverUI(int pointerId) const {
    const PointerEventData* data = PointerData(pointerId);
    // The mouse records keep their last hit when the mouse disappears, so a known position is
    // required before that hit counts.
    if (pointerId < 0 && !hasMousePosition_)
        return false;
    return data && data->PointerCurrentRaycast.IsValid();
}

bool UiInputModule::IsAnyPointerOverUI() const {
    // The left button's record is enough for the mouse, as all three get the same hit.
    if (IsPointerOverUI(-1))
        return true;
    for (const auto& [id, data] : touches_) {
        if (data.PointerCurrentRaycast.IsValid())
            return true;
    }
    return false;
}

bool UiInputModule::IsPointerDown() const {
    if (const Mouse* mouse = Mouse::Current()) {
        if (mouse->LeftButton().IsPressed() || mouse->RightButton().IsPressed() ||
            mouse->MiddleButton().IsPressed())
            return true;
    }
    // Records are erased in the frame their finger lifts, so any that remain belong to fingers
    // still down.
    return !touches_.empty();
}

}  // namespace Engine
