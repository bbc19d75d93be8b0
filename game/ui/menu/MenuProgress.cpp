/*
 * Passes the progress' requests on to MessageBox and MainMenuController, and builds the saving
 * indicator. The two car methods do nothing while there is no main menu.
 */
#include "game/ui/menu/MenuProgress.h"

#include "engine/assets/Assets.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/MessageBox.h"

namespace Tarvik {

void MenuProgress::ShowOnlyCancel(const std::string& caption, const std::string& text) {
    MessageBox::ShowOnlyCancel(caption, text);
}

void MenuProgress::ShowYesNo(const std::string& caption, const std::string& text, std::function<void()> onYes,
                             std::function<void()> onNo, bool opaqueBackground) {
    // MessageBox takes the No handler before the Yes handler, the reverse of this method's order.
    // Both have the same type, so a mix-up would still compile.
    MessageBox::ShowYesNo(caption, text, std::move(onNo), std::move(onYes), opaqueBackground);
}

void MenuProgress::OnConfigSaved(const CarConfig& config) {
    MainMenuController* menu = MainMenuController::Instance();
    // The menu's copy is replaced when the saved configuration is for the same car; saving another
    // car must not change the selection.
    if (menu && config.IsValid() && menu->SelectedCarConfig.CarName == config.CarName)
        menu->SelectedCarConfig = config;
}

void MenuProgress::SelectCar(const CarConfig& config) {
    if (MainMenuController* menu = MainMenuController::Instance())
        menu->SelectCar(config);
}

Engine::GameObject* MenuProgress::CreateSavingIndicator(Engine::GameObject& parent) {
    const std::string& address = B::ResourcesSettings().SaveProccesGO.Asset();
    // With no address set the result is null without a log entry; a failed load is logged and
    // gives null too.
    if (address.empty())
        return nullptr;
    std::string error;
    const auto indicator = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
    if (!indicator) {
        Engine::Log::Error("No saving indicator ({0})", error);
        return nullptr;
    }
    return &Engine::Instantiate(indicator->Root(), &parent.GetTransform());
}

}  // namespace Tarvik
