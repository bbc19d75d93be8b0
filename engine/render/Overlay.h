#pragma once
// Flat drawing over the 3D views, for the UI. Each drawing of the frame starts an empty list, raises
// BuildHook, and then draws the triangle lists submitted in their order (lower `order` first, submission
// order within one): alpha blended, without depth, after every camera, before the picture is shown or read
// back. The null back end draws nothing, but the hook still runs, so submitters work the same everywhere.

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/Event.h"

#include <memory>
#include <vector>

namespace Engine {

class Texture;

struct OverlayVertex {
    Vector2 position;  // output pixels from the bottom left
    Vector2 uv;        // 0..1 across the texture, v up
    Color color;       // multiplies the texture, straight (not premultiplied) alpha, display values
};

struct OverlayBatch {
    std::shared_ptr<const Texture> texture;  // none: plain white; a picture or a render texture
    std::vector<OverlayVertex> vertices;     // a triangle list, three vertices per triangle
    bool scissor = false;
    PixelRect scissorRect;  // output pixels from the bottom left, when `scissor`
    int order = 0;
    int display = 0;  // the display it is drawn on
};

class Overlay {
public:
    // Raised at the start of every drawing (Graphics::Render), after the list was emptied.
    static Event<>& BuildHook();
    static void Submit(OverlayBatch batch);
    // This drawing's batches, in drawing order.
    static std::vector<const OverlayBatch*> Sorted();
    static const std::vector<OverlayBatch>& Batches();
    static void Clear();
};

}  // namespace Engine
