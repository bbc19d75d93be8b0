/*
 * Works out where a UI rectangle lies from its anchors, pivot, anchored position and size delta,
 * and maps it to output pixels. Sizes and matrices are not cached: each call climbs the parents
 * until a root canvas, or a parent without a RectTransform, ends the climb. The setters end in
 * Changed, which marks the layout dirty and copies the new position to the Transform. Rotation and
 * scale flow the other way, read from the Transform in LocalToScreen.
 */
#include "engine/ui/RectTransform.h"

#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

// The root canvas on this very object, if any.
const Canvas* RootCanvasHere(const RectTransform& rt) {
    const Canvas* c = rt.GetGameObject().GetComponent<Canvas>();
    return c && c->IsRootCanvas() ? c : nullptr;
}

}  // namespace

bool RectMatrix::Invert(RectMatrix& inverse) const {
    const float det = x.x * y.y - y.x * x.y;
    // The negated comparison makes a NaN determinant fail too; `inverse` is then left untouched.
    if (!(std::fabs(det) > 1e-12f))
        return false;
    const float inv = 1.0f / det;
    inverse.x = {y.y * inv, -x.y * inv};
    inverse.y = {-y.x * inv, x.x * inv};
    // The old origin has to map to zero: a scale of 2 with origin 10 inverts to a scale of 0.5
    // with origin -5.
    inverse.origin = -(inverse.x * origin.x + inverse.y * origin.y);
    return true;
}

// Fields hands out the members themselves, not the setters, so values written that way reach the
// Transform here.
void RectTransform::Awake() {
    Changed();
}

// Only this object's Transform is written. Children of a resized rectangle keep their old
// Transform positions until SyncTransform runs on them.
void RectTransform::Changed() {
    dirty_ = true;
    SyncTransform();
}

void RectTransform::SyncTransform() {
    SyncTransform(ParentRect());
}

// The pivot also picks the reference point between the anchors: in a parent 400 wide, with anchors
// 0 and 1 and pivot 0.25, the anchored position counts from 100 past the left edge.
void RectTransform::SyncTransform(const Engine::Rect& parent) {
    // The Transform follows, so that world positions of UI objects read sensibly (z is kept).
    const Vector2 p =
        parent.Min() + Mul(parent.Size(), LerpV(anchorMin_, anchorMax_, pivot_)) + anchoredPosition_;
    Transform& t = GetTransform();
    const Vector3 old = t.LocalPosition();
    if (old.x != p.x || old.y != p.y)
        t.SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    anchorMin_ = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    anchorMax_ = v;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    pivot_ = v;
    Changed();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    Changed();
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition_ - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition_ + Mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

// Moves the bottom left corner and leaves the top right one. With pivot 0.5, size delta 100 and
// position 0, a new offset of -30 is a delta of 20: size delta 80, position 10, so the corners are
// at -30 and still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 delta = v - OffsetMin();
    sizeDelta_ = sizeDelta_ - delta;
    anchoredPosition_ = anchoredPosition_ + Mul(delta, Vector2{1 - pivot_.x, 1 - pivot_.y});
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 delta = v - OffsetMax();
    sizeDelta_ = sizeDelta_ + delta;
    // The pivot moves by its own fraction of the growth, which cancels out in OffsetMin.
    anchoredPosition_ = anchoredPosition_ + Mul(delta, pivot_);
    Changed();
}

RectTransform* RectTransform::ParentRectTransform() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Engine::Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = ParentRectTransform())
        return parent->Rect();
    return {0, 0, static_cast<float>(Graphics::Width()), static_cast<float>(Graphics::Height())};
}

