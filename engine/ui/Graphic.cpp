/*
 * Stores quads and triangles as a flat vertex list and answers where a graphic sits, how it is
 * tinted and whether a point hits it. Rectangle and canvas are looked up through the game object
 * at each call, so both may be null and callers check. The hit test goes through flags, canvas,
 * groups and masks before it converts the point to local coordinates.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void UiMesh::AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color) {
    const UiVertex corners[4] = {{{min.x, min.y}, {uvMin.x, uvMin.y}, color},
                                 {{max.x, min.y}, {uvMax.x, uvMin.y}, color},
                                 {{max.x, max.y}, {uvMax.x, uvMax.y}, color},
                                 {{min.x, max.y}, {uvMin.x, uvMax.y}, color}};
    AddQuad(corners);
}

void UiMesh::AddQuad(const UiVertex (&c)[4]) {
    // The two triangles share the diagonal from corner 0 to corner 2 and keep the winding of the
    // corners.
    vertices.insert(vertices.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
}

void UiMesh::AddTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    vertices.insert(vertices.end(), {a, b, c});
}

void Graphic::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

Engine::Color Graphic::DrawnColor() const {
    Engine::Color c = color_;
    c.a *= CanvasGroup::GroupAlpha(GetGameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screen) const {
    if (!RaycastTarget || !IsActiveAndEnabled() || IsDestroying())
        return false;
    const RectTransform* rt = GetRectTransform();
    const Canvas* canvas = GetCanvas();
    if (!rt || !canvas || !canvas->IsActiveAndEnabled())
        return false;
    if (!CanvasGroup::GroupBlocksRaycasts(GetGameObject()))
        return false;
    // Without a mask above there is no clip, and the point passes.
    if (const auto clip = RectMask::ClipOf(GetGameObject()); clip && !clip->Contains(screen))
        return false;
    Vector2 local;
    return RectTransform::ScreenPointToLocal(*rt, screen, local) && rt->Rect().Contains(local);
}

}  // namespace Engine
