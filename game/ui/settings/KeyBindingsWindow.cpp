/*
 * Clones one row of binding buttons for each driving action that has a binding profile, and turns
 * a press on a button into an interactive rebinding of that action. The buttons are sorted into
 * three device groups, of which SwitchDevice shows one. A rebinding ends through EndRebind,
 * whether cancelled or completed, and the labels are then read again from the actions.
 * RebindOperation is set while input is awaited; WaitRebind stays set a little longer, until
 * Update or OnEnable clears it, and holds back the window's other commands. Rebinding alone leaves
 * the profile's stored paths as they were, and HasChanged measures that difference.
 */
#include "game/ui/settings/KeyBindingsWindow.h"

#include "game/ui/settings/AskToSaveOnBack.h"

#include "engine/animation/Tween.h"
#include "engine/input/InputAction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/localization/LC.h"
#include "game/settings/ControlSettings.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Tarvik {

namespace {

// A slot number indexes SlotGroups, BindButtons and the profile's Binds alike, so a button's place
// in the row decides which binding it edits.
constexpr int SlotCount = SettingsProfile::KeyBindingProfile::SlotCount;
// Real seconds after a rebinding during which the window still ignores the bar and back, so that the key
// that ended the rebinding does not also act on the window.
constexpr float RebindTail = 0.1f;

// The device group of each slot: player 1's main, alternative, pad and wheel bindings, player 2's key and
// pad.
constexpr std::array<std::string_view, SlotCount> SlotGroups = {"Keyboard",      "Keyboard", "Gamepad",
                                                                "SteeringWheel", "Keyboard", "Gamepad"};
// Controls never taken: the sticks' axes, which steer, and the wheel's steering axis.
constexpr std::array<std::string_view, 6> NeverBound = {"<Gamepad>/leftStick/x",
                                                        "<Gamepad>/leftStick/y",
                                                        "<Gamepad>/rightStick/x",
                                                        "<Gamepad>/rightStick/y",
                                                        "<SteeringWheelDevice>/SteeringWheel",
                                                        "<FanatecSteeringWheelDevice>/SteeringWheel"};

// Together with BindingOfSlot this splits a slot into the player's action and the index of the
// binding within it.
Engine::InputAction& ActionOfSlot(const SettingsProfile::KeyBindingProfile& profile, int slot) {
    return slot < SettingsItemControl::Player2StartIndex ? profile.Player1() : profile.Player2();
}

// Player 2's bindings count from 0 again in their own action. In the layout of SlotGroups player 2
// starts at 4, so slot 5 gives 5 - 4 = 1, the pad binding, while slot 3 stays 3, player 1's wheel.
int BindingOfSlot(int slot) {
    return slot < SettingsItemControl::Player2StartIndex ? slot
                                                         : slot - SettingsItemControl::Player2StartIndex;
}

// A button with too few children gives null instead of an out-of-range child; UpdateDisplay then
// skips that label or image.
template <class T>
T* ChildComponent(Engine::GameObject& parent, int index) {
    Engine::Transform& transform = parent.GetTransform();
    if (index < 0 || index >= transform.ChildCount())
        return nullptr;
    return transform.GetChild(index).GetGameObject().GetComponent<T>();
}

// Edits a copy of the navigation and writes it back, so the mode and the sideways links stay as
// they were.
void SetVertical(Engine::Selectable& s, Engine::Selectable* up, Engine::Selectable* down) {
    Engine::Navigation navigation = s.Navigation();
    navigation.SelectOnUp = up;
    navigation.SelectOnDown = down;
    s.SetNavigation(navigation);
}

// The walk starts at t itself, so a selected row matches as well as a button inside it. A null t
// gives false.
bool IsAncestor(const Engine::Transform& ancestor, const Engine::Transform* t) {
    for (; t; t = t->Parent())
        if (t == &ancestor)
            return true;
    return false;
}

}  // namespace

// ---- one action's row

