#include "game/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/MainMenuController.h"

namespace Tarvik {

void RegisterUiTypes() {
    Engine::ComponentTypes::Register<MainMenuController>();
}

}  // namespace Tarvik
