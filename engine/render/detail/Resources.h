#pragma once
// Identity of the renderer's data on the GPU. Meshes and textures carry a process-unique id and a version
// that every change bumps; a back end uploads by id, re-uploads when the version moved, and frees what was
// released. Released ids are queued here, never freed from the destructor, which may run when no context is
// current (or after the back end is gone).

#include <cstdint>
#include <vector>

namespace Engine::Detail {

std::uint64_t NewResourceId();

enum class ResourceKind { Mesh, Texture, RenderTexture, Buffer };
struct ReleasedResource {
    ResourceKind kind;
    std::uint64_t id;
};
void ReleaseResource(ResourceKind kind, std::uint64_t id);
// Takes every release queued since the last call.
std::vector<ReleasedResource> TakeReleasedResources();

}  // namespace Engine::Detail
