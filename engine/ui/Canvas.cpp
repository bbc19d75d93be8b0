/*
 * Works out which canvas governs an object, how screen and canvas coordinates map, and in what
 * order graphics draw. OnEnable and OnDisable maintain one shared list of canvases; SortedCanvases
 * filters and sorts it, and Collect walks the subtree of each canvas chosen. Pixel area, display
 * and scale are read from the root canvas, so those settings have no effect on a canvas nested
 * under an enabled one. The CanvasGroup queries climb from an object and combine the groups they
 * meet.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Enabled canvases in the order they were enabled.
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> list;
    return list;
}

// Disabled canvases are passed over, so a canvas with only disabled ones above it counts as a
// root.
const Canvas* ParentCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled())
            return c;
    return nullptr;
}

// Depth first, parent before children, so a child's graphics come later in the list than its
// parent's. An inactive object cuts off its whole subtree.
void Collect(const GameObject& object, const Canvas& owner, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    // The owner must be let through even when it overrides sorting itself, or its own list would
    // be empty. Nested canvases that do not override are collected with the owner.
    if (const Canvas* c = object.GetComponent<Canvas>();
        c && c != &owner && c->Enabled() && c->OverrideSorting)
        return;  // draws in its own place
    for (const auto& component : object.Components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->Enabled() && !g->IsDestroying())
            out.push_back(g);
    for (const Transform* child : object.GetTransform().Children())
        Collect(child->GetGameObject(), owner, out);
}

}  // namespace

void Canvas::Awake() {
    // A canvas lays its children out in a rectangle of its own.
    if (!GetGameObject().GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    auto& list = EnabledCanvases();
    // Keeps the order of the remaining canvases, which decides ties in SortedCanvases.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::RootCanvas() {
    // as_const selects the const overload below; without it this method would call itself
    // endlessly.
    return const_cast<Canvas&>(std::as_const(*this).RootCanvas());
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* parent = ParentCanvas(*c))
        c = parent;
    return *c;
}

// The nearest canvas, starting with this one, that overrides sorting, or else the root.
const Canvas& Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->OverrideSorting) {
        const Canvas* parent = ParentCanvas(*c);
        if (!parent)
            break;
        c = parent;
    }
    return *c;
}

RectTransform* Canvas::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

PixelRect Canvas::PixelArea() const {
    const Canvas& root = RootCanvas();
    // Without a camera set, this mode falls back to the full graphics size below.
    if (root.RenderMode == CanvasRenderMode::ScreenSpaceCamera)
        if (const Camera* camera = root.WorldCamera.Get())
            return camera->PixelRect();
    return {0, 0, Graphics::Width(), Graphics::Height()};
}

int Canvas::TargetDisplay() const {
    const Canvas& root = RootCanvas();
    if (root.RenderMode == CanvasRenderMode::ScreenSpaceCamera)
        if (const Camera* camera = root.WorldCamera.Get())
            return camera->TargetTexture() ? 0 : camera->TargetDisplay();
    return 0;
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    if (root.ScaleMode == CanvasScaleMode::ConstantPixelSize)
        return root.ConstantScaleFactor > 0 ? root.ConstantScaleFactor : 1.0f;
    const PixelRect area = PixelArea();
    const Vector2 ref = root.ReferenceResolution;
    // Written as !(x > 0) so that NaN is caught too; the logarithms below need positive sizes.
    if (!(ref.x > 0) || !(ref.y > 0) || area.width <= 0 || area.height <= 0)
        return 1;
    // Blended in log space, so that half as wide and twice as high gives 1 at a match of 0.5.
    const float w = std::log2(static_cast<float>(area.width) / ref.x);
    const float h = std::log2(static_cast<float>(area.height) / ref.y);
    const float match = std::clamp(root.MatchWidthOrHeight, 0.0f, 1.0f);
    // A match of 0 follows the width alone, 1 the height alone. For a 1920 x 1080 area and a 960 x
    // 1080 reference, w is 1 and h is 0: the scale is 2 at match 0, about 1.41 at 0.5 and 1 at 1.
    return std::exp2(w + (h - w) * match);
}

// The inverse of CanvasToScreen: with the area starting at (100, 0) and a scale of 2, screen (300,
// 50) is canvas (100, 25).
Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const PixelRect area = PixelArea();
    const float scale = ScaleFactor();
    return (screen - Vector2{static_cast<float>(area.x), static_cast<float>(area.y)}) / scale;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    const PixelRect area = PixelArea();
    return Vector2{static_cast<float>(area.x), static_cast<float>(area.y)} + canvas * ScaleFactor();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (IsActiveAndEnabled())
        Collect(GetGameObject(), *this, out);
    return out;
}

std::vector<Canvas*> Canvas::SortedCanvases() {
    std::vector<Canvas*> out;
    // Only canvases that sort for themselves are kept. The others are reached by Collect through
    // their sorting canvas, and listing them here would draw their graphics twice.
    for (Canvas* c : EnabledCanvases())
        if (c->IsActiveAndEnabled() && !c->IsDestroying() && &c->SortingCanvas() == c)
            out.push_back(c);
    // The sort must be stable, so that canvases of equal SortingOrder stay in the order they were
    // enabled.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder < b->SortingOrder; });
    return out;
}

std::vector<Graphic*> Canvas::AllGraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (const Canvas* c : SortedCanvases())
        Collect(c->GetGameObject(), *c, out);
    return out;
}

// Unlike ParentCanvas, the search begins at the object itself.
Canvas* Canvas::Of(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->Enabled())
            return c;
    return nullptr;
}

namespace {

template <class Fn>
void VisitGroups(const GameObject& object, Fn&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (const CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled())
                continue;
            visit(*g);
            // A group that ignores its parents still counts, as do the other enabled groups on its
            // object; the climb ends only after them.
            stop = stop || g->IgnoreParentGroups;
        }
        if (stop)
            return;
    }
}

}  // namespace

// Alphas multiply: 0.5 inside 0.5 gives 0.25, and no group at all gives 1.
float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1;
    VisitGroups(object, [&](const CanvasGroup& g) { alpha *= g.Alpha; });
    return alpha;
}

// One enabled group that is not interactable is enough to refuse, unless a group below it cuts off
// the climb.
bool CanvasGroup::GroupAllowsInteraction(const GameObject& object) {
    bool allowed = true;
    VisitGroups(object, [&](const CanvasGroup& g) { allowed = allowed && g.Interactable; });
    return allowed;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    VisitGroups(object, [&](const CanvasGroup& g) { blocks = blocks && g.BlocksRaycasts; });
    return blocks;
}

}  // namespace Engine
