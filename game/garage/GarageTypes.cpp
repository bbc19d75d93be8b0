/*
 * Makes the garage's component classes known to the engine's type registry in a single call, which
 * is why it includes the header of each window and widget.
 */
#include "game/garage/GarageTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/garage/CarStateSlider_UI.h"
#include "game/garage/CarStatsUI.h"
#include "game/garage/ColorPalette_UI.h"
#include "game/garage/DecalWindows.h"
#include "game/garage/GarageLinks.h"
#include "game/garage/GarageMainWindow.h"
#include "game/garage/Paint_UI.h"
#include "game/garage/PartItem_UI.h"
#include "game/garage/SelectBodyWheelsWindows.h"
#include "game/garage/SelectCarWindow.h"
#include "game/garage/SettingsCarWindow.h"
#include "game/garage/UpgradeWindows.h"

namespace Tarvik {

// Lists the concrete classes only. Shared bases such as PartWindow_Base and NavigationWindow have
// no entry, and neither do plain structs such as SelectDecalLayerWindow::DecalButtonData, which
// the owning component describes in its own Fields. A new garage component that scene files should
// be able to name needs a line of its own here.
void RegisterGarageTypes() {
    Engine::ComponentTypes::Register<PartItem_UI>();
    Engine::ComponentTypes::Register<SettingCarItem_UI>();
    Engine::ComponentTypes::Register<TechPartItem_UI>();
    Engine::ComponentTypes::Register<SelectCarWindow>();
    Engine::ComponentTypes::Register<SelectBodyWindow>();
    Engine::ComponentTypes::Register<SelectWheelsWindow>();
    Engine::ComponentTypes::Register<UpgradeCarWindow>();
    Engine::ComponentTypes::Register<UpgradePartWindow>();
    Engine::ComponentTypes::Register<SettingsCarWindow>();
    Engine::ComponentTypes::Register<GarageMainWindow>();
    Engine::ComponentTypes::Register<CarPartItem_UI>();
    Engine::ComponentTypes::Register<CarSettingsSlider>();
    Engine::ComponentTypes::Register<OpenWindowButton>();
    Engine::ComponentTypes::Register<CameraViewsWithWindows>();
    Engine::ComponentTypes::Register<CarStatsUI>();
    Engine::ComponentTypes::Register<CarStateSlider_UI>();
    Engine::ComponentTypes::Register<Paint_UI>();
    Engine::ComponentTypes::Register<ColorPalette_UI>();
    Engine::ComponentTypes::Register<ColorItem_UI>();
    Engine::ComponentTypes::Register<SelectDecalLayerWindow>();
    Engine::ComponentTypes::Register<SelectDecalsWindow_UI>();
}

}  // namespace Tarvik