void SettingsItemControl::Init(std::string_view captionID, SettingsProfile::KeyBindingProfile& profile,
                               const std::vector<std::function<void()>>& actions) {
    InitCaption(captionID);
    BindingProfile = &profile;
    // Sized before the loop so that index k fits all three lists. A missing button leaves its two
    // handles empty.
    Texts.assign(BindButtons.size(), {});
    Images.assign(BindButtons.size(), {});
    for (std::size_t k = 0; k < BindButtons.size(); ++k) {
        CustomButton* button = BindButtons[k].Get();
        if (!button)
            continue;
        // A button without a matching or filled action gets no callback here but still shows its
        // binding.
        if (k < actions.size() && actions[k])
            button->OnClick.Add(*this, actions[k]);
        Texts[k] = ChildComponent<Engine::TextLabel>(button->GetGameObject(), ButtonTextIndex);
        Images[k] = ChildComponent<Engine::Image>(button->GetGameObject(), ButtonImageIndex);
    }
    // Navigation lands on the buttons, never on the row.
    Engine::Navigation navigation = Navigation();
    navigation.Mode = Engine::NavigationMode::None;
    SetNavigation(navigation);
    UpdateDisplay();
}

void SettingsItemControl::UpdateDisplay() {
    // The profile is null until Init, which also sizes Texts and Images, so this check keeps the
    // indexing below in range too.
    if (!BindingProfile)
        return;
    for (int k = 0; k < static_cast<int>(BindButtons.size()) && k < SlotCount; ++k) {
        if (Engine::TextLabel* text = Texts[static_cast<std::size_t>(k)].Get()) {
            // Read from the action, not from the stored paths, so a binding that is not applied
            // yet is shown as well.
            const std::string shown = ActionOfSlot(*BindingProfile, k).BindingDisplayString(BindingOfSlot(k));
            text->SetText(shown.empty() ? "-" : shown);
        }
        if (Engine::Image* image = Images[static_cast<std::size_t>(k)].Get())
            image->GetGameObject().SetActive(false);
    }
}

// Compares each slot's stored path with the override now on its binding. A missing override counts
// as an empty string, so a slot with nothing stored and no override is unchanged, while a fresh
// override on it is a change.
bool SettingsItemControl::HasChanged() const {
    if (!BindingProfile)
        return false;
    for (int slot = 0; slot < SlotCount; ++slot)
        if (BindingProfile->Binds()[static_cast<std::size_t>(slot)] !=
            BindingProfile->GetBind(slot).overridePath.value_or(std::string()))
            return true;
    return false;
}

// Here, as in CancelChanged and SetDefaultSettings, the redraw comes after the profile call: a
// label keeps its old text until UpdateDisplay reads the bindings again.
void SettingsItemControl::ApplyChanged() {
    if (!BindingProfile)
        return;
    BindingProfile->ApplyAllChanges();
    UpdateDisplay();
}

void SettingsItemControl::CancelChanged() {
    if (!BindingProfile)
        return;
    BindingProfile->CancelAllChanges();
    UpdateDisplay();
}

void SettingsItemControl::SetDefaultSettings() {
    if (!BindingProfile)
        return;
    BindingProfile->SetDefaultSettings();
    UpdateDisplay();
}

void SettingsItemControl::Update() {
    SettingsItem::Update();
    const bool anySelected = std::any_of(BindButtons.begin(), BindButtons.end(), [](const auto& handle) {
        const CustomButton* button = handle.Get();
        return button && button->HasSelection();
    });
    // The fade starts only when the state flips. Without this return it would be restarted every
    // frame and hardly progress.
    if (anySelected == IsSelected)
        return;
    IsSelected = anySelected;
    if (Engine::Image* background = BackgroundImage.Get()) {
        // A fade still running towards the other colour is stopped first, or two tweens would
        // write the same image. The new one runs on unscaled time, so it also moves while the
        // game's time is stopped.
        Engine::Tweens::Kill(*background);
        Engine::UiTweens::Color(*background, IsSelected ? SelectedColorBackground : UnselectedColorBackground,
                                B::VisualSettings().ColorTransitionTime)
            .SetUnscaled();
    }
}

