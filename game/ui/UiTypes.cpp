#include "game/ui/UiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/menu/MainMenuStatisticsUI.h"
#include "game/ui/start/BetaScene.h"
#include "game/ui/start/PrefabInstantiator.h"

namespace Tarvik {

void RegisterUiTypes() {
    Engine::ComponentTypes::Register<MainMenuController>();
    Engine::ComponentTypes::Register<BetaScene>();
    Engine::ComponentTypes::Register<PrefabInstantiator>();
    Engine::ComponentTypes::Register<MainMenuStatisticsUI>();
}

}  // namespace Tarvik
