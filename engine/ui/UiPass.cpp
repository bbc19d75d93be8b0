/*
 * Turns canvases into batches of textured triangles in output pixels and hands them to the
 * overlay. Run lays out the root canvases first, then has BuildCanvas add every sorted canvas to
 * one shared list, so neighbours in draw order can merge, and submits the list last. Two
 * file-level flags serve frames that nobody draws: the draw hook either lays out at once or marks
 * the layout as owed, and the next LayoutAll, often reached through EnsureLaidOut, settles it.
 */
#include "engine/ui/UiPass.h"

#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <optional>

namespace Engine::UiPass {
namespace {

// Rounds outward, so a pixel that is only partly covered stays inside: x from 10.2 to 20.5 gives
// 10 to 21, a width of 11. An inverted rectangle gets size 0, which BuildCanvas drops.
PixelRect ToPixels(const Engine::Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.XMax())), y1 = static_cast<int>(std::ceil(r.YMax()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool layoutEachFrame = true;
bool layoutOwed = false;

}  // namespace

void SetLayoutEachFrame(bool layout) {
    layoutEachFrame = layout;
}

void EnsureLaidOut() {
    if (layoutOwed)
        LayoutAll();
}

void LayoutAll() {
    // Cleared before the rebuilds, so that an EnsureLaidOut call made during one of them does not
    // start LayoutAll again.
    layoutOwed = false;
    for (Canvas* canvas : Canvas::SortedCanvases())
        if (canvas->IsRootCanvas())
            if (RectTransform* rt = canvas->GetRectTransform())
                Layout::Rebuild(*rt);
}

void BuildCanvas(const Canvas& canvas, std::vector<OverlayBatch>& batches) {
    UiMesh mesh;
    const int order = canvas.SortingOrder;
    const int display = canvas.TargetDisplay();
    // A camera's canvas stays in that camera's part of the output (split screen).
    std::optional<Engine::Rect> viewport;
    // The render mode is read from the root, while area, order and display come from the canvas
    // itself. In other modes the viewport stays empty and only masks clip.
    if (const Canvas& root = canvas.RootCanvas(); root.RenderMode == CanvasRenderMode::ScreenSpaceCamera) {
        const PixelRect a = canvas.PixelArea();
        viewport = Engine::Rect(static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.width),
                                static_cast<float>(a.height));
    }
    for (const Graphic* g : canvas.GraphicsInDrawOrder()) {
        const RectTransform* rt = g->GetRectTransform();
        if (!rt)
            continue;
        const RectMatrix m = rt->LocalToScreen();
        UiDrawContext context;
        // The root of the determinant is the mean scale whatever the rotation: axis scales of 2
        // and 8 give 4. Mirroring makes the determinant negative, and without fabs the root would
        // be NaN.
        context.pixelsPerUnit = std::sqrt(std::fabs(m.x.x * m.y.y - m.y.x * m.x.y));
        context.rasterPixelsPerUnit = canvas.ScaleFactor();
        mesh.Clear();
        g->PopulateMesh(mesh, context);
        if (mesh.vertices.empty())
            continue;
        const float alpha = CanvasGroup::GroupAlpha(g->GetGameObject());
        // Negated so that a NaN alpha is skipped along with zero and negative ones.
        if (!(alpha > 0))
            continue;
        auto clip = RectMask::ClipOf(g->GetGameObject());
        if (viewport)
            clip = clip ? Engine::Rect::Intersect(*clip, *viewport) : *viewport;
        OverlayBatch batch;
        batch.texture = g->MainTexture();
        batch.order = order;
        batch.display = display;
        if (clip) {
            batch.scissor = true;
            batch.scissorRect = ToPixels(*clip);
            if (batch.scissorRect.width == 0 || batch.scissorRect.height == 0)
                continue;
        }
        batch.vertices.reserve(mesh.vertices.size());
        for (const UiVertex& v : mesh.vertices) {
            Color c = v.color;
            c.a *= alpha;
            batch.vertices.push_back({m.Apply(v.position), v.uv, c});
        }
        // The tolerance is relative: at a raster scale of 2, scales from about 1.998 to 2.002
        // count as equal.
        const bool atRasterSize = std::fabs(context.pixelsPerUnit - context.rasterPixelsPerUnit) <=
                                  1e-3f * context.rasterPixelsPerUnit;
        if (g->SnapsToPixels() && atRasterSize) {
            // Each quad keeps its size and moves its first corner onto a whole pixel, so glyphs drawn at
            // their raster size are sampled texel for pixel.
            for (size_t i = 0; i + 6 <= batch.vertices.size(); i += 6) {
                const Vector2 p = batch.vertices[i].position;
                // A first corner at (10.3, 5.6) gives a shift of (-0.3, 0.4) for all six vertices;
                // rounding each corner by itself could change the quad's size.
                const Vector2 d{std::round(p.x) - p.x, std::round(p.y) - p.y};
                for (size_t k = i; k < i + 6; ++k)
                    batch.vertices[k].position = batch.vertices[k].position + d;
            }
        }
        // Only the last batch is a candidate: joining an earlier one would draw this graphic
        // beneath whatever was batched in between.
        OverlayBatch* last = batches.empty() ? nullptr : &batches.back();
        if (last && last->texture == batch.texture && last->scissor == batch.scissor &&
            (!batch.scissor || last->scissorRect == batch.scissorRect) && last->order == batch.order &&
            last->display == batch.display) {
            last->vertices.insert(last->vertices.end(), batch.vertices.begin(), batch.vertices.end());
        } else {
            batches.push_back(std::move(batch));
        }
    }
}

void Run() {
    LayoutAll();
    std::vector<OverlayBatch> batches;
    // Read after the layout, so only growth during the builds below causes a second build.
    const std::uint64_t growths = Font::AtlasGrowths();
    for (const Canvas* canvas : Canvas::SortedCanvases())
        BuildCanvas(*canvas, batches);
    if (Font::AtlasGrowths() != growths) {
        // Text built before an atlas grew points at the old rows: once more, with every glyph in place.
        batches.clear();
        for (const Canvas* canvas : Canvas::SortedCanvases())
            BuildCanvas(*canvas, batches);
    }
    for (OverlayBatch& b : batches)
        Overlay::Submit(std::move(b));
}

void Install() {
    static bool installed = false;
    if (installed)
        return;
    // A second call must not add the hooks again, or the pass would run twice for each drawing.
    installed = true;
    Overlay::BuildHook().Add([] { Run(); });
    // Without a renderer that draws, nothing raises the overlay's hook: layouts still follow every frame.
    Runtime::DrawHook().Add([] {
        // With a drawing backend the build hook already lays out through Run.
        if (Graphics::Backend() != GraphicsBackend::Null)
            return;
        if (layoutEachFrame)
            LayoutAll();
        else
            layoutOwed = true;
    });
}

}  // namespace Engine::UiPass
