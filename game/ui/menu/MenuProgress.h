#pragma once
// What the progress asks of the menus, answered by them: its notices and questions as message boxes, the
// main menu's car following a stored configuration or an adopted progress, and the saving indicator built
// from its template.

#include "game/progress/ProgressMenus.h"

namespace Tarvik {

class MenuProgress final : public IProgressMenus {
public:
    void ShowOnlyCancel(const std::string& caption, const std::string& text) override;
    void ShowYesNo(const std::string& caption, const std::string& text, std::function<void()> onYes,
                   std::function<void()> onNo, bool opaqueBackground) override;
    void OnConfigSaved(const CarConfig& config) override;
    void SelectCar(const CarConfig& config) override;
    Engine::GameObject* CreateSavingIndicator(Engine::GameObject& parent) override;
};

}  // namespace Tarvik
