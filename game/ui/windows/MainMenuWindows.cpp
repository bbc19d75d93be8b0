/*
 * Connects the buttons of three menu windows to static entry points such as WindowsController,
 * SceneController and InstanceSDK. Awake attaches the handlers, and those that need their window
 * capture an engine handle and resolve it at the click, so a destroyed window is skipped. The main
 * menu relinks its two columns at each Open and polls the sign-in state in Update. The difficulty
 * window makes its row in Awake, selects it in Start, holds the selection there in Update and
 * stores the value in Apply. Those later steps check the row first, because making it can fail.
 */
#include "game/ui/windows/MainMenuWindows.h"

#include "engine/assets/Assets.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/progress/InstanceSDK.h"
#include "game/race/SceneController.h"
#include "game/race/WorldLoading.h"
#include "game/settings/GameSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

namespace Tarvik {

namespace {

// An unset button is skipped, so a window works without an optional button such as
// TwoPlayersButton.
template <class T, class F>
void OnClick(const Engine::Handle<Engine::Button>& button, T& owner, F action) {
    if (Engine::Button* b = button.Get())
        b->OnClick.Add(owner, std::move(action));
}

// Both horizontal neighbours of `s` become `target`; mode, wrap and vertical neighbours stay.
void LinkSideways(Engine::Selectable& s, Engine::Selectable* target) {
    // SetNavigation takes the whole structure, so the current one is copied and only two of its
    // fields change.
    Engine::Navigation navigation = s.Navigation();
    navigation.SelectOnLeft = target;
    navigation.SelectOnRight = target;
    s.SetNavigation(navigation);
}

}  // namespace

// ---- main menu

void MainMenuWindow::Awake() {
    AnimatedCodeWindow::Awake();
    const Engine::Handle<MainMenuWindow> self = this;
    OnClick(OnePlayerButton, *this, [self] {
        if (MainMenuWindow* w = self.Get())
            WindowsController::OpenWindow(w->SelectGroupWindow.Get());
        // The flag is static and does not depend on the window, so it is written even when the
        // handle is empty. It is written after OpenWindow, so code that runs inside that call
        // still reads the previous value.
        WorldLoading::IsSplitScreen = false;
    });
    OnClick(TwoPlayersButton, *this, [self] {
        if (MainMenuWindow* w = self.Get())
            WindowsController::OpenWindow(w->SelectPlayerDevicesWindow.Get());
        WorldLoading::IsSplitScreen = true;
    });
    OnClick(SettingsButton, *this, [self] {
        if (MainMenuWindow* w = self.Get())
            WindowsController::OpenWindow(w->Settings.Get());
    });
    OnClick(ExitButton, *this, [] { SceneController::Quit(); });
    OnClick(AchivsButton, *this, [] { InstanceSDK::OpenAchivsWindow(); });
    OnClick(LeaderboardButton, *this, [] { InstanceSDK::OpenLeadersWindow(); });
}

// Links the columns again at each opening, because which left entries are active can differ from
// last time. With left entries A (inactive) and B (active) and right entries X and Y, both A and B
// lead sideways to X, while X and Y lead to B.
void MainMenuWindow::Open(OpenCloseType type) {
    AnimatedCodeWindow::Open(type);
    // Only the first entry counts here: an empty list or an unset first handle gives the left
    // column no sideways neighbour.
    Engine::Selectable* firstRight =
        RightCollumSelectables.empty() ? nullptr : RightCollumSelectables.front().Get();
    Engine::Selectable* firstActiveLeft = nullptr;
    for (const auto& left : LeftCollumSelectables) {
        Engine::Selectable* s = left.Get();
        if (!s)
            continue;
        LinkSideways(*s, firstRight);
        // An inactive entry is still linked but cannot be the target of the right column, as
        // navigation must not land on a hidden button. With no active left entry the target stays
        // null.
        if (!firstActiveLeft && s->GetGameObject().ActiveInHierarchy())
            firstActiveLeft = s;
    }
    for (const auto& right : RightCollumSelectables) {
        if (Engine::Selectable* s = right.Get())
            LinkSideways(*s, firstActiveLeft);
    }
}

void MainMenuWindow::InitGeneralButtons() {
    // The bar is shared by the windows, so buttons set up by an earlier one have to be removed
    // here.
    GeneralButtons::Clear();
}

void MainMenuWindow::Update() {
    AnimatedCodeWindow::Update();
    // Read every frame, so a sign-in or sign-out while the menu is open shows or hides both
    // buttons without reopening it.
    const bool signedIn = InstanceSDK::SDKIsAuthenticated();
    for (const auto* button : {&AchivsButton, &LeaderboardButton}) {
        Engine::Button* b = button->Get();
        // SetActive is called only on a change. The object's own flag is compared, not its state
        // in the hierarchy: under an inactive parent the latter would stay false and the call
        // would repeat each frame.
        if (b && b->GetGameObject().ActiveSelf() != signedIn)
            b->GetGameObject().SetActive(signedIn);
    }
}

// ---- pause

void MainPauseWindow::Awake() {
    AnimatedCodeWindow::Awake();
    const Engine::Handle<MainPauseWindow> self = this;
    OnClick(ContinueButton, *this, [] { WindowsController::CloseAllWindows(); });
    OnClick(RestartButton, *this, [] { SceneController::ReloadCurrentScene(); });
    OnClick(SettingsButton, *this, [self] {
        if (MainPauseWindow* w = self.Get())
            WindowsController::OpenWindow(w->Settings.Get());
    });
    OnClick(ExitButton, *this, [] { SceneController::LoadMainMenuScene(); });
    // Switched off from code, so the state saved with the object does not matter.
    if (Engine::Button* debug = ForceEndRace_Debug.Get())
        debug->GetGameObject().SetActive(false);
}

// ---- first start

void SelectDiffAiInStartWindow::Awake() {
    AnimatedCodeWindow::Awake();
    GameBalance::ResourcesSettings& resources = B::ResourcesSettings();
    GameObjectAssetRef& ref = SettingsProfile::IsMobilePlatform() ? resources.SettingsItemIntRangeMobile
                                                                  : resources.SettingsItemIntRange;
    std::string error;
    // Load is not called when no asset is set, which leaves the error text empty; the log line
    // then falls back to the asset reference.
    const auto loaded =
        ref.HasAsset() ? Engine::Assets::Load<Engine::ObjectTemplate>(ref.Asset(), &error) : nullptr;
    if (!loaded) {
        Engine::Log::Error("The difficulty row cannot be made: {0}", error.empty() ? ref.Asset() : error);
        // Slider stays unset here. The window can still open, and Apply then closes it without
        // storing anything.
        return;
    }
    // Without a ParentSlider the row goes directly under the window.
    Engine::GameObject& row =
        Engine::Instantiate(loaded->Root(), ParentSlider ? &ParentSlider->GetTransform() : &GetTransform());
    Slider = row.GetComponent<SettingsItemIntRange>();
    if (SettingsItemIntRange* item = Slider.Get())
        item->InitItem("diff", SettingsProfile::Game::Difficulty());
}

// The row already exists by now, since Awake made it.
void SelectDiffAiInStartWindow::Start() {
    AnimatedCodeWindow::Start();
    if (SettingsItemIntRange* item = Slider.Get())
        item->Select();
}

// Takes the selection back whenever it has left the row, for instance after a click elsewhere, so
// keyboard and pad keep acting on the difficulty.
void SelectDiffAiInStartWindow::Update() {
    AnimatedCodeWindow::Update();
    SettingsItemIntRange* item = Slider.Get();
    Engine::EventSystem* events = Engine::EventSystem::Current();
    // Not under a box: keyboard and pad must be able to answer it.
    if (!item || !events || MessageBox::CurrentMessageBox)
        return;
    if (events->CurrentSelectedGameObject() != &item->GetGameObject())
        item->Select();
}

// Only the first label and action are given. The next pair, which NavigationWindow fills with its
// back button, stays empty, so the bar offers no way back from this choice.
void SelectDiffAiInStartWindow::InitGeneralButtons() {
    const Engine::Handle<SelectDiffAiInStartWindow> self = this;
    GeneralButtons::Init("apply",
                         [self] {
                             if (SelectDiffAiInStartWindow* w = self.Get())
                                 w->Apply();
                         },
                         {}, {}, {}, {});
}

void SelectDiffAiInStartWindow::Apply() {
    // Stored before the close starts, so whatever reacts to the close already finds the new
    // difficulty.
    if (SettingsItemIntRange* item = Slider.Get())
        item->ApplyChanged();
    Close(OpenCloseType::Increase, false);
}

}  // namespace Tarvik
