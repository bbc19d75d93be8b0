#include "game/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/menu/MainMenuStatisticsUI.h"

namespace Tarvik {

void RegisterUiTypes() {
    Engine::ComponentTypes::Register<MainMenuController>();
    Engine::ComponentTypes::Register<MainMenuStatisticsUI>();
}

}  // namespace Tarvik
