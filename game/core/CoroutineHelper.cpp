/*
 * Runs routines on one persistent host component, which Host finds or makes. LaunchCoroutine wraps
 * the given routine in DoLaunchCoroutine, which awaits it, logs what it throws and then calls the
 * completion. The returned handle names the wrapper, so stopping it drops the completion too.
 */
#include "game/core/CoroutineHelper.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

#include <exception>
#include <utility>

namespace Tarvik {

namespace {
Engine::Handle<CoroutineHelper> instance;
}

CoroutineHelper& CoroutineHelper::Host() {
    if (CoroutineHelper* host = instance.Get())
        return *host;
    Engine::GameObject& object = Engine::GameObject::Create("CoroutineHelper");
    object.DontDestroyOnLoad();
    CoroutineHelper& host = object.AddComponent<CoroutineHelper>();
    instance = &host;
    return host;
}

Engine::RoutineHandle CoroutineHelper::LaunchCoroutine(Engine::Routine routine,
                                                       std::function<void()> onCompleteAction) {
    return Host().StartRoutine(DoLaunchCoroutine(std::move(routine), std::move(onCompleteAction)));
}

void CoroutineHelper::BreakCoroutine(Engine::RoutineHandle coroutine) {
    // Host makes the object if there is none, so this call can create it as well.
    Host().StopRoutine(coroutine);
}

Engine::Routine CoroutineHelper::DoLaunchCoroutine(Engine::Routine routine,
                                                   std::function<void()> onCompleteAction) {
    // Carries the failure out of the handlers, since C++ does not allow co_await inside a catch
    // block.
    bool failed = false;
    try {
        co_await std::move(routine);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        failed = true;
    } catch (...) {
        Engine::Log::Error("A routine failed with an unknown error");
        failed = true;
    }
    // A failed routine has ended; its completion follows in the next frame.
    if (failed)
        co_await Engine::Wait::NextFrame();
    // Outside the try block, so an exception from the completion is not logged here but leaves
    // this routine.
    if (onCompleteAction)
        onCompleteAction();
}

}  // namespace Tarvik
