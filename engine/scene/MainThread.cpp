#include "engine/platform/Log.h"
#include "engine/scene/Operation.h"
#include "engine/scene/Phases.h"
#include "engine/scene/Runtime.h"

#include <mutex>
#include <vector>

namespace Engine {
namespace {

// Worker threads may post too (a finished file read), so the queue alone is locked.
struct MainThreadQueue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

MainThreadQueue& Queue() {
    static MainThreadQueue queue;
    return queue;
}

}  // namespace

void Detail::PostToMainThread(std::function<void()> work) {
    if (!work)
        return;
    MainThreadQueue& q = Queue();
    std::lock_guard lock(q.mutex);
    q.work.push_back(std::move(work));
}

void Detail::ClearMainThreadQueue() {
    MainThreadQueue& q = Queue();
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.work);
    }
    // Destroyed outside the lock: a captured object may post from its destructor.
}

void Runtime::DispatchMainThread() {
    MainThreadQueue& q = Queue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(q.mutex);
        batch.swap(q.work);
    }
    // Work posted while this batch runs waits for the next dispatch, so a completion never runs inside the
    // call that posted it and a chain of completions cannot hold up the frame.
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Error("Exception: unknown error in a main-thread completion");
        }
    }
}

}  // namespace Engine
