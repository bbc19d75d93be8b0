#pragma once
// The frame loop. One frame, in this order:
//   a scene load asked for between frames, input hook, start hooks, physics steps (start hooks, FixedUpdate,
//   physics hook, contacts, fixed-step routines) while scaled time is owed, Update, main-thread completions
//   and routines, LateUpdate, animation hook, draw hook, end-of-frame routines, deferred destruction, a scene
//   load asked for during the frame, frame-end hook (preference flush).
// The caller supplies each frame's real duration, so the same loop runs on the wall clock or a stepped one.

#include "engine/scene/Event.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Runtime {
public:
    static void Frame(double realDeltaSeconds);

    // Hooks for the engine's other layers (input, physics, audio, drawing).
    static Event<>& InputHook();
    static Event<float>& PhysicsStepHook();  // after FixedUpdate, with the step in seconds
    // After LateUpdate and before drawing: tweens and animators move what the frame then draws.
    static Event<>& AnimationHook();
    static Event<>& DrawHook();
    static Event<>& FrameEndHook();

    // Pause notification from the platform: raises OnApplicationPause on every active component.
    static void ApplicationPause(bool paused);

    // Runs queued main-thread completions now (also part of every frame).
    static void DispatchMainThread();

    // Destroys every scene and routine and resets the clocks: process end, and between tests.
    static void Reset();
    // Raised by Reset after the scenes are gone, for layers that keep process-wide state of their own.
    static Event<>& ResetHook();

    // Most physics steps one frame may run, so a long frame cannot spiral (the rest of the time is dropped).
    static void SetMaxStepsPerFrame(int steps);
};

}  // namespace Engine