// Finishes a running fade at once, so that the row does not come back with a half-changed
// background.
void SettingsItemControl::OnDisable() {
    SettingsItem::OnDisable();
    if (Engine::Image* background = BackgroundImage.Get())
        Engine::Tweens::Complete(*background);
}

// Passes the selection on to the first button that the device filter leaves visible: with the pad
// shown, that is slot 2.
void SettingsItemControl::OnSelect(Engine::BaseEventData& eventData) {
    SettingsItem::OnSelect(eventData);
    for (const auto& handle : BindButtons)
        if (CustomButton* button = handle.Get(); button && button->GetGameObject().ActiveInHierarchy()) {
            button->Select();
            return;
        }
}

// ---- the window

void KeyBindingsWindow::Awake() {
    AnimatedCodeWindow::Awake();
    if (BindingOverlay)
        BindingOverlay->SetActive(false);
    SettingsItemControl* prefab = ControlItemPrefab.Get();
    Engine::GameObject* parent = ParentForItems ? ParentForItems.Get() : &GetGameObject();
    const Engine::Handle<KeyBindingsWindow> self = this;
    // In the order of player 1's driving actions.
    for (Engine::InputAction* driving : SettingsProfile::Control::P1InputActions()) {
        // Actions are matched to profiles by name; one without a profile gets no row.
        SettingsProfile::KeyBindingProfile* found = SettingsProfile::Control::FindKeyBinding(driving->Name());
        if (!prefab)
            break;
        if (!found)
            continue;
        Engine::GameObject& copy = Engine::Instantiate(prefab->GetGameObject(), &parent->GetTransform());
        copy.SetActive(true);
        SettingsItemControl* row = copy.GetComponent<SettingsItemControl>();
        if (!row)
            continue;
        SettingsProfile::KeyBindingProfile& bindingProfile = *found;
        const Engine::Handle<SettingsItemControl> rowHandle = row;
        std::vector<std::function<void()>> actions;
        for (int slot = 0; slot < SlotCount; ++slot) {
            Engine::InputAction* action = &ActionOfSlot(bindingProfile, slot);
            const int binding = BindingOfSlot(slot);
            // The window and the row are held by handles and checked at the press, but the action
            // is a plain pointer, so it must outlive the button's callback.
            actions.emplace_back([self, rowHandle, action, binding] {
                KeyBindingsWindow* window = self.Get();
                SettingsItemControl* target = rowHandle.Get();
                if (window && target)
                    window->Rebind(*target, *action, binding);
            });
        }
        row->Init(bindingProfile.PropertyName(), bindingProfile, actions);
        // Taken before this row is appended, so it is the last row built, or null for the first.
        const SettingsItemControl* previous =
            SettingsItemControls.empty() ? nullptr : SettingsItemControls.back().Get();
        for (std::size_t k = 0; k < row->BindButtons.size(); ++k) {
            CustomButton* button = row->BindButtons[k].Get();
            if (!button)
                continue;
            CustomButton* above =
                previous && k < previous->BindButtons.size() ? previous->BindButtons[k].Get() : nullptr;
            // The row above was given DownSelectable as its lower neighbour when it was built; now
            // it gets this button instead. With three rows, only the last keeps DownSelectable and
            // only the first keeps UpSelectable.
            if (above) {
                Engine::Navigation aboveNavigation = above->Navigation();
                aboveNavigation.SelectOnDown = button;
                above->SetNavigation(aboveNavigation);
            }
            SetVertical(*button, above ? static_cast<Engine::Selectable*>(above) : UpSelectable.Get(),
                        DownSelectable.Get());
            // Slots 0, 1 and 4 are keys, 3 is the wheel, and 2 and 5 are pads. This must agree
            // with SlotGroups, or a button would show under one device and listen to another.
            auto& column = (k == 0 || k == 1 || k == 4) ? KeyboardObjects
                           : k == 3                     ? SteeringWheelObjects
                                                        : GamepadObjects;
            column.emplace_back(&button->GetGameObject());
        }
        SettingsItemControls.emplace_back(row);
    }
    if (SettingsItemIntRange* device = InputDeviceItem.Get()) {
        constexpr std::array<std::string_view, 3> devices = {"keyboard", "gamepad", "stwheel"};
        // The order of these names is the device number that SwitchDevice takes.
        device->InitItem("device", devices, 0);
        device->OnManualChangeValue.Add(*this, [self](int d) {
            if (KeyBindingsWindow* window = self.Get())
                window->SwitchDevice(d);
        });
    }
    // Comes after the loop, since it needs the filled button lists and the first row to link to.
    SwitchDevice(0);
    if (!Scroll)
        Scroll = GetGameObject().GetComponentInChildren<Engine::ScrollRect>(true);
    if (Engine::ScrollRect* scroll = Scroll.Get())
        scroll->Horizontal = false;
}

