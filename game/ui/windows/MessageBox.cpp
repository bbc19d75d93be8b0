/*
 * Builds a modal box from a template, runs at most one button action and destroys the box after
 * its close. Show fills and opens the box, a click goes through OnButton, and the close events
 * hooked in Awake track the closing and remove the object. The static CurrentMessageBox ties
 * successive boxes together: Show uses it to close the previous box, and OnDisable uses it to
 * decide whether the menu input may come back.
 */
#include "game/ui/windows/MessageBox.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/input/MenuInputController.h"
#include "game/localization/LC.h"
#include "game/race/GameController.h"
#include "game/ui/windows/WindowsController.h"

namespace Tarvik {

// Returns null when the template cannot be loaded or holds no MessageBox. No action runs in that
// case, so a caller must not wait for an answer.
MessageBox* MessageBox::Show(const std::string& caption, const std::string& messageText, std::string button_0,
                             Action ButtonAction_0, std::string button_1, Action ButtonAction_1,
                             std::string button_2, Action ButtonAction_2, bool backgroundsNotTransparent) {
    // The box being replaced closes without running any of its button actions.
    if (MessageBox* shown = CurrentMessageBox.Get())
        shown->Close(OpenCloseType::None, false);
    if (button_0.empty())
        button_0 = LC::T("cancel");
    if (button_1.empty())
        button_1 = LC::T("no");
    if (button_2.empty())
        button_2 = LC::T("yes");

    GameBalance::ResourcesSettings& resources = B::ResourcesSettings();
    GameObjectAssetRef& ref =
        backgroundsNotTransparent ? resources.MessageBoxDefaultWithoutAlpha : resources.MessageBoxDefault;
    std::string error;
    const auto loaded =
        ref.HasAsset() ? Engine::Assets::Load<Engine::ObjectTemplate>(ref.Asset(), &error) : nullptr;
    if (!loaded) {
        Engine::Log::Error("The message box template cannot be made: {0}",
                           error.empty() ? ref.Asset() : error);
        return nullptr;
    }
    MessageBox* box = Engine::Instantiate(loaded->Root()).GetComponent<MessageBox>();
    if (!box) {
        Engine::Log::Error("The message box template has no message box: {0}", ref.Asset());
        return nullptr;
    }
    // Set before the old box has necessarily been disabled: if its OnDisable comes later, it finds
    // another box here and leaves the menu input off.
    CurrentMessageBox = box;

    // The window below records its selection now, before Start moves the selection to a button of
    // the box.
    if (WindowsController::IsValid()) {
        if (Window* top = WindowsController::Instance()->LastWindow())
            top->SaveCurrentSelectedObject();
    }
    if (Engine::TextLabel* label = box->Caption.Get())
        label->SetText(caption);
    if (Engine::TextLabel* label = box->MessageText.Get())
        label->SetText(messageText);

    const std::string texts[3] = {button_0, button_1, button_2};
    const Action actions[3] = {ButtonAction_0, ButtonAction_1, ButtonAction_2};
    // Bounded by both the three texts and the template's own list, so a template with fewer
    // buttons works.
    for (std::size_t i = 0; i < 3 && i < box->Buttons.size(); ++i) {
        Engine::Button* button = box->Buttons[i].Get();
        if (!button)
            continue;
        // Button 0 shows even without an action, so there is always a way to close the box. For
        // ShowYesNo, button 0 is "no", button 1 is "yes" and button 2 is hidden, although its
        // empty text was given a default above.
        if (i == 0 || actions[i])
            box->SetUpButton(*button, texts[i], actions[i]);
        else
            button->GetGameObject().SetActive(false);
    }
    box->Open(OpenCloseType::Increase);
    return box;
}

// "No" takes position 0, whose default label would be "cancel", so both labels are passed
// explicitly. An empty yesAction hides the "yes" button.
MessageBox* MessageBox::ShowYesNo(const std::string& caption, const std::string& messageText, Action noAction,
                                  Action yesAction, bool backgroundsNotTransparent) {
    return Show(caption, messageText, LC::T("no"), std::move(noAction), LC::T("yes"), std::move(yesAction),
                {}, {}, backgroundsNotTransparent);
}

// The actions go in the order cancel, no, yes, which matches the default labels of the three
// positions; that is why all texts can stay empty.
MessageBox* MessageBox::ShowYesNoCancel(const std::string& caption, const std::string& messageText,
                                        Action cancelAction, Action noAction, Action yesAction) {
    return Show(caption, messageText, {}, std::move(cancelAction), {}, std::move(noAction), {},
                std::move(yesAction), false);
}

// Leaves one button with the default "cancel" label; with no action, it just closes the box.
MessageBox* MessageBox::ShowOnlyCancel(const std::string& caption, const std::string& messageText) {
    return Show(caption, messageText, {}, {}, {}, {}, {}, {}, false);
}

void MessageBox::SetUpButton(Engine::Button& button, const std::string& text, Action action) {
    const Engine::Handle<MessageBox> self = this;
    // The handler keeps its own copy of the action, which may be empty.
    button.OnClick.Add(*this, [self, action] {
        if (MessageBox* box = self.Get())
            box->OnButton(action);
    });
    if (Engine::TextLabel* label = button.GetGameObject().GetComponentInChildren<Engine::TextLabel>(true))
        label->SetText(text);
}

void MessageBox::OnButton(const Action& action) {
    // A second click or Enter during the close would run an action twice (and charge twice).
    if (answered_)
        return;
    // Set before the action runs, so a click that arrives while it is running is ignored too.
    answered_ = true;
    if (action) {
        // The parameter refers to the copy held by the click handler. An action may close this
        // box, for example by showing another one, so a local copy is what runs.
        const Action run = action;
        run();
    }
    // If the action has already started the close, a second one is not requested.
    if (!closing_)
        Close(OpenCloseType::None, false);
}

void MessageBox::Awake() {
    AnimatedCodeWindow::Awake();
    const Engine::Handle<MessageBox> self = this;
    OnStartCloseWindow.Add(*this, [self] {
        if (MessageBox* box = self.Get())
            box->closing_ = true;
    });
    // The object lives until the close has ended, so a closing transition can still use it.
    OnCloseWindow.Add(*this, [self] {
        if (MessageBox* box = self.Get())
            Engine::Destroy(box->GetGameObject());
    });
    Engine::Canvas* canvas = Canvas.Get();
    if (!canvas)
        return;
    const GameController* race = GameController::Instance();
    Engine::Camera* camera = CameraForUI.Get();
    // Overlay mode needs no camera, so it also serves when CameraForUI is unset. Outside a race
    // there is no GameController, and the camera alone decides.
    if ((race && race->IsSplitScreen) || !camera) {
        // Over both halves of a split screen.
        canvas->RenderMode = Engine::CanvasRenderMode::ScreenSpaceOverlay;
    } else {
        canvas->RenderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
        canvas->WorldCamera = camera;
    }
}

// Selects the last visible button of the first three: "yes" at index 1 for ShowYesNo, "cancel" at
// index 0 for ShowOnlyCancel. Show has hidden the unused buttons by then.
void MessageBox::Start() {
    AnimatedCodeWindow::Start();
    for (std::size_t i = std::min<std::size_t>(Buttons.size(), 3); i-- > 0;) {
        Engine::Button* button = Buttons[i].Get();
        if (button && button->GetGameObject().ActiveSelf()) {
            button->Select();
            break;
        }
    }
}

void MessageBox::OnEnable() {
    AnimatedCodeWindow::OnEnable();
    // This is a plain on/off switch and not a counter, which is why OnDisable must check for
    // another box before turning it on.
    MenuInputController::SetInputIsActive(false);
}

void MessageBox::OnDisable() {
    AnimatedCodeWindow::OnDisable();
    // A box replaced by another leaves the input off under the new one.
    const MessageBox* current = CurrentMessageBox.Get();
    // Input returns when no box is left, when this is the current box, or when the current one is
    // itself being destroyed.
    if (!current || current == this || current->IsDestroying())
        MenuInputController::SetInputIsActive(true);
}

}  // namespace Tarvik
