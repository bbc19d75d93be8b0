#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, the mouse wheel and its
// scrollbars. Normalised positions run 0..1 over the part of the content that does not fit: horizontally
// 0 shows the left end, vertically 1 shows the top. Content that fits reads as its start (0 across, 1 down).
// Clamped movement keeps the content covering the viewport; unrestricted lets it go anywhere. After a drag
// the content glides on and slows down when Inertia is on.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine {

enum class ScrollMovementType { Unrestricted, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    Handle<RectTransform> Content;
    // The visible area; the scroll view's own rectangle when none.
    Handle<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    ScrollMovementType MovementType = ScrollMovementType::Clamped;
    bool Inertia = true;
    // The share of the gliding speed left after one second.
    float DecelerationRate = 0.135f;
    // Reference pixels per wheel notch.
    float ScrollSensitivity = 50;
    Handle<Scrollbar> HorizontalScrollbar;
    Handle<Scrollbar> VerticalScrollbar;
    // The normalised position, whenever it changes.
    Event<Vector2> OnValueChanged;

    template <class F>
    void Fields(F& f) {
        f("Content", Content);
        f("Viewport", Viewport);
        f("Horizontal", Horizontal);
        f("Vertical", Vertical);
        f("MovementType", MovementType);
        f("Inertia", Inertia);
        f("DecelerationRate", DecelerationRate);
        f("ScrollSensitivity", ScrollSensitivity);
        f("HorizontalScrollbar", HorizontalScrollbar);
        f("VerticalScrollbar", VerticalScrollbar);
    }

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(0, v); }
    float VerticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }

    // Pixels per second of the gliding content (reference pixels of the content's parent).
    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // The viewport's rectangle and the content's bounds, both in the viewport's local coordinates; content
    // smaller than the viewport counts as the viewport's size, placed by the content's pivot.
    bool Bounds(Rect& view, Rect& content) const;
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float v);
    // Moves the content by a vector of the viewport's local coordinates.
    void Translate(Vector2 viewDelta);
    // The same on the enabled axes only, then clamped.
    void MoveContent(Vector2 viewDelta);
    // What keeps clamped content covering the viewport, in viewport coordinates.
    Vector2 ClampOffset() const;
    void AfterMove();
    void UpdateScrollbars();

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStart_;  // viewport coordinates
    Vector2 contentStart_;  // the content's anchored position at the drag's start
    Vector2 lastContentPosition_;
    bool hasLastPosition_ = false;
    Vector2 lastNormalized_{-1, -1};
    EventToken horizontalToken_;
    EventToken verticalToken_;
    Handle<Scrollbar> subscribedHorizontal_;
    Handle<Scrollbar> subscribedVertical_;
};

}  // namespace Engine
