#pragma once
// The routine host for code without a component of its own (static classes, plain objects). The host object
// "CoroutineHelper" is made on first use, survives scene loads and is made again should it ever be
// destroyed; routines on it end only by themselves or through BreakCoroutine.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

#include <functional>

namespace Tarvik {

class CoroutineHelper final : public Engine::Component {
    ENGINE_COMPONENT(CoroutineHelper)

public:
    // Runs the routine on the host. An error inside it is logged and ends it; the completion still runs,
    // one frame after the failure. A routine that ends normally runs the completion as it ends.
    static Engine::RoutineHandle LaunchCoroutine(Engine::Routine routine,
                                                 std::function<void()> onCompleteAction = {});
    // Stops the routine; its completion never runs.
    static void BreakCoroutine(Engine::RoutineHandle coroutine);

    template <class F>
    void Fields(F&) {}  // made by code only; nothing stored

private:
    static CoroutineHelper& Host();
    static Engine::Routine DoLaunchCoroutine(Engine::Routine routine, std::function<void()> onCompleteAction);
};

}  // namespace Tarvik
