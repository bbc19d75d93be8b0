#include "game/ui/menu/MenuProgress.h"

#include "game/ui/MainMenuController.h"
#include "game/ui/windows/MessageBox.h"

namespace Tarvik {

void MenuProgress::ShowOnlyCancel(const std::string& caption, const std::string& text) {
    MessageBox::ShowOnlyCancel(caption, text);
}

void MenuProgress::ShowYesNo(const std::string& caption, const std::string& text, std::function<void()> onYes,
                             std::function<void()> onNo, bool opaqueBackground) {
    MessageBox::ShowYesNo(caption, text, std::move(onNo), std::move(onYes), opaqueBackground);
}

void MenuProgress::OnConfigSaved(const CarConfig& config) {
    MainMenuController* menu = MainMenuController::Instance();
    if (menu && config.IsValid() && menu->SelectedCarConfig.CarName == config.CarName)
        menu->SelectedCarConfig = config;
}

void MenuProgress::SelectCar(const CarConfig& config) {
    if (MainMenuController* menu = MainMenuController::Instance())
        menu->SelectCar(config);
}

}  // namespace Tarvik
