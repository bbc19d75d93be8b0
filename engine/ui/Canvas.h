#pragma once
// The root of a UI tree, and groups that fade or switch off parts of one.
//
// A root canvas covers the whole output (overlay) or one camera's viewport (one canvas per split-screen
// player). Its rectangle is that area in reference pixels: with ScaleWithScreenSize the scale factor blends
// the width and height ratios to ReferenceResolution geometrically by MatchWidthOrHeight (0 width, 1 height).
// Canvases draw after every 3D camera, lower SortingOrder first; a nested canvas draws with its root unless
// it overrides the sorting. Within one canvas graphics draw in hierarchy order.

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <vector>

namespace Engine {

class Graphic;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> WorldCamera;  // the camera whose viewport a camera canvas covers (the output without one)
    int SortingOrder = 0;
    bool OverrideSorting = false;  // a nested canvas with its own SortingOrder
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 ReferenceResolution{1920, 1080};
    float MatchWidthOrHeight = 0.5f;
    float ConstantScaleFactor = 1;  // with ConstantPixelSize

    template <class F>
    void Fields(F& f) {
        f("RenderMode", RenderMode);
        f("WorldCamera", WorldCamera);
        f("SortingOrder", SortingOrder);
        f("OverrideSorting", OverrideSorting);
        f("ScaleMode", ScaleMode);
        f("ReferenceResolution", ReferenceResolution);
        f("MatchWidthOrHeight", MatchWidthOrHeight);
        f("ConstantScaleFactor", ConstantScaleFactor);
    }

    // Output pixels per reference pixel (the root's; a nested canvas reports its root's).
    float ScaleFactor() const;
    // The area a root canvas covers, in output pixels.
    PixelRect PixelArea() const;
    // The display it is drawn on: its camera's for a camera's canvas, else the first.
    int TargetDisplay() const;
    // An output pixel point in reference pixels from the canvas' bottom left.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    Vector2 CanvasToScreen(Vector2 canvas) const;

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    // The canvas that sorts this one: itself when root or overriding, else its parent canvas' sorter.
    const Canvas& SortingCanvas() const;
    int EffectiveSortingOrder() const { return SortingCanvas().SortingOrder; }
    RectTransform* GetRectTransform() const;

    // The active, enabled graphics this canvas draws (nested canvases that override sorting draw their own),
    // back to front.
    std::vector<Graphic*> GraphicsInDrawOrder() const;
    // Every enabled canvas that sorts itself (roots and overriding nested ones), back to front.
    static std::vector<Canvas*> SortedCanvases();
    // Every drawn graphic of every canvas, back to front: the order hit tests walk in reverse.
    static std::vector<Graphic*> AllGraphicsInDrawOrder();
    // The canvas a UI object is drawn on (the nearest enabled one above it, itself included).
    static Canvas* Of(const GameObject& object);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Fades and switches off everything below it. Alpha multiplies the graphics' alpha; Interactable false turns
// the controls below it off; BlocksRaycasts false lets hit tests pass through. IgnoreParentGroups stops the
// groups above it from counting.
class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    template <class F>
    void Fields(F& f) {
        f("Alpha", Alpha);
        f("Interactable", Interactable);
        f("BlocksRaycasts", BlocksRaycasts);
        f("IgnoreParentGroups", IgnoreParentGroups);
    }

    // What the enabled groups on an object and above it make of it.
    static float GroupAlpha(const GameObject& object);
    static bool GroupAllowsInteraction(const GameObject& object);
    static bool GroupBlocksRaycasts(const GameObject& object);
};

}  // namespace Engine
