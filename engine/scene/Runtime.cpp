#include "engine/scene/Runtime.h"

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Phases.h"

#include <cmath>

namespace Engine {
namespace {

// A hook's subscriber that throws ends that raise only; the frame goes on.
template <class... Args>
void RaiseHook(Event<Args...>& hook, Args... args) {
    try {
        hook(args...);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Exception: unknown error in a runtime hook");
    }
}

void AdvanceClocks(double realDeltaSeconds) {
    Detail::Clock& c = Detail::TheClock();
    c.frameCount++;
    c.unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    c.deltaTime = static_cast<float>(realDeltaSeconds * c.timeScale);
    c.unscaledTime += realDeltaSeconds;
    c.scaledTime += c.deltaTime;
    c.accumulator += c.deltaTime;
}

void PhysicsStep() {
    Detail::Clock& c = Detail::TheClock();
    c.fixedStepCount++;
    c.fixedTime += c.fixedDeltaTime;
    c.inFixedStep = true;
    Detail::RunStartHooks();
    Detail::RunComponentPass(Detail::ComponentPass::FixedUpdate);
    RaiseHook(Runtime::PhysicsStepHook(), c.fixedDeltaTime);
    Detail::RunRoutines(Detail::RoutinePass::FixedStep);
    c.inFixedStep = false;
}

// Runs the physics steps the scaled time owes, at most maxStepsPerFrame of them.
void PhysicsSteps() {
    Detail::Clock& c = Detail::TheClock();
    const double step = c.fixedDeltaTime;
    // Frame times are often a float sum of the step (0.01 twice); a nanosecond of slack keeps such a sum
    // whole.
    constexpr double slack = 1e-9;
    int steps = 0;
    while (c.accumulator + slack >= step && steps < c.maxStepsPerFrame) {
        c.accumulator -= step;
        PhysicsStep();
        steps++;
    }
    if (c.accumulator + slack >= step) {
        // A long frame: the steps beyond the cap are dropped, so the game slows down instead of spiralling.
        c.accumulator = std::fmod(c.accumulator, step);
        c.fixedTime = c.scaledTime - c.accumulator;
    }
    if (c.accumulator < 0)
        c.accumulator = 0;
}

}  // namespace

Event<>& Runtime::InputHook() {
    static Event<> hook;
    return hook;
}
Event<float>& Runtime::PhysicsStepHook() {
    static Event<float> hook;
    return hook;
}
Event<>& Runtime::AnimationHook() {
    static Event<> hook;
    return hook;
}
Event<>& Runtime::ResetHook() {
    static Event<> hook;
    return hook;
}
Event<>& Runtime::DrawHook() {
    static Event<> hook;
    return hook;
}
Event<>& Runtime::FrameEndHook() {
    static Event<> hook;
    return hook;
}

void Runtime::Frame(double realDeltaSeconds) {
    if (!std::isfinite(realDeltaSeconds) || realDeltaSeconds < 0) {
        Log::Error("A frame lasts a finite, non-negative time, not {0} s", realDeltaSeconds);
        realDeltaSeconds = 0;
    }
    Detail::RunPendingSceneLoad();  // requested between frames (the first scene, say)
    AdvanceClocks(realDeltaSeconds);
    RaiseHook(InputHook());
    Detail::RunStartHooks();
    PhysicsSteps();
    Detail::RunStartHooks();
    Detail::RunComponentPass(Detail::ComponentPass::Update);
    DispatchMainThread();
    Detail::RunRoutines(Detail::RoutinePass::Frame);
    Detail::RunComponentPass(Detail::ComponentPass::LateUpdate);
    RaiseHook(AnimationHook());
    RaiseHook(DrawHook());
    Detail::RunRoutines(Detail::RoutinePass::EndOfFrame);
    Detail::RunDeferredDestruction();
    Detail::RunPendingSceneLoad();
    RaiseHook(FrameEndHook());
}

void Runtime::ApplicationPause(bool paused) {
    Detail::RunApplicationPause(paused);
}

void Runtime::Reset() {
    Detail::ResetScenes();
    Detail::StopEveryRoutine();
    Detail::ResetLifecycle();
    Detail::ClearMainThreadQueue();
    Detail::ResetClock();
    Random::InitState(0);
    RaiseHook(ResetHook());
}

void Runtime::SetMaxStepsPerFrame(int steps) {
    if (steps < 1) {
        Log::Error("A frame runs at least one physics step, not {0}", steps);
        return;
    }
    Detail::TheClock().maxStepsPerFrame = steps;
}

}  // namespace Engine
