#pragma once
// The UI's per-frame pass: every canvas' layout, then its drawing submitted to the overlay. It runs on each
// drawing of the renderer and, without a renderer, once a frame at the draw point, so layouts and hit tests
// are current in runs without graphics too.

#include "engine/render/Overlay.h"

#include <vector>

namespace Engine {
class Canvas;
}

namespace Engine::UiPass {

// Lays out every canvas now (what the pass does before drawing).
void LayoutAll();
// Whether frames without drawing lay the UI out (the default). Without, a frame that nobody draws leaves
// the layout owed, and hit tests and navigation lay it out first (EnsureLaidOut): for unattended runs,
// where nobody reads the rest.
void SetLayoutEachFrame(bool layout);
// Lays out every canvas when a frame left the layout owed.
void EnsureLaidOut();
// The batches of one sorting canvas, in output pixels, as they are submitted.
void BuildCanvas(const Canvas& canvas, std::vector<OverlayBatch>& batches);
// Lays out and submits every canvas to the overlay.
void Run();
// Hooks the pass on the frame (once; called by RegisterUiTypes).
void Install();

}  // namespace Engine::UiPass