Vector2 RectTransform::SizeIn(const Engine::Rect* parent) const {
    if (const Canvas* canvas = RootCanvasHere(*this)) {
        const PixelRect area = canvas->PixelArea();
        const float scale = canvas->ScaleFactor();
        // A scale of zero, below zero or NaN gives an empty size rather than a division by it.
        if (!(scale > 0))
            return {};
        return {static_cast<float>(area.width) / scale, static_cast<float>(area.height) / scale};
    }
    const Vector2 parentSize = parent ? parent->Size() : ParentRect().Size();
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Vector2 RectTransform::Size() const {
    return SizeIn(nullptr);
}

Engine::Rect RectTransform::Rect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Engine::Rect RectTransform::RectIn(const Engine::Rect& parent) const {
    const Vector2 size = SizeIn(&parent);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PositionInParent() const {
    const Engine::Rect parent = ParentRect();
    return parent.Min() + Mul(parent.Size(), LerpV(anchorMin_, anchorMax_, pivot_)) + anchoredPosition_;
}

// With a parent 400 wide and anchors 0.25 and 0.75 the anchors span 200, so a wanted 300 is stored
// as 100. The anchored position stays, so the rectangle grows around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const Vector2 parent = ParentRect().Size();
    if (i == 0)
        sizeDelta_.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
    Changed();
}

void RectTransform::SetAnchorsKeepingOffsets(Vector2 anchorMin, Vector2 anchorMax) {
    // The corners in the parent's coordinates stay; offsets are measured again from the new anchors.
    const Engine::Rect parent = ParentRect();
    // In a parent from 0 to 400, a centred 100 has corners 150 and 250. New anchors 0 and 1 give
    // offsets 150 and -150, so size delta -300, and the size is still 100.
    const Vector2 oldMinAnchor = parent.Min() + Mul(parent.Size(), anchorMin_);
    const Vector2 oldMaxAnchor = parent.Min() + Mul(parent.Size(), anchorMax_);
    const Vector2 cornerMin = oldMinAnchor + OffsetMin();
    const Vector2 cornerMax = oldMaxAnchor + OffsetMax();
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    const Vector2 newMinAnchor = parent.Min() + Mul(parent.Size(), anchorMin_);
    const Vector2 newMaxAnchor = parent.Min() + Mul(parent.Size(), anchorMax_);
    const Vector2 offsetMin = cornerMin - newMinAnchor;
    const Vector2 offsetMax = cornerMax - newMaxAnchor;
    sizeDelta_ = offsetMax - offsetMin;
    anchoredPosition_ = offsetMin + Mul(sizeDelta_, pivot_);
    Changed();
}

RectMatrix RectTransform::LocalToScreen() const {
    if (const Canvas* canvas = RootCanvasHere(*this)) {
        // The root covers its canvas' area: reference pixels times the scale factor.
        const PixelRect area = canvas->PixelArea();
        const float scale = canvas->ScaleFactor();
        const Vector2 size = Size();
        RectMatrix m;
        m.origin = Vector2{static_cast<float>(area.x), static_cast<float>(area.y)} +
                   Vector2{pivot_.x * size.x, pivot_.y * size.y} * scale;
        m.x = {scale, 0};
        m.y = {0, scale};
        return m;
    }
    RectMatrix local;
    local.origin = PositionInParent();
    const Transform& t = GetTransform();
    const Quaternion r = t.LocalRotation();
    const Vector3 s = t.LocalScale();
    // The turned axes lose their z below, so a rotation about x or y only foreshortens: 60 degrees
    // about y halves the width.
    const Vector3 ax = r * Vector3{s.x, 0, 0};
    const Vector3 ay = r * Vector3{0, s.y, 0};
    local.x = {ax.x, ax.y};
    local.y = {ay.x, ay.y};
    if (const RectTransform* parent = ParentRectTransform())
        return parent->LocalToScreen() * local;
    return local;  // a root without a canvas sits in output pixels
}

void RectTransform::GetWorldCorners(std::array<Vector3, 4>& corners) const {
    const RectMatrix m = LocalToScreen();
    const Engine::Rect r = Rect();
    const Vector2 points[4] = {{r.x, r.y}, {r.x, r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 p = m.Apply(points[i]);
        corners[static_cast<size_t>(i)] = {p.x, p.y, 0};
    }
}

Engine::Rect RectTransform::ScreenRect() const {
    std::array<Vector3, 4> c;
    GetWorldCorners(c);
    Vector2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vector3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Engine::Rect::MinMax(lo, hi);
}

Engine::Rect RectTransform::ScreenRect(const Canvas& canvas) const {
    const Engine::Rect r = ScreenRect();
    return Engine::Rect::MinMax(canvas.ScreenToCanvas(r.Min()), canvas.ScreenToCanvas(r.Max()));
}

bool RectTransform::ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local) {
    RectMatrix inverse;
    if (!rect.LocalToScreen().Invert(inverse))
        return false;
    local = inverse.Apply(screen);
    return true;
}

}  // namespace Engine
