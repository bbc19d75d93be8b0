#pragma once
// The phases the frame loop calls, each implemented next to the mechanism it drives.

namespace Engine::Detail {

// Components (Lifecycle.cpp)
enum class ComponentPass { FixedUpdate, Update, LateUpdate };
void RunStartHooks();
void RunComponentPass(ComponentPass pass);
void RunApplicationPause(bool paused);
void RunDeferredDestruction();
void ResetLifecycle();

// Routines (Routine.cpp)
enum class RoutinePass { FixedStep, Frame, EndOfFrame };
void RunRoutines(RoutinePass pass);
void StopEveryRoutine();

// Main-thread queue (MainThread.cpp)
void ClearMainThreadQueue();

// Scenes (SceneManager.cpp): a requested load runs at the end of the frame, when no hook is on the stack.
void RunPendingSceneLoad();
void ResetScenes();

}  // namespace Engine::Detail
