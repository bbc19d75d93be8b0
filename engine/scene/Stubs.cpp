/*
 * Defines the start, component, pause, destruction, routine and scene hooks as empty functions, so
 * calling them has no effect.
 */
#include "engine/scene/Phases.h"

namespace Engine::Detail {

void RunStartHooks() {}
void RunComponentPass(ComponentPass) {}
void RunApplicationPause(bool) {}
void RunDeferredDestruction() {}
void ResetLifecycle() {}
void RunRoutines(RoutinePass) {}
void StopEveryRoutine() {}
void RunPendingSceneLoad() {}
void ResetScenes() {}

}  // namespace Engine::Detail
