#include "game/ui/MainMenuController.h"

namespace Tarvik {

void MainMenuController::LateUpdate() {
    UpdateAction.SafeInvoke();
}

}  // namespace Tarvik
