#pragma once
// The rectangle of a UI object, placed in its parent's rectangle. Anchors are fractions of the parent's
// rectangle (0..1 each way, y up); where the two anchors differ the rectangle stretches with the parent and
// the offsets are margins to the anchors. The pivot (fractions of the own rectangle) is the point the
// anchored position places, and the centre of the Transform's rotation and scale, which the object's
// Transform keeps. Coordinates are the canvas' reference pixels; "world" points and corners are output pixels
// from the bottom left.

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <array>

namespace Engine {

class Canvas;

enum class RectAxis { Horizontal, Vertical };

// A 2D affine map: p' = origin + x * p.x + y * p.y.
struct RectMatrix {
    Vector2 origin;
    Vector2 x{1, 0};
    Vector2 y{0, 1};
    Vector2 Apply(Vector2 p) const { return origin + x * p.x + y * p.y; }
    Vector2 ApplyVector(Vector2 v) const { return x * v.x + y * v.y; }
    RectMatrix operator*(const RectMatrix& inner) const {
        return {Apply(inner.origin), ApplyVector(inner.x), ApplyVector(inner.y)};
    }
    // False when the map flattens the plane (a scale of 0).
    bool Invert(RectMatrix& inverse) const;
};

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v);
    // The corners' offsets from their anchors: bottom left and top right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local coordinates, the pivot at the origin.
    Engine::Rect Rect() const;
    Vector2 Size() const;
    // Makes the size along one axis `size` with the anchors as they are (a stretched rectangle gets the
    // difference as its size delta).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Keeps the corners where they are while the anchors change.
    void SetAnchorsKeepingOffsets(Vector2 anchorMin, Vector2 anchorMax);

    // The parent's rectangle (the output's for a root): what the anchors refer to. The root of a canvas
    // takes its size from the canvas (its area in reference pixels), not from anchors.
    Engine::Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Local coordinates to output pixels, through every parent up to the canvas.
    RectMatrix LocalToScreen() const;
    // Bottom left, top left, top right, bottom right, in output pixels (z 0).
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;
    // The bounding box of the corners in output pixels.
    Engine::Rect ScreenRect() const;
    // The same box in a canvas' reference pixels, from that canvas' bottom left.
    Engine::Rect ScreenRect(const Canvas& canvas) const;
    // An output pixel point in the rectangle's local coordinates; false when the rectangle has no area.
    static bool ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local);

    // Marked on every change of the rectangle; the layout pass clears it.
    bool IsLayoutDirty() const { return dirty_; }
    void SetLayoutDirty() { dirty_ = true; }
    void ClearLayoutDirty() { dirty_ = false; }

    // The local position of the pivot in the parent's local coordinates (also written to the Transform).
    Vector2 PositionInParent() const;
    // Writes that position to the Transform again (after the parent's rectangle changed).
    void SyncTransform();
    // The same two for a parent rectangle already known, as the layout pass walks down the tree with it:
    // each rectangle is then worked out once, not once for every descendant.
    Engine::Rect RectIn(const Engine::Rect& parent) const;
    void SyncTransform(const Engine::Rect& parent);

    void Awake() override;

    template <class F>
    void Fields(F& f) {
        f("AnchorMin", anchorMin_);
        f("AnchorMax", anchorMax_);
        f("Pivot", pivot_);
        f("AnchoredPosition", anchoredPosition_);
        f("SizeDelta", sizeDelta_);
    }

    // The layout pass' working values for this rectangle (min, preferred, flexible per axis): kept up to date
    // for groups and for what a group or a fitter sizes, not for a rectangle whose sizes nothing reads.
    struct LayoutSizes {
        float min[2] = {0, 0};
        float preferred[2] = {0, 0};
        float flexible[2] = {0, 0};
    };
    LayoutSizes layout;

private:
    void Changed();
    // The size, from the canvas for a canvas' root, else from the parent's rectangle (found when none given).
    Vector2 SizeIn(const Engine::Rect* parent) const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    bool dirty_ = true;
};

}  // namespace Engine
