#include "engine/render/detail/RenderWorld.h"

namespace Engine::Detail {

RenderWorld& TheRenderWorld() {
    // Never destroyed: renderers of templates held by static caches leave it during process exit.
    static RenderWorld* world = new RenderWorld;
    return *world;
}

}  // namespace Engine::Detail