// A row outside the list gives null, so callers may pass 0 or size - 1 for an empty list.
Engine::Selectable* KeyBindingsWindow::FirstActiveButton(int row) const {
    if (row < 0 || row >= static_cast<int>(SettingsItemControls.size()))
        return nullptr;
    const SettingsItemControl* item = SettingsItemControls[static_cast<std::size_t>(row)].Get();
    if (!item)
        return nullptr;
    for (const auto& handle : item->BindButtons)
        if (CustomButton* button = handle.Get(); button && button->GetGameObject().ActiveInHierarchy())
            return button;
    return nullptr;
}

void KeyBindingsWindow::SwitchDevice(int device) {
    const auto show = [](const std::vector<Engine::Handle<Engine::GameObject>>& objects, bool on) {
        for (const auto& handle : objects)
            if (Engine::GameObject* object = handle.Get())
                object->SetActive(on);
    };
    show(KeyboardObjects, device == 0);
    show(GamepadObjects, device == 1);
    show(SteeringWheelObjects, device == 2);
    // The first visible button changes with the device, from slot 0 to 2 or 3, so the link down
    // from the filter is set again after the showing and hiding.
    if (SettingsItemIntRange* deviceRow = InputDeviceItem.Get()) {
        Engine::Navigation navigation = deviceRow->Navigation();
        navigation.SelectOnDown = FirstActiveButton(0);
        deviceRow->SetNavigation(navigation);
    }
}

Engine::Selectable* KeyBindingsWindow::FirstItem() const {
    return InputDeviceItem.Get();
}

Engine::Selectable* KeyBindingsWindow::LastItem() const {
    return FirstActiveButton(static_cast<int>(SettingsItemControls.size()) - 1);
}

