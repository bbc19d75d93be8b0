#include "game/race/GameController.h"

#include "engine/scene/Time.h"

namespace Tarvik {

void GameController::SetInPause(bool paused) {
    inPause_ = paused;
    Engine::Time::SetTimeScale(paused ? 0.0f : 1.0f);
    OnChangePause.SafeInvoke(paused);
}

void GameController::FixedUpdate() {
    FixedUpdateAction.SafeInvoke();
}

}  // namespace Tarvik
