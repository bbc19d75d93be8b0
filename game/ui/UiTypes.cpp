/*
 * Enters the component classes of the menus and the race display into the engine's type registry,
 * one Register call per class, after RegisterMobileTypes has run. The function keeps no state,
 * takes no input and uses no result, so no call here depends on the one before it. Each class is
 * passed as a template argument, which is why this file includes so many headers. A new component
 * class under game/ui needs both its header above and a line in this function, unless another
 * registration function takes care of it.
 */
#include "game/ui/UiTypes.h"
#include "game/ui/mobile/MobileControls.h"

#include "engine/scene/TypeRegistry.h"
#include "game/ui/CameraController_MainMenu.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/controls/ControlIcon.h"
#include "game/ui/controls/CustomButton.h"
#include "game/ui/hud/CarStateUI.h"
#include "game/ui/hud/DriftStatisticsUI.h"
#include "game/ui/hud/GamePanelUI.h"
#include "game/ui/hud/MinimapArrow.h"
#include "game/ui/hud/RaceStatisticsUI.h"
#include "game/ui/hud/TMP_Anim.h"
#include "game/ui/menu/MainMenuStatisticsUI.h"
#include "game/ui/menu/SelectTrackWindow.h"
#include "game/ui/menu/SelectTracksGroupWindow.h"
#include "game/ui/settings/KeyBindingsWindow.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/settings/SettingsWindow.h"
#include "game/ui/start/BetaScene.h"
#include "game/ui/start/PrefabInstantiator.h"
#include "game/ui/windows/AnimatedCodeWindow.h"
#include "game/ui/windows/EndGameWindow.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MainMenuWindows.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/NavigationWindow.h"
#include "game/ui/windows/PlayerUI.h"
#include "game/ui/windows/SelectPlayerDevicesWindow.h"
#include "game/ui/windows/ShowHideObjectsWithWindows.h"
#include "game/ui/windows/Window.h"
#include "game/ui/windows/WindowsController.h"

#include "engine/scene/TypeRegistry.h"

namespace Tarvik {

void RegisterUiTypes() {
    // The one call here that is not a Register; it comes from MobileControls.h, so look there as
    // well before adding a type to this list.
    RegisterMobileTypes();
    // Register is given the class and nothing else, neither a name nor a field list. Those are
    // found in the class itself, here in the ENGINE_COMPONENT line and the Fields template, which
    // names VersionText and SelectCarWindow.
    Engine::ComponentTypes::Register<MainMenuController>();
    Engine::ComponentTypes::Register<BetaScene>();
    Engine::ComponentTypes::Register<PrefabInstantiator>();
    Engine::ComponentTypes::Register<MainMenuStatisticsUI>();
    // Windows, the bar, the message box, results and their controls.
    Engine::ComponentTypes::Register<LocalizationTMPro>();
    // LocalizationTMPro is registered but its base LocalizationObject is not: Localizate is pure
    // virtual there, so no object of the base can be created. The base's ID field is not lost,
    // because the derived Fields calls the base's Fields first.
    Engine::ComponentTypes::Register<Window>();
    Engine::ComponentTypes::Register<AnimatedCodeWindow>();
    Engine::ComponentTypes::Register<NavigationWindow>();
    Engine::ComponentTypes::Register<WindowsController>();
    Engine::ComponentTypes::Register<GeneralButtons>();
    Engine::ComponentTypes::Register<MessageBox>();
    Engine::ComponentTypes::Register<ShowHideObjectsWithWindows>();
    Engine::ComponentTypes::Register<PlayerUI>();
    Engine::ComponentTypes::Register<EndGameWindow>();
    // A call covers exactly the class it names and says nothing about related classes, so the race
    // and drift forms have their own lines beside EndGameWindow.
    Engine::ComponentTypes::Register<EndGameWindow_Race>();
    Engine::ComponentTypes::Register<EndGameWindow_Drift>();
    Engine::ComponentTypes::Register<MainMenuWindow>();
    Engine::ComponentTypes::Register<MainPauseWindow>();
    Engine::ComponentTypes::Register<SelectDiffAiInStartWindow>();
    Engine::ComponentTypes::Register<SelectPlayerDevicesWindow>();
    Engine::ComponentTypes::Register<CustomButton>();
    Engine::ComponentTypes::Register<ControlIcon>();
    // Not every class has a header of its own name; CustomToggle is one that arrives through
    // another include. Removing an include that looks unused can therefore break a line in this
    // list.
    Engine::ComponentTypes::Register<CustomToggle>();
    Engine::ComponentTypes::Register<ToggleAnimations>();
    Engine::ComponentTypes::Register<ToggleWithChangedCaption>();
    Engine::ComponentTypes::Register<TabInWindow>();
    Engine::ComponentTypes::Register<AnimatorHelperSetBool>();
    Engine::ComponentTypes::Register<ButtonImage>();
    Engine::ComponentTypes::Register<WrongDirectionUI>();
    Engine::ComponentTypes::Register<ChangeValueButtun>();
    // Of the SettingsItem classes only SettingsItemIntRange has an include under its own name.
    Engine::ComponentTypes::Register<SettingsItem>();
    Engine::ComponentTypes::Register<SettingsItemRange>();
    Engine::ComponentTypes::Register<SettingsItemIntRange>();
    Engine::ComponentTypes::Register<SettingsItemSelectable>();
    Engine::ComponentTypes::Register<SettingsItemSliderFloat>();
    Engine::ComponentTypes::Register<SettingsItemButton>();
    Engine::ComponentTypes::Register<SettingsItemCaption>();
    Engine::ComponentTypes::Register<SettingsItemCaptions>();
    Engine::ComponentTypes::Register<SettingsItemControl>();
    Engine::ComponentTypes::Register<SubWindowSettings>();
    Engine::ComponentTypes::Register<SettingsWindow>();
    Engine::ComponentTypes::Register<KeyBindingsWindow>();
    // The race display.
    Engine::ComponentTypes::Register<CarStateUI>();
    Engine::ComponentTypes::Register<GamePanelUI>();
    Engine::ComponentTypes::Register<GameStateUI>();
    Engine::ComponentTypes::Register<SplitScreenLines>();
    Engine::ComponentTypes::Register<FPSCounter>();
    Engine::ComponentTypes::Register<TMP_Anim>();
    Engine::ComponentTypes::Register<MinimapArrow>();
    Engine::ComponentTypes::Register<TimeFreeGC_UI>();
    Engine::ComponentTypes::Register<IntFreeGC_UI>();
    Engine::ComponentTypes::Register<ProgressUI>();
    Engine::ComponentTypes::Register<ProgressStatisticsUI>();
    Engine::ComponentTypes::Register<PositionStatisticsUI>();
    Engine::ComponentTypes::Register<RaceStatisticsUI>();
    Engine::ComponentTypes::Register<RaceRatingOfPlayerUI>();
    Engine::ComponentTypes::Register<DriftStatisticsUI>();
    Engine::ComponentTypes::Register<DriftRatingOfPlayerUI>();
    // The menu camera and the track selection types start here, so the heading about the race
    // display no longer applies.
    Engine::ComponentTypes::Register<CameraController_MainMenu>();
    Engine::ComponentTypes::Register<TracksGroupItemUI>();
    Engine::ComponentTypes::Register<SelectTracksGroupWindow>();
    Engine::ComponentTypes::Register<TrackItemUI>();
    Engine::ComponentTypes::Register<SelectTrackWindow>();
}

}  // namespace Tarvik
