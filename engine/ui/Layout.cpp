/*
 * Computes and applies the sizes and positions of rectangles under layout groups and content size
 * fitters. A rebuild flattens the active tree into a list with parents before their children, then
 * handles the horizontal axis completely before the vertical one. For an axis, sizes are gathered
 * backwards through the list into each measured rectangle's layout record, and rectangles are then
 * set forwards, so that a parent has its final size before it shares it out. Groups read their
 * children's records and write their own. The size queries at the end run the gathering half alone
 * and move nothing.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// The first enabled group that is not being destroyed wins; further groups on the same object take
// no part.
LayoutGroup* GroupOf(const RectTransform& rt) {
    for (const auto& c : rt.GetGameObject().Components())
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->Enabled() && !g->IsDestroying())
            return g;
    return nullptr;
}

bool Ignored(const RectTransform& rt) {
    const LayoutElement* e = rt.GetGameObject().GetComponent<LayoutElement>();
    // A disabled element has no say, so its object is laid out as usual.
    return e && e->Enabled() && e->IgnoreLayout;
}

// One rectangle of a layout pass, with the components the pass asks about, found once per pass.
struct Node {
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    const LayoutElement* element = nullptr;     // enabled
    const ContentSizeFitter* fitter = nullptr;  // enabled
    // Index of the parent in the node list, -1 for the root. An index stays valid when the list
    // reallocates while it grows, where a pointer would not.
    int parent = -1;
    // Whether its sizes are worked out in this pass: a group's always, another rectangle's when the group
    // above it or its own fitter reads them. The rest (most labels) are not measured at all.
    bool sized = true;
};

// The tree below `rt` as the pass walks it, in hierarchy order: active objects with a rectangle.
void Gather(RectTransform& rt, int parent, bool childrenActive, std::vector<Node>& nodes) {
    // Taken before the node is added, so it is the position this node will get.
    const int index = static_cast<int>(nodes.size());
    {
        // This reference is kept to the inner block because the recursion below appends to the
        // same vector and may invalidate it.
        Node& n = nodes.emplace_back();
        GameObject& o = rt.GetGameObject();
        n.rt = &rt;
        n.group = GroupOf(rt);
        if (const LayoutElement* e = o.GetComponent<LayoutElement>(); e && e->Enabled())
            n.element = e;
        if (const ContentSizeFitter* f = o.GetComponent<ContentSizeFitter>(); f && f->Enabled())
            n.fitter = f;
        n.parent = parent;
    }
    if (!childrenActive)
        return;
    // Below an active object, an object is active in the hierarchy exactly when it is active itself.
    for (Transform* child : rt.GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (!o.ActiveSelf())
            continue;
        // A child without a rectangle ends its branch; rectangles further below it are not
        // reached.
        if (RectTransform* c = o.GetComponent<RectTransform>())
            Gather(*c, index, true, nodes);
    }
}

// The order is a contract: a parent comes before everything below it. Calculate walks the list
// backwards and Set forwards, and both rely on it. An inactive root yields a list with itself
// alone.
std::vector<Node> Tree(RectTransform& root) {
    std::vector<Node> nodes;
    Gather(root, -1, root.GetGameObject().ActiveInHierarchy(), nodes);
    return nodes;
}

void MarkSized(std::vector<Node>& nodes) {
    for (Node& n : nodes) {
        const bool ignored = n.element && n.element->IgnoreLayout;
        n.sized =
            n.group || n.fitter || (n.parent >= 0 && nodes[static_cast<size_t>(n.parent)].group && !ignored);
    }
}

// The sizes along an axis, from the leaves up: a rectangle's group's, or the largest its graphics offer;
// then the layout element's overrides.
void Calculate(std::vector<Node>& nodes, int axis) {
    // Going backwards reaches children before their parent, so a group finds its children's
    // records already filled for this axis.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        const Node& n = *it;
        if (!n.sized)
            continue;
        RectTransform& rt = *n.rt;
        auto& l = rt.layout;
        // Starting from zero means that the negative "none" a graphic may return never wins the
        // maximum.
        l.min[axis] = l.preferred[axis] = l.flexible[axis] = 0;
        if (n.group) {
            // The group writes into this same record. Graphics on the group's own object are not
            // asked, so a background picture does not affect the size.
            n.group->CalculateLayout(axis);
        } else {
            for (const auto& c : rt.GetGameObject().Components()) {
                const auto* g = dynamic_cast<const Graphic*>(c.get());
                if (!g || g->IsDestroying() || !g->Enabled())
                    continue;
                l.min[axis] = std::max(l.min[axis], g->MinSize(axis));
                l.preferred[axis] = std::max(l.preferred[axis], g->PreferredSize(axis));
                l.flexible[axis] = std::max(l.flexible[axis], g->FlexibleSize(axis));
            }
        }
        // Applied last, so an element overrides both groups and graphics. A negative value leaves
        // the measured one in place, while 0 is a real override.
        if (const LayoutElement* e = n.element) {
            const float min = axis == 0 ? e->MinWidth : e->MinHeight;
            const float preferred = axis == 0 ? e->PreferredWidth : e->PreferredHeight;
            const float flexible = axis == 0 ? e->FlexibleWidth : e->FlexibleHeight;
            if (min >= 0)
                l.min[axis] = min;
            if (preferred >= 0)
                l.preferred[axis] = preferred;
            if (flexible >= 0)
                l.flexible[axis] = flexible;
        }
        // Keeps preferred from falling below minimum: a minimum override of 50 over a preferred
        // size of 30 gives 50 for both.
        l.preferred[axis] = std::max(l.preferred[axis], l.min[axis]);
    }
}

// The rectangles along an axis, from the root down, each placed in its parent's rectangle as laid out so
// far (worked out once per rectangle).
void Set(std::vector<Node>& nodes, int axis) {
    std::vector<Rect> rects(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        RectTransform& rt = *n.rt;
        // The parent's entry was filled earlier in this loop; the root has none here and asks for
        // its parent rectangle instead.
        const Rect parent = n.parent >= 0 ? rects[static_cast<size_t>(n.parent)] : rt.ParentRect();
        if (const ContentSizeFitter* fit = n.fitter) {
            const FitMode mode = axis == 0 ? fit->HorizontalFit : fit->VerticalFit;
            const LayoutGroup* parentGroup = nullptr;
            if (n.parent >= 0) {
                parentGroup = nodes[static_cast<size_t>(n.parent)].group;
            } else if (const RectTransform* above = rt.ParentRectTransform()) {
                // The root's parent is outside the list, yet its group may control the root's
                // size, so it is looked up directly.
                parentGroup = GroupOf(*above);
            }
            // A group that sizes its children wins over the child's own fitter.
            const bool ignored = n.element && n.element->IgnoreLayout;
            const bool controlled = parentGroup && !ignored && parentGroup->ControlsChildSize(axis);
            // The fitter runs before the group below, which then shares out the fitted size rather
            // than the old one.
            if (mode != FitMode::Unconstrained && !controlled) {
                const float size = mode == FitMode::MinSize ? rt.layout.min[axis] : rt.layout.preferred[axis];
                rt.SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
            }
        }
        if (n.group)
            n.group->SetLayout(axis);
        // By now the parent's group and the own fitter and group have run, so the rectangle is
        // final for this axis. It is stored for the children that follow.
        rt.SyncTransform(parent);
        rects[i] = rt.RectIn(parent);
    }
}

void ClearDirty(RectTransform& rt) {
    rt.ClearLayoutDirty();
    // Inactive children are included, unlike in the gathering walk, so their marks are cleared
    // too.
    for (Transform* child : rt.GetTransform().Children())
        if (RectTransform* c = child->GetGameObject().GetComponent<RectTransform>())
            ClearDirty(*c);
}

float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Places a child along an axis from the group's top left: anchored to that corner, `position` from it
// (rightwards or downwards), `size` long.
void PlaceChild(RectTransform& child, int axis, float position, float size) {
    Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    Vector2 sizeDelta = child.SizeDelta(), anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0;
        // With both anchors on one point, the size delta is the size itself.
        sizeDelta.x = size;
        anchored.x = position + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1;
        sizeDelta.y = size;
        // Positions count downwards but y grows upwards from the top anchor. A child 40 tall,
        // placed at 10 with its pivot at 0.5, gets -10 - 20 = -30.
        anchored.y = -position - size * (1 - pivot.y);
    }
    // Values are written when they differ, so a layout that has settled calls no setters.
    if (anchorMin != child.AnchorMin())
        child.SetAnchorMin(anchorMin);
    if (anchorMax != child.AnchorMax())
        child.SetAnchorMax(anchorMax);
    if (sizeDelta != child.SizeDelta())
        child.SetSizeDelta(sizeDelta);
    if (anchored != child.AnchoredPosition())
        child.SetAnchoredPosition(anchored);
}

}  // namespace

// Collects, in hierarchy order, the children a group arranges. Ignored ones are left out here but
// remain nodes of the pass, so their own groups and fitters still work.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* child : GetTransform().Children()) {
        GameObject& o = child->GetGameObject();
        if (!o.ActiveInHierarchy())
            continue;
        RectTransform* rt = o.GetComponent<RectTransform>();
        if (rt && !Ignored(*rt))
            out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentAlong(int axis) const {
    const int a = static_cast<int>(ChildAlignment);
    // The alignment is read as rows of three: value 5 is column 2 and row 1, giving 1 (right)
    // horizontally and 0.5 (middle) vertically. 0 means left or top.
    return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

// Needs the children's records for this axis to be filled already. Along the main axis children
// add up, across it the largest counts: minimums of 20 and 30 with a spacing of 5 give 55 along
// and 30 across, before padding.
void HorizontalOrVerticalLayoutGroup::CalculateLayout(int axis) {
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    const bool main = axis == MainAxis();
    const bool control = ControlsChildSize(axis);
    const bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    const std::vector<RectTransform*> children = LayoutChildren();
    float min = 0, preferred = 0, flexible = 0;
    for (RectTransform* c : children) {
        float cMin = c->layout.min[axis], cPref = c->layout.preferred[axis], cFlex = c->layout.flexible[axis];
        // A child the group does not size counts with its current size as both minimum and
        // preferred, so it cannot be planned smaller.
        if (!control)
            cMin = cPref = Along(c->Size(), axis);
        // Forced expansion gives a weight of at least 1; a larger weight of the child's own is
        // kept.
        if (expand)
            cFlex = std::max(cFlex, 1.0f);
        if (main) {
            min += cMin;
            preferred += cPref;
            flexible += cFlex;
        } else {
            min = std::max(min, cMin);
            preferred = std::max(preferred, cPref);
            flexible = std::max(flexible, cFlex);
        }
    }
    if (main && children.size() > 1) {
        const float gaps = Spacing * static_cast<float>(children.size() - 1);
        min += gaps;
        preferred += gaps;
    }
    self->layout.min[axis] = min + PaddingAlong(axis);
    self->layout.preferred[axis] = std::max(preferred, min) + PaddingAlong(axis);
    self->layout.flexible[axis] = flexible;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    std::vector<RectTransform*> children = LayoutChildren();
    // Reversal matters for placing alone, since the sums and maxima of the measuring step do not
    // depend on order.
    if (ReverseArrangement)
        std::reverse(children.begin(), children.end());
    const bool control = ControlsChildSize(axis);
    const bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    // Relies on the group's own size being final for this axis, which the root-down walk provides.
    const float available = Along(self->Size(), axis) - PaddingAlong(axis);
    const float alignment = AlignmentAlong(axis);
    // Must read the children by the same rules as the measuring step, or the slots would not match
    // the size the group asked for.
    const auto values = [&](const RectTransform& c, float& cMin, float& cPref, float& cFlex) {
        cMin = c.layout.min[axis];
        cPref = c.layout.preferred[axis];
        cFlex = c.layout.flexible[axis];
        if (!control)
            cMin = cPref = Along(c.Size(), axis);
        if (expand)
            cFlex = std::max(cFlex, 1.0f);
    };
    if (axis != MainAxis()) {
        // Across: each child fills the room when it expands, else takes its preferred size within it.
        for (RectTransform* c : children) {
            float cMin, cPref, cFlex;
            values(*c, cMin, cPref, cFlex);
            float size = Along(c->Size(), axis);
            // The upper bound is raised to the minimum because clamp needs ordered bounds; a child
            // whose minimum exceeds the room overflows instead of shrinking further.
            if (control)
                size = cFlex > 0 ? std::max(cMin, available)
                                 : std::clamp(cPref, cMin, std::max(cMin, available));
            PlaceChild(*c, axis, PaddingStart(axis) + (available - size) * alignment, size);
        }
        return;
    }
    // Along: below the preferred total the sizes shrink from preferred towards minimum; above it the rest
    // goes to the flexible children by their weights; what is left over is placed by the alignment.
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (RectTransform* c : children) {
        float cMin, cPref, cFlex;
        values(*c, cMin, cPref, cFlex);
        totalMin += cMin;
        totalPref += cPref;
        totalFlex += cFlex;
    }
    const float gaps = children.size() > 1 ? Spacing * static_cast<float>(children.size() - 1) : 0;
    const float room = available - gaps;
    // Two children with minimum 20 and preferred 60 in a room of 80 give (80 - 40) / (120 - 40) =
    // 0.5, so each gets 40. Below the total minimum the factor stays at 0 and the children
    // overflow. Equal totals take 1, which avoids dividing by zero.
    const float shrink =
        totalPref > totalMin ? std::clamp((room - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 1;
    const float extra = room > totalPref ? room - totalPref : 0;
    float used = gaps;
    std::vector<float> slots;
    for (RectTransform* c : children) {
        float cMin, cPref, cFlex;
        values(*c, cMin, cPref, cFlex);
        float slot = cMin + (cPref - cMin) * shrink;
        // Room beyond the preferred total is split by weight: with 40 extra and weights 1 and 3,
        // the children gain 10 and 30. The test keeps a total of zero out of the division.
        if (totalFlex > 0)
            slot += extra * cFlex / totalFlex;
        slots.push_back(slot);
        used += slot;
    }
    // The start depends on the sum of all slots, hence the separate loop before. When the children
    // overflow, the leftover counts as 0 and they begin at the padding whatever the alignment.
    float position = PaddingStart(axis) + std::max(0.0f, available - used) * alignment;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        const float size = control ? slots[i] : Along(c.Size(), axis);
        // A child that keeps its own size sits in its slot by the alignment.
        PlaceChild(c, axis, position + (slots[i] - size) * alignment, size);
        position += slots[i] + Spacing;
    }
}

// Divisions round up so that a partly filled line counts: 7 children in 3 columns need (7 + 2) / 3
// = 3 rows.
void GridLayoutGroup::GridSize(int& columns, int& rows) const {
    const int n = static_cast<int>(LayoutChildren().size());
    const int count = std::max(1, ConstraintCount);
    if (Constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        rows = (n + columns - 1) / columns;
    } else if (Constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
    } else {
        const RectTransform* self = GetGameObject().GetComponent<RectTransform>();
        const float width = self ? self->Size().x - PaddingAlong(0) : 0;
        const float step = CellSize.x + Spacing.x;
        // The last column has no gap after it, so one spacing is added to the width: 320 wide with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small constant keeps a rounding
        // error from losing a column that just fits.
        columns =
            step > 0 ? std::max(1, static_cast<int>(std::floor((width + Spacing.x + 1e-3f) / step))) : 1;
        // No more columns than children, so alignment works on the columns in use, but at least 1
        // for the division below.
        columns = std::max(1, std::min(columns, n));
        rows = (n + columns - 1) / columns;
    }
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
}

void GridLayoutGroup::CalculateLayout(int axis) {
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    const int n = static_cast<int>(LayoutChildren().size());
    int columns = 0, rows = 0;
    GridSize(columns, rows);
    float min = 0, preferred = 0;
    const float cell = Along(CellSize, axis), gap = Along(Spacing, axis);
    const auto span = [&](int cells) {
        return cells > 0 ? cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1) : 0;
    };
    if (axis == 0) {
        // The width is what is being worked out here, so columns derived from it cannot be used.
        // The minimum is one column and the preferred shape is roughly square: 10 children ask for
        // 4 columns.
        if (Constraint == GridConstraint::Flexible) {
            min = span(std::min(n, 1));
            preferred = span(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        } else {
            min = preferred = span(columns);
        }
    } else {
        // For a flexible grid the row count follows from the current width, which a rebuild has
        // set before it measures heights.
        min = preferred = span(rows);
    }
    self->layout.min[axis] = min + PaddingAlong(axis);
    self->layout.preferred[axis] = preferred + PaddingAlong(axis);
    self->layout.flexible[axis] = 0;
}

void GridLayoutGroup::SetLayout(int axis) {
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self)
        return;
    const std::vector<RectTransform*> children = LayoutChildren();
    int columns = 0, rows = 0;
    GridSize(columns, rows);
    // No children means zero rows or zero columns, and the divisions and remainders below would
    // divide by zero.
    if (columns == 0 || rows == 0)
        return;
    const float cell = Along(CellSize, axis), gap = Along(Spacing, axis);
    const int cells = axis == 0 ? columns : rows;
    const float block = cell * static_cast<float>(cells) + gap * static_cast<float>(cells - 1);
    const float available = Along(self->Size(), axis) - PaddingAlong(axis);
    // The block of cells is aligned as a whole, so a partly filled last line is not aligned on its
    // own.
    const float start = PaddingStart(axis) + (available - block) * AlignmentAlong(axis);
    const bool fromRight = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
    const bool fromBottom = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;
    for (size_t i = 0; i < children.size(); ++i) {
        const int k = static_cast<int>(i);
        // With 3 columns and 2 rows, child 4 lands in column 1, row 1 when filling along rows, and
        // in column 2, row 0 when filling along columns.
        int column = StartAxis == GridAxis::Horizontal ? k % columns : k / rows;
        int row = StartAxis == GridAxis::Horizontal ? k / columns : k % rows;
        // Mirroring the index makes the filling begin at the opposite side while the block keeps
        // its place.
        if (fromRight)
            column = columns - 1 - column;
        if (fromBottom)
            row = rows - 1 - row;
        const int index = axis == 0 ? column : row;
        PlaceChild(*children[i], axis, start + static_cast<float>(index) * (cell + gap), cell);
    }
}

namespace Layout {

void Rebuild(RectTransform& root) {
    std::vector<Node> nodes = Tree(root);
    MarkSized(nodes);
    // The horizontal axis is finished first because heights may depend on widths, as the rows of a
    // flexible grid do.
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(nodes, axis);
        Set(nodes, axis);
    }
    // Comes last, so marks set during the pass are cleared as well.
    ClearDirty(root);
}

namespace {

const RectTransform::LayoutSizes& Measured(RectTransform& rect, int axis) {
    // The nodes are not passed through MarkSized, so all keep their default and are measured;
    // otherwise a plain rectangle without group or fitter would be skipped. Records below are
    // overwritten too, but no rectangle is changed, and heights are measured at the current
    // widths.
    std::vector<Node> nodes = Tree(rect);
    Calculate(nodes, axis);
    return rect.layout;
}

}  // namespace

float MinSize(RectTransform& rect, int axis) {
    return Measured(rect, axis).min[axis];
}

float PreferredSize(RectTransform& rect, int axis) {
    return Measured(rect, axis).preferred[axis];
}

float FlexibleSize(RectTransform& rect, int axis) {
    return Measured(rect, axis).flexible[axis];
}

}  // namespace Layout

}  // namespace Engine
