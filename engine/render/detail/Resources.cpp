#include "engine/render/detail/Resources.h"

#include <mutex>
#include <utility>

namespace Engine::Detail {
namespace {

struct Queue {
    std::mutex mutex;  // textures may be decoded and dropped on a loader thread
    std::uint64_t nextId = 1;
    std::vector<ReleasedResource> released;
};

Queue& TheQueue() {
    // Never destroyed: meshes held by static caches are released during process exit.
    static Queue* queue = new Queue;
    return *queue;
}

}  // namespace

std::uint64_t NewResourceId() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.nextId++;
}

void ReleaseResource(ResourceKind kind, std::uint64_t id) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.released.push_back({kind, id});
}

std::vector<ReleasedResource> TakeReleasedResources() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return std::exchange(q.released, {});
}

}  // namespace Engine::Detail
