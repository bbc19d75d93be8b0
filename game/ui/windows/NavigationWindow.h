#pragma once
// An animated window driven by the menu's arrows and list inputs, with auto-repeat while one is held,
// select and choose sounds, apply and cancel on the bottom bar, and the rule that going back with unsaved
// changes first asks whether to apply them. From the moment it starts to close it takes no more input,
// so a held arrow cannot change a choice after the next window has read it. Subclasses that override
// Apply(onCompleteAction) re-expose the bar's Apply() with a using-declaration.

#include "engine/input/InputAction.h"
#include "game/Balance/CarConfig.h"
#include "game/core/FMODExtentions.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <array>
#include <functional>
#include <memory>

namespace Tarvik {

class CarController;
class CarDescription;
class MainMenuController;
class MainMenuInput;

class NavigationWindow : public AnimatedCodeWindow {
    ENGINE_COMPONENT(NavigationWindow)

public:
    EventReference SelectEventRef;
    EventReference ChooseEventRef;
    float LeftArrowPressTime = 0;
    float RightArrowPressTime = 0;
    float UpArrowPressTime = 0;
    float DownArrowPressTime = 0;
    float LeftListPressTime = 0;
    float RightListPressTime = 0;
    float PlaySelectSoundTime = 0;  // game time of the last select sound

    std::function<void()> OnBackAction() override;
    void InitGeneralButtons() override;
    void Open(OpenCloseType type) override;
    void Close(OpenCloseType type, bool forceClose) override;

    // The bar's apply: ignored under a message box, while busy and while closing.
    void Apply();
    // Stores the changes, then calls onCompleteAction with the success flag.
    virtual void Apply(std::function<void(bool)> onCompleteAction);
    virtual void Cancel();

    // From the start of a close to the next open.
    bool IsClosing() const { return closing_; }

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("SelectEventRef", SelectEventRef);
        f("ChooseEventRef", ChooseEventRef);
    }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

protected:
    virtual bool HasChanges() const { return false; }
    virtual void OnUpArrow(const Engine::InputActionContext&) {}
    virtual void OnDownArrow(const Engine::InputActionContext&) {}
    virtual void OnLeftArrow(const Engine::InputActionContext&) {}
    virtual void OnRightArrow(const Engine::InputActionContext&) {}
    virtual void OnLeftList(const Engine::InputActionContext&) {}
    virtual void OnRightList(const Engine::InputActionContext&) {}

    void PlaySelectSound();
    void PlayChooseSound();

    static MainMenuController* MenuController();
    static MainMenuInput* MenuInput();
    // A copy of the main menu's selected configuration.
    static CarConfig SelectedCarConfig();
    // The car object the main menu shows, or none.
    static CarController* SelectedCarController();
    static std::shared_ptr<CarDescription> SelectedCarDescription();

private:
    enum Input { LeftArrow, RightArrow, UpArrow, DownArrow, LeftList, RightList, InputCount };
    void Dispatch(Input input, const Engine::InputActionContext& context);
    float& Timer(Input input);

    std::array<Engine::EventToken, InputCount> tokens_{};
    bool subscribed_ = false;
    bool closing_ = false;
};

}  // namespace Tarvik