void KeyBindingsWindow::Rebind(SettingsItemControl& row, Engine::InputAction& action, int bindingIndex) {
    // A press during a running rebinding cancels it and goes on to start the new one. With no
    // operation left but WaitRebind still set, the press falls in the short tail and is dropped.
    if (RebindOperation)
        RebindOperation->Cancel();
    else if (WaitRebind)
        return;  // the key that ended the last rebinding
    // Finds the slot again from the action's address: binding 1 of player 1 is slot 1, a key,
    // while binding 1 of player 2 is slot 4 + 1 = 5, a pad. The row must have been through Init,
    // as its profile is used unchecked.
    const int slot = &action == &row.BindingProfile->Player1()
                         ? bindingIndex
                         : bindingIndex + SettingsItemControl::Player2StartIndex;
    auto operation = action.PerformInteractiveRebinding(bindingIndex);
    if (!operation)
        return;
    operation->WithBindingGroup(std::string(SlotGroups[static_cast<std::size_t>(slot)]))
        .WithCancelingThrough("<Keyboard>/escape");
    for (std::string_view path : NeverBound)
        operation->WithControlsExcluding(std::string(path));
    const Engine::Handle<KeyBindingsWindow> self = this;
    const Engine::Handle<SettingsItemControl> rowHandle = &row;
    operation->OnCancel([self, rowHandle](Engine::RebindingOperation&) {
        KeyBindingsWindow* window = self.Get();
        if (!window)
            return;
        window->EndRebind();
        if (SettingsItemControl* target = rowHandle.Get())
            target->UpdateDisplay();
    });
    operation->OnComplete([self](Engine::RebindingOperation& op) {
        KeyBindingsWindow* window = self.Get();
        if (!window)
            return;
        // Both values are read from the operation before EndRebind hands it over to be freed.
        Engine::InputAction& rebound = op.Action();
        const int index = op.BindingIndex();
        window->EndRebind();
        SettingsProfile::Control::CheckDuplicate(rebound, index);
        // The duplicate check can take a binding away from another action, so every row is
        // redrawn, not just the one pressed.
        for (const auto& handle : window->SettingsItemControls)
            if (SettingsItemControl* item = handle.Get())
                item->UpdateDisplay();
    });
    // The operation is stored and the flag set before Start, so that a callback finds the state
    // EndRebind expects.
    RebindOperation = std::move(operation);
    WaitRebind = true;
    if (BindingOverlay)
        BindingOverlay->SetActive(true);
    RebindOperation->Start();
}

// WaitRebind stays set here. An operation ending at 12.0 seconds keeps the window blocked until
// Update sees 12.1.
void KeyBindingsWindow::EndRebind() {
    if (BindingOverlay)
        BindingOverlay->SetActive(false);
    // The operation is inside its own callback now: it is freed on the next frame.
    finished_ = std::move(RebindOperation);
    waitRebindUntil_ = Engine::Time::UnscaledTime() + RebindTail;
}

bool KeyBindingsWindow::IsBusy() const {
    return AnimatedCodeWindow::IsBusy() || WaitRebind;
}

void KeyBindingsWindow::OnEnable() {
    AnimatedCodeWindow::OnEnable();
    NavigateAction = nullptr;
    if (Engine::EventSystem* events = Engine::EventSystem::Current())
        NavigateAction = events->InputModule();
    // Update may not have run since OnDisable cancelled an operation, so a leftover tail is
    // cleared here and the reopened window is not blocked.
    if (!RebindOperation)
        WaitRebind = false;
}

// A hidden window must not go on listening for input; the cancel callback also takes the overlay
// down.
void KeyBindingsWindow::OnDisable() {
    AnimatedCodeWindow::OnDisable();
    if (RebindOperation)
        RebindOperation->Cancel();
}

void KeyBindingsWindow::OnCompleteOpen() {
    AnimatedCodeWindow::OnCompleteOpen();
    Engine::Selectable* last = LastSelectedObject();
    // The remembered button may belong to a device group that is now hidden; then the window's
    // first object is selected instead.
    if (last && last->GetGameObject().ActiveInHierarchy())
        last->Select();
    else if (Engine::Selectable* first = FirstSelectedObject())
        first->Select();
}

