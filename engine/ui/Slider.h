#pragma once
// Controls that hold a value along one axis: the slider (a value between MinValue and MaxValue, optionally
// whole numbers, shown by a fill and a handle) and the scrollbar (a position 0..1 with a handle whose
// length is Size). A pointer press or drag sets the value from the pointer; the arrows of the control's
// axis step it, unless navigation names a neighbour there. The change events run only when the value
// really changes, and never for the ...WithoutNotify setters.

#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// What the slider and the scrollbar share: an axis, a step for the arrows of that axis, and navigation that
// leaves those arrows to the value while it is automatic.
class AxisSelectable : public Selectable {
public:
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;
    void OnMove(AxisEventData& eventData) override;

protected:
    virtual bool IsHorizontal() const = 0;
    virtual bool IsReversed() const = 0;
    virtual float ArrowStep() const = 0;
    // Moves the value by `delta` in value units and notifies.
    virtual void StepBy(float delta) = 0;
};

class Slider : public AxisSelectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    // Stretched from the start to the value; a filled image is filled instead.
    Handle<RectTransform> FillRect;
    // Placed at the value; its parent's rectangle is the track the pointer is measured in.
    Handle<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    Event<float> OnValueChanged;

    template <class F>
    void Fields(F& f) {
        Selectable::Fields(f);
        f("FillRect", FillRect);
        f("HandleRect", HandleRect);
        f("Direction", Direction);
        f("MinValue", minValue_);
        f("MaxValue", maxValue_);
        f("WholeNumbers", wholeNumbers_);
        f("Value", value_);
    }

    float MinValue() const { return minValue_; }
    void SetMinValue(float v);
    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0..1 between the ends (0 when both ends are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float v);
    // What one arrow press moves: 1 for whole numbers, else a tenth of the range.
    float StepSize() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;
    void Start() override;

protected:
    bool IsHorizontal() const override;
    bool IsReversed() const override;
    float ArrowStep() const override { return StepSize(); }
    void StepBy(float delta) override { SetValue(Value() + delta); }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 grabOffset_;  // where on the handle the pointer took it
};

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public AxisSelectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Scrollbar)
public:
    Handle<RectTransform> HandleRect;
    ScrollbarDirection Direction = ScrollbarDirection::LeftToRight;
    Event<float> OnValueChanged;

    template <class F>
    void Fields(F& f) {
        Selectable::Fields(f);
        f("HandleRect", HandleRect);
        f("Direction", Direction);
        f("Value", value_);
        f("Size", size_);
        f("NumberOfSteps", numberOfSteps_);
    }

    float Value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The handle's share of the track, 0..1.
    float Size() const { return size_; }
    void SetSize(float v);
    // More than 1: the value snaps to that many positions.
    int NumberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void OnEnable() override;

protected:
    bool IsHorizontal() const override;
    bool IsReversed() const override;
    float ArrowStep() const override;
    void StepBy(float delta) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    // The value that puts the handle's centre (less the grab offset) at the pointer.
    bool ValueAtPointer(const PointerEventData& eventData, float& value) const;

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Vector2 grabOffset_;
};

}  // namespace Engine
