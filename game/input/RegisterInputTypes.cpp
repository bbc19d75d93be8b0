/*
 * Puts four input component types into the engine's component registry, one call for each; a
 * further input component needs its own line in the same function.
 */
#include "game/input/RegisterInputTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/input/MenuInputController.h"
#include "game/input/OnScreenControls.h"
#include "game/input/UserInput.h"

namespace Tarvik {

void RegisterInputTypes() {
    Engine::ComponentTypes::Register<UserInput>();
    Engine::ComponentTypes::Register<MenuInputController>();
    Engine::ComponentTypes::Register<OnScreenButtonCustom>();
    Engine::ComponentTypes::Register<OnScreenTriggerEnterExit>();
}

}  // namespace Tarvik
