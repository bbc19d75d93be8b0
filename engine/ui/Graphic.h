#pragma once
// What draws in a canvas. A graphic builds its triangles in its rectangle's local coordinates (the pivot at
// the origin); the draw pass moves them to output pixels, multiplies the colour by the canvas groups' alpha
// and clips them to the masks above. A disabled graphic draws nothing and is never hit, while its object and
// children stay.

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class Canvas;
class RectTransform;
class Texture;

struct UiVertex {
    Vector2 position;  // local coordinates
    Vector2 uv;
    Color color;
};

// Triangles of one graphic, three vertices each.
class UiMesh {
public:
    std::vector<UiVertex> vertices;
    // Two triangles of an axis-aligned quad.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    // A quad of four corners given counter-clockwise from the bottom left.
    void AddQuad(const UiVertex (&corners)[4]);
    void AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    void Clear() { vertices.clear(); }
};

// What a graphic knows of where it is drawn while it builds its mesh.
struct UiDrawContext {
    float pixelsPerUnit = 1;  // output pixels per local unit (canvas scale times the transforms' scale)
    // The canvas' scale alone: text rasterises at this, so that a scaling animation stretches the glyphs it
    // has instead of making new ones at every step.
    float rasterPixelsPerUnit = 1;
};

class Graphic : public Component {
public:
    Engine::Color Color() const { return color_; }
    void SetColor(Engine::Color color) { color_ = color; }
    bool RaycastTarget = true;

    template <class F>
    void Fields(F& f) {
        f("Color", color_);
        f("RaycastTarget", RaycastTarget);
    }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // The triangles in local coordinates.
    virtual void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const = 0;
    // The picture the triangles sample; none for plain colour.
    virtual std::shared_ptr<const Texture> MainTexture() const { return nullptr; }
    // Whether the mesh is snapped to whole output pixels (text, for crisp glyphs).
    virtual bool SnapsToPixels() const { return false; }

    // Whether a hit test at an output pixel point finds this graphic: drawn, a raycast target, inside its
    // rectangle and every mask above it, with no canvas group above it letting hits through.
    virtual bool Raycast(Vector2 screen) const;

    // Sizes for layout groups, per axis (0 horizontal, 1 vertical); a negative value offers none.
    virtual float MinSize(int axis) const { return (void)axis, -1.0f; }
    virtual float PreferredSize(int axis) const { return (void)axis, -1.0f; }
    virtual float FlexibleSize(int axis) const { return (void)axis, -1.0f; }

    // The colour with the canvas groups' alpha applied, as the draw pass uses it.
    Engine::Color DrawnColor() const;

    void Awake() override;

protected:
    Engine::Color color_ = Engine::Color::White();
};

}  // namespace Engine
