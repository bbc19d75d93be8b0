#pragma once
// Automatic layout. Each frame, before drawing, every canvas is laid out width first, then height (text
// heights depend on their widths): sizes are gathered from the leaves up (graphics offer theirs, a
// LayoutElement overrides them, groups sum their children), then groups and fitters set rectangles from the
// root down. Inactive children and those that ignore layout take no part. Group positions run from the
// group's top left corner: rows go down.

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

#include <vector>

namespace Engine {

class RectTransform;

// Overrides what an object's graphics offer a layout group; a negative value leaves that one alone.
class LayoutElement final : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool IgnoreLayout = false;
    float MinWidth = -1;
    float MinHeight = -1;
    float PreferredWidth = -1;
    float PreferredHeight = -1;
    float FlexibleWidth = -1;
    float FlexibleHeight = -1;

    template <class F>
    void Fields(F& f) {
        f("IgnoreLayout", IgnoreLayout);
        f("MinWidth", MinWidth);
        f("MinHeight", MinHeight);
        f("PreferredWidth", PreferredWidth);
        f("PreferredHeight", PreferredHeight);
        f("FlexibleWidth", FlexibleWidth);
        f("FlexibleHeight", FlexibleHeight);
    }
};

struct LayoutPadding {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;
    template <class F>
    void Fields(F& f) {
        f("Left", Left);
        f("Right", Right);
        f("Top", Top);
        f("Bottom", Bottom);
    }
};

class LayoutGroup : public Component {
public:
    LayoutPadding Padding;
    TextAlignment ChildAlignment = TextAlignment::TopLeft;

    template <class F>
    void Fields(F& f) {
        f("Padding", Padding);
        f("ChildAlignment", ChildAlignment);
    }

    // The children it places, in order: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;
    // Its own min, preferred and flexible size along an axis from its children's (stored in its rectangle's
    // layout values), and the children's rectangles along that axis.
    virtual void CalculateLayout(int axis) = 0;
    virtual void SetLayout(int axis) = 0;
    // Whether it sets its children's sizes along an axis (a fitter on a child then leaves that axis alone).
    virtual bool ControlsChildSize(int axis) const = 0;

protected:
    float PaddingAlong(int axis) const {
        return axis == 0 ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    }
    float PaddingStart(int axis) const { return axis == 0 ? Padding.Left : Padding.Top; }
    // 0 at the start (left, top), 1 at the end, along an axis.
    float AlignmentAlong(int axis) const;
};

// A row (Horizontal) or column (Vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ReverseArrangement = false;

    template <class F>
    void Fields(F& f) {
        LayoutGroup::Fields(f);
        f("Spacing", Spacing);
        f("ChildControlWidth", ChildControlWidth);
        f("ChildControlHeight", ChildControlHeight);
        f("ChildForceExpandWidth", ChildForceExpandWidth);
        f("ChildForceExpandHeight", ChildForceExpandHeight);
        f("ReverseArrangement", ReverseArrangement);
    }

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;
    bool ControlsChildSize(int axis) const override {
        return axis == 0 ? ChildControlWidth : ChildControlHeight;
    }

protected:
    virtual int MainAxis() const = 0;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
protected:
    int MainAxis() const override { return 0; }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
protected:
    int MainAxis() const override { return 1; }
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };  // which way cells fill first
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled from a corner row by row (or column by column).
class GridLayoutGroup final : public LayoutGroup {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    Vector2 CellSize{100, 100};
    Vector2 Spacing;
    GridCorner StartCorner = GridCorner::UpperLeft;
    GridAxis StartAxis = GridAxis::Horizontal;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    template <class F>
    void Fields(F& f) {
        LayoutGroup::Fields(f);
        f("CellSize", CellSize);
        f("Spacing", Spacing);
        f("StartCorner", StartCorner);
        f("StartAxis", StartAxis);
        f("Constraint", Constraint);
        f("ConstraintCount", ConstraintCount);
    }

    void CalculateLayout(int axis) override;
    void SetLayout(int axis) override;
    bool ControlsChildSize(int axis) const override { return (void)axis, true; }
    // Columns and rows for the children it has and the width it has now.
    void GridSize(int& columns, int& rows) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its content's minimum or preferred size (what its graphics or group offer).
class ContentSizeFitter final : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    template <class F>
    void Fields(F& f) {
        f("HorizontalFit", HorizontalFit);
        f("VerticalFit", VerticalFit);
    }
};

namespace Layout {

// Lays out the tree below `root` now.
void Rebuild(RectTransform& root);
// An object's min, preferred and flexible size along an axis, as a layout group sees it (computed now).
float MinSize(RectTransform& rect, int axis);
float PreferredSize(RectTransform& rect, int axis);
float FlexibleSize(RectTransform& rect, int axis);

}  // namespace Layout

}  // namespace Engine
