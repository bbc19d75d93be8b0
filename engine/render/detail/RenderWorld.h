#pragma once
// The enabled renderers, cameras, lights and detail-level groups, in the order they were enabled. Components
// add themselves when enabled and leave when disabled (which also runs before they are destroyed).

#include "engine/render/Bounds.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {
class Renderer;
class Camera;
class Light;
class LODGroup;
}  // namespace Engine

namespace Engine::Detail {

struct RenderWorld {
    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<LODGroup*> lodGroups;
    // The enabled renderers whose visibility game code has read (Renderer::IsVisible): the only ones a
    // frame nobody draws culls.
    std::vector<Renderer*> asked;
    // The detail-level groups holding an asked renderer, worked out again when `askedRevision` moved on
    // (a renderer asked for the first time or enabled, a group enabled, disabled or given new levels).
    std::vector<LODGroup*> askedGroups;
    std::uint64_t askedRevision = 1;
    std::uint64_t askedGroupsRevision = 0;
    std::int64_t frame = 0;       // frames drawn (or culled) so far
    std::int64_t cameraPass = 0;  // camera passes so far
    // The last frame culled only the renderers whose visibility had been asked for (nothing drew it);
    // its cameras' frusta, masks and passes, for a renderer asked about for the first time.
    bool askedOnly = false;
    struct CulledView {
        Camera* camera = nullptr;
        Frustum frustum;
        std::uint32_t mask = 0;
        std::int64_t pass = 0;
    };
    std::vector<CulledView> views;
};

// Culls one renderer against the last frame's views, as if that frame had culled it (Culling.cpp).
void CullLate(Renderer& renderer);

RenderWorld& TheRenderWorld();

template <class T>
void Unlist(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

}  // namespace Engine::Detail