void KeyBindingsWindow::Update() {
    AnimatedCodeWindow::Update();
    // By now the callback that moved the operation here has returned, so it can be destroyed.
    finished_.reset();
    // The check on RebindOperation matters: during a rebinding waitRebindUntil_ still holds an
    // earlier time, and the flag would otherwise drop at once.
    if (WaitRebind && !RebindOperation && Engine::Time::UnscaledTime() >= waitRebindUntil_)
        WaitRebind = false;
    Engine::UiInputModule* module = NavigateAction.Get();
    // The sound and the scrolling follow navigation input only, so selecting with the pointer
    // alone does not move the list. The release frame counts too, which catches a selection made
    // by a short press.
    if (!module || !(module->NavigateIsPressed() || module->NavigateWasReleasedThisFrame()))
        return;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (!selected || selected == PrevSelectedObject.Get())
        return;
    FMODExtentions::PlayOneShot(SoundEvent);
    PrevSelectedObject = selected;
    Engine::RectTransform* container =
        ParentForItems ? ParentForItems->GetComponent<Engine::RectTransform>() : nullptr;
    // A selection outside the rows, such as the device filter, has played its sound but scrolls
    // nothing.
    for (const auto& handle : SettingsItemControls) {
        SettingsItemControl* row = handle.Get();
        if (!row || !IsAncestor(row->GetTransform(), &selected->GetTransform()))
            continue;
        Engine::RectTransform* rect = row->GetGameObject().GetComponent<Engine::RectTransform>();
        Engine::ScrollRect* scroll = Scroll.Get();
        const float height = container ? container->Rect().height : 0;
        // A zero height would divide by zero below; it also stands for a missing container.
        if (!rect || !scroll || height <= 0)
            return;
        // Turns the row's distance from the container's top into a scroll position, stretched so
        // that rows near either end reach it fully. With a height of 1000, y = -250 gives t = 0.75
        // and 1.2 * 0.75 - 0.1 = 0.8; y = -50 gives 1.04, cut to 1, and y = -950 gives -0.04,
        // raised to 0.
        const float t = 1 - std::fabs(rect->AnchoredPosition().y) / height;
        scroll->SetVerticalNormalizedPosition(
            t < 0 ? 0 : std::clamp(1.2f * std::min(t, 1.0f) - 0.1f, 0.0f, 1.0f));
        return;
    }
}

// One changed row is enough for the back action to ask about saving.
bool KeyBindingsWindow::HasChanges() const {
    return std::any_of(SettingsItemControls.begin(), SettingsItemControls.end(), [](const auto& handle) {
        const SettingsItemControl* row = handle.Get();
        return row && row->HasChanged();
    });
}

void KeyBindingsWindow::ApplyAllChanges() {
    for (const auto& handle : SettingsItemControls)
        if (SettingsItemControl* row = handle.Get())
            row->ApplyChanged();
}

void KeyBindingsWindow::CancelAllChanges() {
    for (const auto& handle : SettingsItemControls)
        if (SettingsItemControl* row = handle.Get())
            row->CancelChanged();
}

void KeyBindingsWindow::SetDefaultSettings() {
    for (const auto& handle : SettingsItemControls)
        if (SettingsItemControl* row = handle.Get())
            row->SetDefaultSettings();
}

// WaitRebind also covers the tail, so the Escape that has just cancelled a rebinding does not
// close the window or open the question as well.
std::function<void()> KeyBindingsWindow::OnBackAction() {
    // Not while a rebinding waits: Escape ends the rebinding instead.
    return AskToSaveOnBack(
        *this, &KeyBindingsWindow::CancelAllChanges, &KeyBindingsWindow::ApplyAllChanges,
        +[](const KeyBindingsWindow& w) { return w.WaitRebind; });
}

void KeyBindingsWindow::InitGeneralButtons() {
    const Engine::Handle<KeyBindingsWindow> self = this;
    // While a rebinding waits, or just ended, none of the three acts: the keys that drive (Ctrl, the pad's
    // buttons) and Escape reach the bar as well.
    const auto idle = [self] {
        // A true result also means that the window still exists, which is why the callbacks below
        // use self without checking it again.
        const KeyBindingsWindow* w = self.Get();
        return w && !w->IsBusy();
    };
    GeneralButtons::Init(
        "apply",
        [self, idle] {
            if (idle())
                self->ApplyAllChanges();
        },
        "back",
        [idle] {
            // Passes false, whereas the callbacks in AskToSaveOnBack pass true once the pending
            // changes are settled.
            if (idle())
                WindowsController::Back(false);
        },
        "setdef",
        [self, idle] {
            if (idle())
                self->SetDefaultSettings();
        });
}

}  // namespace Tarvik
