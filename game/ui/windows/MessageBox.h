#pragma once
// The one modal dialog: a caption, a message and up to three buttons over whatever window is open. Each
// box is made from a template for one message, stays outside the window history and destroys itself once
// it has closed. While a box is shown the menu's own inputs are off, and the bar and the windows leave
// apply and back to the box.

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace Tarvik {

class MessageBox final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(MessageBox)

public:
    using Action = std::function<void()>;

    Engine::Handle<Engine::Canvas> Canvas;
    Engine::Handle<Engine::TextLabel> Caption;
    Engine::Handle<Engine::TextLabel> MessageText;
    std::vector<Engine::Handle<Engine::Button>> Buttons;  // three in use
    // The box most recently shown; reads as none once it is destroyed.
    static inline Engine::Handle<MessageBox> CurrentMessageBox;

    // Texts are localized already; an empty button text takes the default label of its position
    // ("cancel", "no", "yes"). Buttons 1 and 2 show only with an action.
    static MessageBox* Show(const std::string& caption, const std::string& messageText, std::string button_0,
                            Action ButtonAction_0, std::string button_1, Action ButtonAction_1,
                            std::string button_2, Action ButtonAction_2, bool backgroundsNotTransparent);
    static MessageBox* ShowYesNo(const std::string& caption, const std::string& messageText, Action noAction,
                                 Action yesAction, bool backgroundsNotTransparent);
    static MessageBox* ShowYesNoCancel(const std::string& caption, const std::string& messageText,
                                       Action cancelAction, Action noAction, Action yesAction);
    static MessageBox* ShowOnlyCancel(const std::string& caption, const std::string& messageText);

    // The bar stays as the window below set it up.
    void InitGeneralButtons() override {}

    // Whether a button has been answered: a box runs at most one button action.
    bool Answered() const { return answered_; }

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("Canvas", Canvas);
        f("Caption", Caption);
        f("MessageText", MessageText);
        f("Buttons", Buttons);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetUpButton(Engine::Button& button, const std::string& text, Action action);
    void OnButton(const Action& action);

    bool answered_ = false;
    bool closing_ = false;
};

}  // namespace Tarvik
