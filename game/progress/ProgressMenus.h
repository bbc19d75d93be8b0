#pragma once
// What the progress needs from the menus: message boxes, the main menu's car and the look of the saving
// indicator. The UI implements it once
// its toolkit exists; until one is set, boxes are only logged and a question stays unanswered, which keeps
// the local progress as it is.

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Tarvik {

class CarConfig;

class IProgressMenus {
public:
    virtual ~IProgressMenus() = default;

    // A box with a dismiss button only. Texts arrive localized.
    virtual void ShowOnlyCancel(const std::string& caption, const std::string& text) = 0;
    // A yes/no question; exactly one of the two actions runs when the player answers (none may be set).
    virtual void ShowYesNo(const std::string& caption, const std::string& text, std::function<void()> onYes,
                           std::function<void()> onNo, bool opaqueBackground) = 0;
    // A car configuration was stored: when the main menu is shown and its selected configuration is of the
    // same car, it takes this one.
    virtual void OnConfigSaved(const CarConfig& config) = 0;
    // The progress was replaced: when the main menu is shown, it shows this car.
    virtual void SelectCar(const CarConfig& config) = 0;
    // The saving indicator, built under `parent` and shown while a save is written; none without a UI.
    virtual Engine::GameObject* CreateSavingIndicator(Engine::GameObject& parent) {
        (void)parent;
        return nullptr;
    }
};

class ProgressMenus {
public:
    // The menus in use; a logging stand-in until the UI sets its own.
    static IProgressMenus& Get();
    static void Set(std::shared_ptr<IProgressMenus> menus);
};

}  // namespace Tarvik
