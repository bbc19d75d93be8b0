/*
 * Turns six menu inputs into calls of virtual handlers, which subclasses override. The first press
 * comes from the Started events subscribed in OnEnable, and repeats come from the timers in
 * Update; both pass through Dispatch, which drops them once a close has begun. The bar's buttons
 * lead to Apply and Cancel, while OnBackAction supplies the step that asks about unsaved changes.
 * A subclass with something to save overrides HasChanges and the Apply that takes a callback.
 */
#include "game/ui/windows/NavigationWindow.h"

#include "engine/scene/Time.h"
#include "game/Balance/CarDescription.h"
#include "game/input/MenuInputController.h"
#include "game/localization/LC.h"
#include "game/ui/MainMenuController.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

namespace Tarvik {

namespace {

constexpr float RepeatSeconds = 0.1f;
constexpr float ReleasedTimer = -0.3f;
constexpr float SelectSoundSeconds = 0.1f;

// The numbers must follow the order of the private Input enum, which this free function cannot
// name. Reordering the enum without changing this switch would send presses to the wrong handlers.
Engine::InputAction& ActionOf(MainMenuInput& menu, int input) {
    auto map = menu.Input();
    switch (input) {
        case 0:
            return map.LeftArrow();
        case 1:
            return map.RightArrow();
        case 2:
            return map.UpArrow();
        case 3:
            return map.DownArrow();
        case 4:
            return map.LeftList();
        default:
            return map.RightList();
    }
}

}  // namespace

MainMenuController* NavigationWindow::MenuController() {
    return MainMenuController::Instance();
}

// Null while the input controller is not valid; callers test for that before subscribing or
// polling.
MainMenuInput* NavigationWindow::MenuInput() {
    return MenuInputController::IsValid() ? MenuInputController::MenuInput() : nullptr;
}

// Without a main menu controller the result is a default configuration, not an error.
CarConfig NavigationWindow::SelectedCarConfig() {
    const MainMenuController* menu = MenuController();
    return menu ? menu->SelectedCarConfig : CarConfig{};
}

CarController* NavigationWindow::SelectedCarController() {
    const MainMenuController* menu = MenuController();
    return menu ? menu->SelectedCar() : nullptr;
}

std::shared_ptr<CarDescription> NavigationWindow::SelectedCarDescription() {
    return SelectedCarConfig().CarDescription();
}

// Returns a reference, so Update can reset and advance the stored time in place.
float& NavigationWindow::Timer(Input input) {
    switch (input) {
        case LeftArrow:
            return LeftArrowPressTime;
        case RightArrow:
            return RightArrowPressTime;
        case UpArrow:
            return UpArrowPressTime;
        case DownArrow:
            return DownArrowPressTime;
        case LeftList:
            return LeftListPressTime;
        default:
            return RightListPressTime;
    }
}

// The one gate for presses and repeats, so the closing check covers both.
void NavigationWindow::Dispatch(Input input, const Engine::InputActionContext& context) {
    if (closing_)
        return;
    switch (input) {
        case LeftArrow:
            OnLeftArrow(context);
            break;
        case RightArrow:
            OnRightArrow(context);
            break;
        case UpArrow:
            OnUpArrow(context);
            break;
        case DownArrow:
            OnDownArrow(context);
            break;
        case LeftList:
            OnLeftList(context);
            break;
        default:
            OnRightList(context);
            break;
    }
}

// Without a menu input the flag stays false, and the next enable tries again. The flag also
// prevents double subscription, which would run each handler twice per press.
void NavigationWindow::OnEnable() {
    AnimatedCodeWindow::OnEnable();
    MainMenuInput* menu = MenuInput();
    if (!menu || subscribed_)
        return;
    const Engine::Handle<NavigationWindow> self = this;
    for (int i = 0; i < InputCount; ++i) {
        const Input input = static_cast<Input>(i);
        // Each token is stored under its input's index, because OnDisable needs it to remove
        // exactly this handler.
        tokens_[static_cast<std::size_t>(i)] =
            ActionOf(*menu, i).Started().Add(*this, [self, input](const Engine::InputActionContext& context) {
                if (NavigationWindow* window = self.Get())
                    window->Dispatch(input, context);
            });
    }
    subscribed_ = true;
}

void NavigationWindow::OnDisable() {
    AnimatedCodeWindow::OnDisable();
    if (!subscribed_)
        return;
    // When the input is already gone there is nothing to remove from, and clearing the flag is
    // enough for a later enable to subscribe afresh.
    if (MainMenuInput* menu = MenuInput()) {
        for (int i = 0; i < InputCount; ++i)
            ActionOf(*menu, i).Started().Remove(tokens_[static_cast<std::size_t>(i)]);
    }
    subscribed_ = false;
}

// Makes the auto-repeat. With frames of 0.03 seconds, the timer goes from 0 through 0.03, 0.06 and
// 0.09 to 0.12, and the next frame repeats, 0.15 seconds after the last one.
void NavigationWindow::Update() {
    AnimatedCodeWindow::Update();
    MainMenuInput* menu = MenuInput();
    if (!menu)
        return;
    for (int i = 0; i < InputCount; ++i) {
        const Input input = static_cast<Input>(i);
        float& timer = Timer(input);
        Engine::InputAction& action = ActionOf(*menu, i);
        if (!action.IsPressed()) {
            timer = ReleasedTimer;
            continue;
        }
        if (timer > RepeatSeconds) {
            timer = 0;
            // A repeat names no control.
            Dispatch(input,
                     Engine::InputActionContext(action, Engine::InputActionPhase::Performed, nullptr, {}));
        } else {
            // Unscaled time keeps the repeat going when game time is slowed or stopped.
            timer += Engine::Time::UnscaledDeltaTime();
        }
    }
}

void NavigationWindow::Open(OpenCloseType type) {
    closing_ = false;
    AnimatedCodeWindow::Open(type);
}

void NavigationWindow::Close(OpenCloseType type, bool forceClose) {
    // Set before the base close, so input is already ignored while that call runs.
    closing_ = true;
    AnimatedCodeWindow::Close(type, forceClose);
}

// The returned action checks for changes when it runs, not when it is made, so it can be requested
// early. After either answer it goes back with true, whereas Cancel passes false.
std::function<void()> NavigationWindow::OnBackAction() {
    const Engine::Handle<NavigationWindow> self = this;
    return [self] {
        NavigationWindow* window = self.Get();
        if (!window)
            return;
        if (!window->HasChanges()) {
            WindowsController::Back(true);
            return;
        }
        // "No" discards the changes and goes back at once; "yes" goes back only when Apply reports
        // completion, whatever its success flag says.
        MessageBox::ShowYesNo(
            LC::T("confchg"), LC::T("hasvcf"), [] { WindowsController::Back(true); },
            [self] {
                // Calls the overload with a callback directly. The box is still current while its
                // button action runs, so the bar's Apply() would return without doing anything.
                if (NavigationWindow* w = self.Get())
                    w->Apply([](bool) { WindowsController::Back(true); });
            },
            false);
    };
}

void NavigationWindow::InitGeneralButtons() {
    const Engine::Handle<NavigationWindow> self = this;
    GeneralButtons::Init(
        "select",
        [self] {
            // This is the overload without arguments, which carries the guards.
            if (NavigationWindow* w = self.Get())
                w->Apply();
        },
        "back",
        [self] {
            if (NavigationWindow* w = self.Get())
                w->Cancel();
        },
        {}, {});
}

void NavigationWindow::Apply() {
    if (MessageBox::CurrentMessageBox || IsBusy() || closing_)
        return;
    // The callback passed on is empty, so an override has to test it before calling it.
    Apply(std::function<void(bool)>{});
}

// The default stores nothing and never calls the callback. A subclass that reports changes must
// override it and call back, or the window stays open after "yes".
void NavigationWindow::Apply(std::function<void(bool)>) {}

void NavigationWindow::Cancel() {
    WindowsController::Back(false);
}

// Limits the sound while choices change quickly. After one at 5.00 seconds, a call at 5.06 is
// silent and one at 5.12 plays; a silent call does not move the stored time.
void NavigationWindow::PlaySelectSound() {
    if (IsBusy())
        return;
    const float now = Engine::Time::TimeSinceStart();
    if (now - PlaySelectSoundTime > SelectSoundSeconds) {
        FMODExtentions::PlayOneShot(SelectEventRef);
        PlaySelectSoundTime = now;
    }
}

void NavigationWindow::PlayChooseSound() {
    FMODExtentions::PlayOneShot(ChooseEventRef);
}

}  // namespace Tarvik
