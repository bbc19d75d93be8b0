/*
 * Drives one shared button bar through static calls that act on the live instance. Each of the
 * three slots has a button, an animator, a caption and an action, and SetUp changes them together:
 * a slot with an action is shown, one without is hidden. Clicks and menu inputs meet in the same
 * three handlers, which run the stored action through Invoke. Hiding a visible button takes a
 * moment, so a routine finishes it later; Init and InitWithPrice stop such routines before they
 * set the slots again.
 */
#include "game/ui/windows/GeneralButtons.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/input/MenuInputController.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/LocalizationTMPro.h"
#include "game/ui/windows/MessageBox.h"

#include <fmt/format.h>

namespace Tarvik {

namespace {

// How long a button stays active after its "Hide" trigger, which leaves the animation time to
// play.
constexpr float HideSeconds = 0.2f;

// Compares the squared distance over all four channels, so colors less than 0.00001 apart count as
// equal and rounding does not matter.
bool SameColor(const Engine::Color& a, const Engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

GeneralButtons* LiveInstance() {
    return GeneralButtons::Instance.Get();
}

}  // namespace

// The static calls reach the bar only from here on. The buttons start inactive, so a first set-up
// without an action leaves them hidden with no fade. The animators come from the button objects
// and stay null where a button or its animator is missing.
void GeneralButtons::Awake() {
    Instance = this;
    for (const auto* button : {&ApplyButton, &CancelButton, &AdditionalButton}) {
        if (Engine::Button* b = button->Get())
            b->GetGameObject().SetActive(false);
    }
    const auto animatorOf = [](const Engine::Handle<Engine::Button>& button) -> Engine::Animator* {
        return button ? button->GetGameObject().GetComponent<Engine::Animator>() : nullptr;
    };
    ApplyAnimator = animatorOf(ApplyButton);
    CancelAnimator = animatorOf(CancelButton);
    AdditionalAnimator = animatorOf(AdditionalButton);
}

void GeneralButtons::Start() {
    if (MainMenuInput* menu = MenuInputController::MenuInput()) {
        // The handlers hold a handle instead of this and look it up on each call, so a call that
        // comes after the bar is gone does nothing.
        const Engine::Handle<GeneralButtons> self = this;
        submitToken_ = menu->UI().Submit().Started().Add(*this, [self](const Engine::InputActionContext&) {
            if (GeneralButtons* bar = self.Get())
                bar->OnApply();
        });
        cancelToken_ = menu->UI().Cancel().Started().Add(*this, [self](const Engine::InputActionContext&) {
            if (GeneralButtons* bar = self.Get())
                bar->OnCancel();
        });
        additionalToken_ =
            menu->UI().Additional().Started().Add(*this, [self](const Engine::InputActionContext&) {
                if (GeneralButtons* bar = self.Get())
                    bar->OnAdditional();
            });
    }
    const Engine::Handle<GeneralButtons> self = this;
    // Clicks are hooked up even when there is no menu input, so the bar still works by pointer
    // alone.
    if (Engine::Button* b = ApplyButton.Get())
        b->OnClick.Add(*this, [self] {
            if (GeneralButtons* bar = self.Get())
                bar->OnApply();
        });
    if (Engine::Button* b = CancelButton.Get())
        b->OnClick.Add(*this, [self] {
            if (GeneralButtons* bar = self.Get())
                bar->OnCancel();
        });
    if (Engine::Button* b = AdditionalButton.Get())
        b->OnClick.Add(*this, [self] {
            if (GeneralButtons* bar = self.Get())
                bar->OnAdditional();
        });
}

// Takes back the three input subscriptions made in Start, using the tokens kept there. Without a
// valid input controller there is nothing to take them back from.
void GeneralButtons::OnDestroy() {
    if (!MenuInputController::IsValid())
        return;
    if (MainMenuInput* menu = MenuInputController::MenuInput()) {
        menu->UI().Submit().Started().Remove(submitToken_);
        menu->UI().Cancel().Started().Remove(cancelToken_);
        menu->UI().Additional().Started().Remove(additionalToken_);
    }
}

// An empty action has to be filtered out, since calling an empty std::function throws. The message
// box check covers clicks and inputs alike, because both arrive here.
void GeneralButtons::Invoke(const Action& action) const {
    if (MessageBox::CurrentMessageBox || !action)
        return;
    // A copy: the action usually sets the bar up again and so replaces itself.
    const Action run = action;
    run();
}

void GeneralButtons::OnApply() {
    Invoke(OnApplyAction);
}

void GeneralButtons::OnCancel() {
    Invoke(OnCancelAction);
}

void GeneralButtons::OnAdditional() {
    Invoke(OnAdditionalAction);
}

void GeneralButtons::Init(std::string_view applyTextID, Action applyAction, std::string_view cancelTextID,
                          Action cancelAction, std::string_view additionalTextID, Action additionalAction) {
    GeneralButtons* bar = LiveInstance();
    if (!bar) {
        Engine::Log::Error("GeneralButtons have not instance");
        return;
    }
    // A HideLater still waiting from the previous set-up would otherwise switch off a button that
    // this one shows. A button caught in mid-fade is still active, so if it stays without an
    // action SetUp starts its hiding afresh.
    bar->StopAllRoutines();
    bar->SetUp(Slot::Apply, applyTextID, std::move(applyAction), {});
    bar->SetUp(Slot::Cancel, cancelTextID, std::move(cancelAction), {});
    bar->SetUp(Slot::Additional, additionalTextID, std::move(additionalAction), {});
}

void GeneralButtons::InitWithPrice(std::string_view applyTextID, Action applyAction,
                                   std::string_view cancelTextID, Action cancelAction,
                                   std::string_view additionalTextID, Action additionalAction,
                                   std::int32_t price) {
    GeneralButtons* bar = LiveInstance();
    if (!bar) {
        Engine::Log::Error("GeneralButtons have not instance");
        return;
    }
    bar->StopAllRoutines();
    // A price of 1500 is passed as " $1500", the space setting it off from the caption. The string
    // is a temporary that ends with this statement, so SetUp must not keep the view.
    bar->SetUp(Slot::Apply, applyTextID, std::move(applyAction), fmt::format(" ${0}", price));
    bar->SetUp(Slot::Cancel, cancelTextID, std::move(cancelAction), {});
    bar->SetUp(Slot::Additional, additionalTextID, std::move(additionalAction), {});
    // Has to follow the set-up of the apply slot, which paints the background green. Money equal
    // to the price stays green. Red is only a look: the action remains stored and still runs when
    // pressed, so it has to deal with the missing money itself.
    if (InstanceSDK::Money < price)
        SetApplyNegativeColor();
}

// Replaces the whole apply slot, which also turns the background green again and drops the text of
// an earlier price. Unlike Init, it does nothing and logs nothing without an instance.
void GeneralButtons::InitApply(std::string_view applyTextID, Action applyAction,
                               std::string_view applyAdditionalText) {
    if (GeneralButtons* bar = LiveInstance())
        bar->SetUp(Slot::Apply, applyTextID, std::move(applyAction), applyAdditionalText);
}

void GeneralButtons::InitCancel(std::string_view cancelTextID, Action cancelAction) {
    if (GeneralButtons* bar = LiveInstance())
        bar->SetUp(Slot::Cancel, cancelTextID, std::move(cancelAction), {});
}

void GeneralButtons::InitAdditional(std::string_view additionalTextID, Action additionalAction) {
    if (GeneralButtons* bar = LiveInstance())
        bar->SetUp(Slot::Additional, additionalTextID, std::move(additionalAction), {});
}

// Caption only: the action, the visibility, the color and the text after the caption stay as they
// were.
void GeneralButtons::InitApply(std::string_view applyTextID) {
    if (GeneralButtons* bar = LiveInstance())
        bar->SetUpCaption(Slot::Apply, applyTextID);
}

void GeneralButtons::InitCancel(std::string_view cancelTextID) {
    if (GeneralButtons* bar = LiveInstance())
        bar->SetUpCaption(Slot::Cancel, cancelTextID);
}

void GeneralButtons::InitAdditional(std::string_view additionalTextID) {
    if (GeneralButtons* bar = LiveInstance())
        bar->SetUpCaption(Slot::Additional, additionalTextID);
}

// An empty id means "leave as it is" here, while the caption-only InitApply, InitCancel and
// InitAdditional pass an empty id on to the caption.
void GeneralButtons::SeTextID(std::string_view applyTextID, std::string_view cancelTextID,
                              std::string_view additionalTextID) {
    GeneralButtons* bar = LiveInstance();
    if (!bar)
        return;
    if (!applyTextID.empty())
        bar->SetUpCaption(Slot::Apply, applyTextID);
    if (!cancelTextID.empty())
        bar->SetUpCaption(Slot::Cancel, cancelTextID);
    if (!additionalTextID.empty())
        bar->SetUpCaption(Slot::Additional, additionalTextID);
}

// An empty action is what hides a slot. It is stored at once, so a button that is still fading out
// no longer does anything when pressed.
void GeneralButtons::Clear() {
    GeneralButtons* bar = LiveInstance();
    if (!bar)
        return;
    bar->SetUp(Slot::Apply, {}, {}, {});
    bar->SetUp(Slot::Cancel, {}, {}, {});
    bar->SetUp(Slot::Additional, {}, {}, {});
}

// Lasts until the apply slot is next set up, which restores GreenColor. An equal color is not
// assigned again.
void GeneralButtons::SetApplyNegativeColor() {
    GeneralButtons* bar = LiveInstance();
    Engine::Image* background = bar ? bar->ApplyBackgroundImage.Get() : nullptr;
    if (background && !SameColor(background->Color(), bar->RedColor))
        background->SetColor(bar->RedColor);
}

void GeneralButtons::SetUpCaption(Slot slot, std::string_view textID) {
    LocalizationTMPro* caption = (slot == Slot::Apply    ? ApplyLocaliztion
                                  : slot == Slot::Cancel ? CancelLocaliztion
                                                         : AdditionalLocaliztion)
                                     .Get();
    if (caption)
        caption->SetID(textID);
}

// Three cases: with an action the button is shown at once; without one, a hidden button stays
// hidden; without one, a visible button fades and is switched off by HideLater. A missing button
// skips only this part, and the caption and action are still replaced.
void GeneralButtons::SetUp(Slot slot, std::string_view textID, Action action, std::string_view additional) {
    Engine::Button* button = (slot == Slot::Apply    ? ApplyButton
                              : slot == Slot::Cancel ? CancelButton
                                                     : AdditionalButton)
                                 .Get();
    Engine::Animator* animator = (slot == Slot::Apply    ? ApplyAnimator
                                  : slot == Slot::Cancel ? CancelAnimator
                                                         : AdditionalAnimator)
                                     .Get();
    if (button) {
        Engine::GameObject& object = button->GetGameObject();
        // Read before SetActive changes it, because the steps below depend on whether the button
        // was already active.
        const bool shown = object.ActiveSelf();
        if (action || !shown) {
            object.SetActive(static_cast<bool>(action));
            // A fade-out cut short by this set-up leaves the button in its hidden look: restarting the
            // animator puts it back in its first, shown state.
            if (action && animator) {
                // Drops a trigger the animator has not used yet; left set, it would fade out the
                // button that was just shown.
                animator->ResetTrigger("Hide");
                if (shown) {
                    animator->SetEnabled(false);
                    animator->SetEnabled(true);
                }
            }
        } else {
            if (animator)
                animator->SetTrigger("Hide");
            StartRoutine(HideLater(Engine::Handle<Engine::GameObject>(object)));
        }
    }
    SetUpCaption(slot, textID);
    Action& stored = slot == Slot::Apply    ? OnApplyAction
                     : slot == Slot::Cancel ? OnCancelAction
                                            : OnAdditionalAction;
    // Moved only now: the checks above need to see whether the action is empty, and after the move
    // its state is no longer reliable.
    stored = std::move(action);
    if (slot == Slot::Apply) {
        // Passed on even when empty, so that a price from an earlier set-up does not stay behind
        // the new caption.
        if (ApplyLocaliztion)
            ApplyLocaliztion->SetAdditionalString(additional);
        if (Engine::Image* background = ApplyBackgroundImage.Get())
            background->SetColor(GreenColor);
    }
}

// Waits in real time, so buttons also disappear while the race is paused. The handle is taken by
// value because the routine outlives the call, and it is looked up again after the wait in case
// the button is gone by then.
Engine::Routine GeneralButtons::HideLater(Engine::Handle<Engine::GameObject> button) {
    co_await Engine::Wait::RealSeconds(HideSeconds);
    if (Engine::GameObject* object = button.Get())
        object->SetActive(false);
}

}  // namespace Tarvik
