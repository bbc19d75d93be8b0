/*
 * Scrolls a content rectangle under a view and keeps scrollbars and listeners in step. Bounds
 * measures both rectangles in the view's local coordinates; moves are worked out there too, and
 * Translate turns them into the content's anchored position. Dragging, the wheel and inertia go
 * through MoveContent, which obeys the axis switches and clamps, while normalized positions go
 * straight to Translate. AfterMove then refreshes the scrollbars and raises OnValueChanged.
 * LateUpdate measures the speed of a drag and, after release, carries it on as a glide.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

namespace {

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float On(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = Viewport.Get())
        return v;
    return GetGameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& content) const {
    const RectTransform* viewport = ViewRect();
    const RectTransform* c = Content.Get();
    RectMatrix toView;
    if (!viewport || !c || !viewport->LocalToScreen().Invert(toView))
        return false;
    view = viewport->Rect();
    std::array<Vector3, 4> corners;
    c->GetWorldCorners(corners);
    Vector2 min = toView.Apply({corners[0].x, corners[0].y});
    Vector2 max = min;
    for (const Vector3& corner : corners) {
        const Vector2 p = toView.Apply({corner.x, corner.y});
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    // Content smaller than the view is treated as the view's size around the content's pivot, so that
    // clamping holds it where its pivot says (a top pivot keeps a short list at the top).
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = On(max, axis) - On(min, axis);
        const float viewSize = axis == 0 ? view.width : view.height;
        const float excess = viewSize - size;
        // A view 300 high over content 100 high with pivot 1 has an excess of 200: all of it is
        // added below, and the top edge stays the content's own.
        if (excess > 0) {
            On(min, axis) -= excess * On(pivot, axis);
            On(max, axis) += excess * (1 - On(pivot, axis));
        }
    }
    content = Rect::MinMax(min, max);
    return true;
}

// 0 is the left or bottom end, 1 the right or top. With a view of 400 at 0 and content of 1000 at
// -150, 600 are hidden and 150 of them lie before the view, so 0.25. Unclamped content can give
// values outside 0 to 1.
float ScrollRect::NormalizedOn(int axis) const {
    Rect view, content;
    if (!Bounds(view, content))
        return axis == 0 ? 0.0f : 1.0f;
    const float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
    // Content that fits shows its start.
    if (hidden <= 0.001f)
        return axis == 0 ? 0.0f : 1.0f;
    const float shown = axis == 0 ? view.x - content.x : view.y - content.y;
    return shown / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedOn(0, v.x);
    SetNormalizedOn(1, v.y);
}

void ScrollRect::SetNormalizedOn(int axis, float v) {
    Rect view, content;
    if (!Bounds(view, content))
        return;
    const float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
    if (hidden <= 0.001f)
        return;
    if (MovementType == ScrollMovementType::Clamped)
        v = Mathf::Clamp01(v);
    // NormalizedOn solved for the content's edge: 0.25 of 600 hidden puts it 150 before the
    // view's.
    const float wantedMin = (axis == 0 ? view.x : view.y) - v * hidden;
    Vector2 delta;
    On(delta, axis) = wantedMin - (axis == 0 ? content.x : content.y);
    // Set from code or a scrollbar: only this axis moves, whatever the drag axes are.
    Translate(delta);
    AfterMove();
}

void ScrollRect::Translate(Vector2 viewDelta) {
    RectTransform* c = Content.Get();
    const RectTransform* viewport = ViewRect();
    // A zero move ends here, so the clamp LateUpdate makes each frame does not mark settled
    // content dirty through SetAnchoredPosition.
    if (!c || !viewport || (viewDelta.x == 0 && viewDelta.y == 0))
        return;
    // The move in the content's parent's coordinates, where its anchored position lives.
    Vector2 parentDelta = viewDelta;
    const RectTransform* parent = c->ParentRectTransform();
    // A direct child of the view shares its coordinates. Otherwise the move goes through output
    // pixels, as a vector, so that origins drop out.
    if (parent != viewport) {
        RectMatrix fromScreen;
        const Vector2 screen = viewport->LocalToScreen().ApplyVector(viewDelta);
        parentDelta =
            parent && parent->LocalToScreen().Invert(fromScreen) ? fromScreen.ApplyVector(screen) : screen;
    }
    c->SetAnchoredPosition(c->AnchoredPosition() + parentDelta);
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
    if (!Horizontal)
        viewDelta.x = 0;
    if (!Vertical)
        viewDelta.y = 0;
    Translate(viewDelta);
    if (MovementType == ScrollMovementType::Clamped) {
        // Measured after the move, so it holds only what went too far; a locked axis is left out
        // of the correction as well.
        Vector2 offset = ClampOffset();
        if (!Horizontal)
            offset.x = 0;
        if (!Vertical)
            offset.y = 0;
        Translate(offset);
    }
}

Vector2 ScrollRect::ClampOffset() const {
    Rect view, content;
    Vector2 offset;
    if (!Bounds(view, content))
        return offset;
    for (int axis = 0; axis < 2; ++axis) {
        const float vMin = On(view.Min(), axis), vMax = On(view.Max(), axis);
        const float cMin = On(content.Min(), axis), cMax = On(content.Max(), axis);
        // Bounds makes content at least as large as the view, so at most one end per axis falls
        // short. For a view from 0 to 400, content from 20 to 1020 gets -20, content from -700 to
        // 300 gets 100.
        if (cMin > vMin + 0.001f)
            On(offset, axis) = vMin - cMin;
        else if (cMax < vMax - 0.001f)
            On(offset, axis) = vMax - cMax;
    }
    return offset;
}

void ScrollRect::AfterMove() {
    UpdateScrollbars();
    const Vector2 n = NormalizedPosition();
    if (!(n == lastNormalized_)) {
        // Stored before the call, so a listener that scrolls again is compared with this position,
        // not the previous one.
        lastNormalized_ = n;
        OnValueChanged.SafeInvoke(n);
    }
}

void ScrollRect::UpdateScrollbars() {
    Rect view, content;
    if (!Bounds(view, content))
        return;
    if (Scrollbar* bar = HorizontalScrollbar.Get()) {
        bar->SetSize(content.width > 0 ? Mathf::Clamp01(view.width / content.width) : 1.0f);
        // Without notifying, since the listener added in OnEnable would send the value back as a
        // new scroll position.
        bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
    if (Scrollbar* bar = VerticalScrollbar.Get()) {
        bar->SetSize(content.height > 0 ? Mathf::Clamp01(view.height / content.height) : 1.0f);
        bar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Stops a glide at once, without waiting for OnBeginDrag.
    if (eventData.Button == PointerButton::Left)
        velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* viewport = ViewRect();
    if (eventData.Button != PointerButton::Left || !IsActiveAndEnabled() || !viewport || !Content)
        return;
    // The drag is measured from its press, so the threshold's pixels are not lost.
    if (!RectTransform::ScreenPointToLocal(*viewport, eventData.PressPosition, pointerStart_))
        return;
    contentStart_ = Content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* viewport = ViewRect();
    RectTransform* c = Content.Get();
    if (!dragging_ || eventData.Button != PointerButton::Left || !viewport || !c)
        return;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocal(*viewport, eventData.Position, local))
        return;
    // Back to the start, then the whole way from the press, so rounding does not add up over a drag.
    const Vector2 now = c->AnchoredPosition();
    c->SetAnchoredPosition({Horizontal ? contentStart_.x : now.x, Vertical ? contentStart_.y : now.y});
    // When clamped, a pointer dragged 50 past an end has to come back those 50 before the content
    // follows again.
    MoveContent(local - pointerStart_);
    AfterMove();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // velocity_ is kept, for LateUpdate to glide on with.
    if (eventData.Button == PointerButton::Left)
        dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled())
        return;
    Vector2 delta = eventData.ScrollDelta;
    // A single-axis view takes the wheel on its own axis, whichever way the wheel turns.
    if (Vertical && !Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    } else if (Horizontal && !Vertical) {
        // Negated here and again below: a wheel delta of 1 at sensitivity 10 moves the content 10
        // to the right, towards its start.
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = -delta.y;
        delta.y = 0;
    }
    // Turning the wheel away shows what is above: the content moves down. Tilting right shows the right.
    MoveContent({-delta.x * ScrollSensitivity, -delta.y * ScrollSensitivity});
    velocity_ = {};
    AfterMove();
    eventData.Use();
}

void ScrollRect::OnEnable() {
    if (Scrollbar* bar = HorizontalScrollbar.Get()) {
        // Remembered so that OnDisable removes the listener from this bar, even if
        // HorizontalScrollbar refers to another by then.
        subscribedHorizontal_ = Handle<Scrollbar>(bar);
        horizontalToken_ =
            bar->OnValueChanged.Add(*this, [this](float v) { SetHorizontalNormalizedPosition(v); });
    }
    if (Scrollbar* bar = VerticalScrollbar.Get()) {
        subscribedVertical_ = Handle<Scrollbar>(bar);
        verticalToken_ =
            bar->OnValueChanged.Add(*this, [this](float v) { SetVerticalNormalizedPosition(v); });
    }
    hasLastPosition_ = false;
    UpdateScrollbars();
}

void ScrollRect::OnDisable() {
    if (Scrollbar* bar = subscribedHorizontal_.Get())
        bar->OnValueChanged.Remove(horizontalToken_);
    if (Scrollbar* bar = subscribedVertical_.Get())
        bar->OnValueChanged.Remove(verticalToken_);
    subscribedHorizontal_.Reset();
    subscribedVertical_.Reset();
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content.Get();
    if (!c)
        return;
    const float dt = Time::UnscaledDeltaTime();
    Rect view, content;
    if (!Bounds(view, content))
        return;
    const Vector2 position = content.Min();
    if (dragging_ && Inertia && dt > 0 && hasLastPosition_) {
        const Vector2 now = (position - lastContentPosition_) / dt;
        // Smooths uneven pointer steps: at a dt of 0.02 the velocity takes up a fifth of its
        // difference from the latest speed.
        velocity_ = {Mathf::Lerp(velocity_.x, now.x, dt * 10), Mathf::Lerp(velocity_.y, now.y, dt * 10)};
    } else if (!dragging_ && Inertia && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
        // The power makes the decay depend on time, not on the frame count: a rate of 0.25 leaves
        // half the speed after half a second, in one step or in many.
        const float keep = std::pow(DecelerationRate, dt);
        MoveContent(velocity_ * dt);
        velocity_ = velocity_ * keep;
        // Clamped content that reached an end stops on that axis.
        Rect v2, c2;
        if (Bounds(v2, c2)) {
            const Vector2 moved = c2.Min() - position;
            // A speed of 100 over 0.02 seconds should move about 2; less than half of the expected
            // way means that clamping held the content back.
            if (std::fabs(moved.x) < std::fabs(velocity_.x * dt) * 0.5f)
                velocity_.x = 0;
            if (std::fabs(moved.y) < std::fabs(velocity_.y * dt) * 0.5f)
                velocity_.y = 0;
        }
        // Decay by a factor alone would not reach zero, so a crawl below one unit a second is cut
        // off.
        if (std::fabs(velocity_.x) < 1)
            velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1)
            velocity_.y = 0;
    } else if (!Inertia) {
        velocity_ = {};
    }
    // A layout change may have left clamped content short of the view's edge.
    if (MovementType == ScrollMovementType::Clamped && !dragging_)
        MoveContent({});
    if (Bounds(view, content)) {
        // Measured again after the glide and the clamp, so that the next frame's drag speed starts
        // from where the content really ended.
        lastContentPosition_ = content.Min();
        hasLastPosition_ = true;
    }
    AfterMove();
}

}  // namespace Engine
