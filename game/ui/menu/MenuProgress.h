#pragma once
// What the progress asks of the menus, answered by them: its notices and questions as message boxes, and
// the main menu's car following a stored configuration or an adopted progress.

#include "game/progress/ProgressMenus.h"

namespace Tarvik {

class MenuProgress final : public IProgressMenus {
public:
    void ShowOnlyCancel(const std::string& caption, const std::string& text) override;
    void ShowYesNo(const std::string& caption, const std::string& text, std::function<void()> onYes,
                   std::function<void()> onNo, bool opaqueBackground) override;
    void OnConfigSaved(const CarConfig& config) override;
    void SelectCar(const CarConfig& config) override;
};

}  // namespace Tarvik
