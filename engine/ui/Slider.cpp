/*
 * Turns pointer positions and arrow moves into the value of a slider or a scrollbar, and the value
 * back into anchors of the handle and fill. Both controls share the arrow handling of
 * AxisSelectable, which steps the value when there is no neighbour to go to along the control's
 * axis. Set stores a value, redraws, and then tells the listeners if they are to hear of it.
 * Dragging reads the pointer in the local coordinates of the handle's parent, the track. The
 * offset at which the handle was grabbed is stored when the press or drag begins and subtracted on
 * later drag events, so the handle does not jump.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The share of `local` along the track's axis, 0 at its start (guarded for a track without length).
float ShareAlong(const Rect& track, Vector2 local, int axis) {
    // A track from x = -100 with width 200 and a pointer at local 50 gives 150 / 200 = 0.75.
    // Pointers past either end are held at 0 or 1.
    const float length = axis == 0 ? track.width : track.height;
    if (length <= 0)
        return 0;
    return Mathf::Clamp01(((axis == 0 ? local.x - track.x : local.y - track.y)) / length);
}

// The pointer in the track's local coordinates; false without a track or when the track has no area.
bool PointerInTrack(const RectTransform* track, Vector2 screen, Vector2& local) {
    return track && RectTransform::ScreenPointToLocal(*track, screen, local);
}

// The centre of a rectangle in another's local coordinates.
Vector2 CentreIn(const RectTransform& rect, const RectTransform& space) {
    // Both callers first convert the pointer into the same track and go on only if that worked.
    Vector2 local;
    RectTransform::ScreenPointToLocal(space, rect.ScreenRect().Center(), local);
    return local;
}

void SetAxisAnchors(RectTransform& rt, int axis, float min, float max) {
    Vector2 amin{0, 0};
    Vector2 amax{1, 1};
    (axis == 0 ? amin.x : amin.y) = min;
    (axis == 0 ? amax.x : amax.y) = max;
    rt.SetAnchorMin(amin);
    rt.SetAnchorMax(amax);
}

}  // namespace

// ---- AxisSelectable ----

void AxisSelectable::OnMove(AxisEventData& eventData) {
    // A control that cannot change its value still passes the move on, so the selection can leave
    // it.
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(eventData);
        return;
    }
    // The arrows follow the screen, not the value. On a bar running right to left, Right lowers
    // the value, and the handle still moves right.
    const float step = IsReversed() ? -ArrowStep() : ArrowStep();
    switch (eventData.MoveDir) {
        case MoveDirection::Left:
            // A neighbour along the axis goes before the value. In Horizontal mode the arrow
            // therefore moves on through the row and changes the value only where the row ends.
            // Returning here keeps the selection from moving as well.
            if (IsHorizontal() && !FindSelectableOnLeft())
                return StepBy(-step);
            break;
        case MoveDirection::Right:
            if (IsHorizontal() && !FindSelectableOnRight())
                return StepBy(step);
            break;
        case MoveDirection::Up:
            if (!IsHorizontal() && !FindSelectableOnUp())
                return StepBy(step);
            break;
        case MoveDirection::Down:
            if (!IsHorizontal() && !FindSelectableOnDown())
                return StepBy(-step);
            break;
        case MoveDirection::None:
            break;
    }
    Selectable::OnMove(eventData);
}

// Along its own axis an automatically navigated control keeps the arrows for its value.
Selectable* AxisSelectable::FindSelectableOnLeft() const {
    // Returning before the base search also leaves out its wrap-around, so the arrow stays with
    // the value even when WrapAround is on.
    if (Navigation().Mode == NavigationMode::Automatic && IsHorizontal())
        return nullptr;
    return Selectable::FindSelectableOnLeft();
}

Selectable* AxisSelectable::FindSelectableOnRight() const {
    if (Navigation().Mode == NavigationMode::Automatic && IsHorizontal())
        return nullptr;
    return Selectable::FindSelectableOnRight();
}

Selectable* AxisSelectable::FindSelectableOnUp() const {
    if (Navigation().Mode == NavigationMode::Automatic && !IsHorizontal())
        return nullptr;
    return Selectable::FindSelectableOnUp();
}

Selectable* AxisSelectable::FindSelectableOnDown() const {
    if (Navigation().Mode == NavigationMode::Automatic && !IsHorizontal())
        return nullptr;
    return Selectable::FindSelectableOnDown();
}

// ---- Slider ----

bool Slider::IsHorizontal() const {
    return Direction == SliderDirection::LeftToRight || Direction == SliderDirection::RightToLeft;
}

bool Slider::IsReversed() const {
    return Direction == SliderDirection::RightToLeft || Direction == SliderDirection::TopToBottom;
}

// The limits may be given in either order, and std::clamp needs the lower one first. Whole numbers
// round halves away from zero: 2.5 becomes 3.
float Slider::ClampValue(float v) const {
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_)
        v = std::round(v);
    return v;
}

// Clamped on reading as well, so a stored value that has not passed through Set does not get out
// unchecked.
float Slider::Value() const {
    return ClampValue(value_);
}

void Slider::SetMinValue(float v) {
    if (minValue_ == v)
        return;
    minValue_ = v;
    Set(value_, true);
    // Set redraws only when the value itself changes, but the share changes with the range: 5 in
    // 0..10 stands at 0.5, and in 0..20 at 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (maxValue_ == v)
        return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
    if (wholeNumbers_ == v)
        return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // A range without length has no share to compute, so it reads as the start.
    if (minValue_ == maxValue_)
        return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, Value());
}

void Slider::SetNormalizedValue(float v) {
    SetValue(Mathf::Lerp(minValue_, maxValue_, v));
}

float Slider::StepSize() const {
    // With the limits swapped the difference is negative, so a tenth of the range still steps
    // towards maxValue_: from 10 to 0 it is -1.
    return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f;
}

void Slider::Set(float v, bool notify) {
    const float clamped = ClampValue(v);
    // An unchanged value neither redraws nor notifies. This also ends the loop when a listener
    // sets the same value again.
    if (value_ == clamped)
        return;
    value_ = clamped;
    // Drawn before the event, so listeners find the handle and fill already in place.
    UpdateVisuals();
    if (notify)
        OnValueChanged.SafeInvoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = IsHorizontal() ? 0 : 1;
    const float n = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) {
        auto* image = fill->GetGameObject().GetComponent<Image>();
        // A filled image shows the share by itself, so its rectangle spans the whole track. Other
        // fills are stretched: a share of 0.3 covers 0..0.3, or 0.7..1 when reversed.
        if (image && image->Type == ImageType::Filled) {
            image->FillAmount = n;
            SetAxisAnchors(*fill, axis, 0, 1);
        } else if (IsReversed()) {
            SetAxisAnchors(*fill, axis, 1 - n, 1);
        } else {
            SetAxisAnchors(*fill, axis, 0, n);
        }
    }
    if (RectTransform* handle = HandleRect.Get()) {
        const float at = IsReversed() ? 1 - n : n;
        SetAxisAnchors(*handle, axis, at, at);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* handle = HandleRect.Get();
    const RectTransform* fill = FillRect.Get();
    // The handle's parent is the track, and the fill's parent serves for a slider without a
    // handle. With neither, dragging does nothing.
    const RectTransform* track = handle ? handle->ParentRectTransform()
                                 : fill ? fill->ParentRectTransform()
                                        : nullptr;
    Vector2 local;
    if (!PointerInTrack(track, eventData.Position, local))
        return;
    // Taking off the grab offset gives the handle's centre: grabbed 8 to the right of it, a
    // pointer at 108 puts the centre at 100.
    const float share = ShareAlong(track->Rect(), local - grabOffset_, IsHorizontal() ? 0 : 1);
    SetNormalizedValue(IsReversed() ? 1 - share : share);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.Button != PointerButton::Left)
        return;
    Selectable::OnPointerDown(eventData);
    // Cleared before the jump below, which would otherwise be shifted by the offset of an earlier
    // grab.
    grabOffset_ = {};
    // A press on the handle keeps the spot it took the handle by; a press beside it jumps there.
    const RectTransform* handle = HandleRect.Get();
    if (handle && handle->ScreenRect().Contains(eventData.Position)) {
        if (const RectTransform* track = handle->ParentRectTransform()) {
            Vector2 local;
            if (PointerInTrack(track, eventData.Position, local))
                grabOffset_ = local - CentreIn(*handle, *track);
        }
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    // Tested again on each drag event, because the control can be switched off while it is held.
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.Button != PointerButton::Left)
        return;
    UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.UseDragThreshold = false;
}

void Slider::OnEnable() {
    // The base call enters the control in the list used for navigation and must not be left out.
    Selectable::OnEnable();
    // Brings the stored value into range without telling the listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::Start() {
    UpdateVisuals();
}

// ---- Scrollbar ----

bool Scrollbar::IsHorizontal() const {
    return Direction == ScrollbarDirection::LeftToRight || Direction == ScrollbarDirection::RightToLeft;
}

bool Scrollbar::IsReversed() const {
    return Direction == ScrollbarDirection::RightToLeft || Direction == ScrollbarDirection::TopToBottom;
}

// Five steps have four gaps between them: 0.3 * 4 = 1.2 rounds to 1 and reads as 0.25. With 0 or 1
// steps the value is continuous.
float Scrollbar::Value() const {
    float v = Mathf::Clamp01(value_);
    if (numberOfSteps_ > 1)
        v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    // The raw value is stored and the readings before and after are compared, so movement within
    // one step sends no event. With five steps, going from 0.26 to 0.3 reads 0.25 both times.
    const float before = Value();
    value_ = v;
    const float after = Value();
    UpdateVisuals();
    if (notify && after != before)
        OnValueChanged.SafeInvoke(after);
}

void Scrollbar::SetSize(float v) {
    size_ = Mathf::Clamp01(v);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    numberOfSteps_ = std::max(0, steps);
    Set(value_, true);
}

float Scrollbar::ArrowStep() const {
    // With steps, the move must be a whole gap, or rounding would undo it: with three steps, 0.1
    // from 0 would fall back to 0.
    return numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : 0.1f;
}

void Scrollbar::StepBy(float delta) {
    SetValue(Mathf::Clamp01(Value() + delta));
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = HandleRect.Get();
    if (!handle)
        return;
    const float size = Mathf::Clamp01(size_);
    // The value places the handle within the space it leaves free. Value 0.5 and size 0.2 cover
    // 0.4..0.6, and value 1 ends exactly at 1. Reversed, the same stretch is mirrored: 0.1..0.3
    // becomes 0.7..0.9.
    float min = Value() * (1 - size);
    if (IsReversed())
        min = 1 - min - size;
    SetAxisAnchors(*handle, IsHorizontal() ? 0 : 1, min, min + size);
}

// The reverse of UpdateVisuals, from pointer to value. On false the output is left untouched and
// must not be read.
bool Scrollbar::ValueAtPointer(const PointerEventData& eventData, float& value) const {
    const RectTransform* handle = HandleRect.Get();
    const RectTransform* track = handle ? handle->ParentRectTransform() : nullptr;
    Vector2 local;
    if (!PointerInTrack(track, eventData.Position, local))
        return false;
    const int axis = IsHorizontal() ? 0 : 1;
    const Rect r = track->Rect();
    const float length = axis == 0 ? r.width : r.height;
    const float free = length * (1 - Mathf::Clamp01(size_));
    // A handle as long as the track has nowhere to go, and dividing by the free length would fail.
    if (free <= 0)
        return false;
    const Vector2 p = local - grabOffset_;
    const float handleHalf = length * Mathf::Clamp01(size_) * 0.5f;
    // Turns the handle's centre into its near end. On a track of 200 with size 0.2 the free length
    // is 160 and half the handle 20, so a centre at 100 gives 80 / 160 = 0.5.
    const float start = (axis == 0 ? p.x - r.x : p.y - r.y) - handleHalf;
    value = Mathf::Clamp01(start / free);
    if (IsReversed())
        value = 1 - value;
    return true;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.Button != PointerButton::Left)
        return;
    // A press on the track beside the handle moves one handle length towards the pointer.
    const RectTransform* handle = HandleRect.Get();
    if (!handle || handle->ScreenRect().Contains(eventData.Position))
        return;
    const Rect h = handle->ScreenRect();
    const bool beyond = IsHorizontal() ? eventData.Position.x > h.XMax() : eventData.Position.y > h.YMax();
    // Beyond means to the right of the handle or above it, which raises the value unless the bar
    // is reversed.
    const float step = (beyond != IsReversed()) ? size_ : -size_;
    SetValue(Mathf::Clamp01(Value() + step));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    grabOffset_ = {};
    const RectTransform* handle = HandleRect.Get();
    if (!handle || eventData.Button != PointerButton::Left)
        return;
    // Uses the place of the press, since the pointer may have moved by the time the drag begins.
    // After a press beside the handle the offset stays zero, and the handle's centre follows the
    // pointer.
    if (handle->ScreenRect().Contains(eventData.PressPosition)) {
        if (const RectTransform* track = handle->ParentRectTransform()) {
            Vector2 local;
            if (PointerInTrack(track, eventData.PressPosition, local))
                grabOffset_ = local - CentreIn(*handle, *track);
        }
    }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !IsInteractable() || eventData.Button != PointerButton::Left)
        return;
    float v;
    // Without a usable track or free space the value stays as it was.
    if (ValueAtPointer(eventData, v))
        SetValue(v);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.UseDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

}  // namespace Engine
