/*
 * Extends the engine's button and toggle by running the base handler first and then adding sounds,
 * selection on hover and a shared pressed state. A button is muted for selection while it is being
 * enabled, and one of two routines lifts that mute. The toggle's on and off sounds hang on its
 * value-changed event, not on the input handlers. Beside a toggle, ToggleAnimations polls its
 * state each frame, while ToggleWithChangedCaption listens for changes and also reads the state
 * whenever it is enabled. AnimatorHelperSetBool reacts to state events of its own animator.
 */
#include "game/ui/controls/CustomButton.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "game/settings/SettingsProfile.h"

namespace Tarvik {

namespace {

constexpr float IgnoreSelectSoundSeconds = 0.2f;

}  // namespace

// ---- button

bool CustomButton::NavigationOn() const {
    return Navigation().Mode != Engine::NavigationMode::None;
}

// The mute is set before the base class enables the button, so a selection made in that call is
// already silent.
void CustomButton::OnEnable() {
    IgnoreSelectSound = true;
    StartRoutine(ClearIgnoreSelectSound());
    Engine::Button::OnEnable();
}

Engine::Routine CustomButton::ClearIgnoreSelectSound() {
    co_await Engine::Wait::RealSeconds(IgnoreSelectSoundSeconds);
    IgnoreSelectSound = false;
}

void CustomButton::Start() {
    Engine::Button::Start();
    if (SelectedOnStart && NavigationOn()) {
        // Ends the 0.2 s timer from OnEnable, because SelectNextFrame now takes over clearing the
        // mute.
        StopAllRoutines();
        StartRoutine(SelectNextFrame());
    }
}

Engine::Routine CustomButton::SelectNextFrame() {
    co_await Engine::Wait::NextFrame();
    Select();
    // Cleared after Select, so a select event raised inside that call stays silent. Without this
    // line the button would stay mute, since Start has stopped the timer.
    IgnoreSelectSound = false;
}

void CustomButton::OnPointerEnter(Engine::PointerEventData& eventData) {
    Engine::Button::OnPointerEnter(eventData);
    // Hovering moves the selection only while the button is interactable and its navigation mode
    // is not None.
    if (IsInteractable() && SelectOnPointerEnter && NavigationOn())
        Select();
}

void CustomButton::OnSelect(Engine::BaseEventData& eventData) {
    Engine::Button::OnSelect(eventData);
    if (EnableSounds && !IgnoreSelectSound)
        FMODExtentions::PlayOneShot(OnSelectEventRef);
}

void CustomButton::OnPointerDown(Engine::PointerEventData& eventData) {
    Engine::Button::OnPointerDown(eventData);
    onPointerDown.SafeInvoke(eventData);
    if (EnableSounds)
        FMODExtentions::PlayOneShot(OnDownEventRef);
}

void CustomButton::OnPointerUp(Engine::PointerEventData& eventData) {
    Engine::Button::OnPointerUp(eventData);
    onPointerUp.SafeInvoke(eventData);
    if (EnableSounds)
        FMODExtentions::PlayOneShot(OnUpEventRef);
}

void CustomButton::OnPointerClick(Engine::PointerEventData& eventData) {
    Engine::Button::OnPointerClick(eventData);
    if (EnableSounds)
        FMODExtentions::PlayOneShot(OnClickEventRef);
}

// Submitting from keyboard or pad plays the click sound, so both ways of activating the button
// sound alike.
void CustomButton::OnSubmit(Engine::BaseEventData& eventData) {
    Engine::Button::OnSubmit(eventData);
    if (EnableSounds)
        FMODExtentions::PlayOneShot(OnClickEventRef);
}

// ---- toggle

void CustomToggle::Awake() {
    // On mobile platforms the toggle leaves keyboard and pad navigation; the other navigation
    // settings are copied back unchanged.
    if (SettingsProfile::IsMobilePlatform()) {
        Engine::Navigation navigation = Navigation();
        navigation.Mode = Engine::NavigationMode::None;
        SetNavigation(navigation);
    }
    // The callback holds a handle instead of a bare pointer, so a call after the toggle is gone
    // does nothing.
    const Engine::Handle<CustomToggle> self = this;
    OnValueChanged.Add(*this, [self](bool value) {
        if (CustomToggle* toggle = self.Get())
            toggle->OnValueChangedSound(value);
    });
    // Taken from the present state, so a first notification that repeats this value makes no
    // sound.
    PrevValue = IsOn();
    Engine::Toggle::Awake();
}

void CustomToggle::OnSelect(Engine::BaseEventData& eventData) {
    Engine::Toggle::OnSelect(eventData);
    // A toggle that turns on through selection skips the select sound and leaves the sound to
    // OnValueChangedSound. One that is already on plays the select sound.
    if (SetOnIfSelected && !IsOn())
        SetIsOn(true);
    else if (EnableSounds)
        FMODExtentions::PlayOneShot(OnSelectEventRef);
}

void CustomToggle::OnPointerEnter(Engine::PointerEventData& eventData) {
    Engine::Toggle::OnPointerEnter(eventData);
    // IsPointerDown is shared by all toggles: pressing one and sliding onto another turns the
    // second on without a new press.
    if (SetOnIfOnPointerEnterForMobile && !IsOn() && IsPointerDown)
        SetIsOn(true);
}

void CustomToggle::OnPointerDown(Engine::PointerEventData& eventData) {
    Engine::Toggle::OnPointerDown(eventData);
    IsPointerDown = true;
}

void CustomToggle::OnPointerUp(Engine::PointerEventData& eventData) {
    Engine::Toggle::OnPointerUp(eventData);
    IsPointerDown = false;
}

// Plays one sound per real change. From false, a call with true plays the turn-on sound and stores
// true; a second call with true is silent.
void CustomToggle::OnValueChangedSound(bool value) {
    if (!EnableSounds || value == PrevValue)
        return;
    FMODExtentions::PlayOneShot(value ? TurnOnEventRef : TurnOffEventRef);
    PrevValue = value;
}

// ---- toggle animations

void ToggleAnimations::Awake() {
    toggle_ = GetGameObject().GetComponent<Engine::Toggle>();
    animator_ = GetGameObject().GetComponent<Engine::Animator>();
    Chosen = toggle_ && toggle_->IsOn();
    // Written without a comparison, because Update writes this bool only when the state differs
    // from Chosen.
    if (Engine::Animator* animator = animator_.Get())
        animator->SetBool(ChosenState, Chosen);
}

void ToggleAnimations::Update() {
    Engine::Toggle* toggle = toggle_.Get();
    Engine::Animator* animator = animator_.Get();
    if (!toggle || !animator)
        return;
    if (toggle->IsOn() != Chosen) {
        Chosen = toggle->IsOn();
        animator->SetBool(ChosenState, Chosen);
    }
    // Without an event system nothing counts as selected, so a set Selected bool is taken back.
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    const bool selected = events && events->CurrentSelectedGameObject() == &GetGameObject();
    if (selected != Selected) {
        Selected = selected;
        animator->SetBool(SelectedState, Selected);
    }
}

void ToggleAnimations::OnPointerEnter(Engine::PointerEventData&) {
    if (Engine::Animator* animator = animator_.Get())
        animator->SetBool(HoghlightedState, true);
}

void ToggleAnimations::OnPointerExit(Engine::PointerEventData&) {
    if (Engine::Animator* animator = animator_.Get())
        animator->SetBool(HoghlightedState, false);
}

// ---- caption of a toggle

Engine::Toggle* ToggleWithChangedCaption::Toggle() {
    // Looked up on first use, so Awake, OnEnable and outside callers can ask in any order.
    if (!toggle_)
        toggle_ = GetGameObject().GetComponent<Engine::Toggle>();
    return toggle_.Get();
}

void ToggleWithChangedCaption::Awake() {
    if (Engine::Toggle* toggle = Toggle()) {
        const Engine::Handle<ToggleWithChangedCaption> self = this;
        toggle->OnValueChanged.Add(*this, [self](bool value) {
            if (ToggleWithChangedCaption* caption = self.Get())
                caption->OnChangeValue(value);
        });
    }
}

// The event reports changes only, so the caption is brought up to date here each time the object
// is shown.
void ToggleWithChangedCaption::OnEnable() {
    if (Engine::Toggle* toggle = Toggle())
        OnChangeValue(toggle->IsOn());
}

void ToggleWithChangedCaption::OnChangeValue(bool value) {
    if (Engine::TextLabel* caption = CaptionText.Get()) {
        caption->SetColor(value ? OnTextColor : OffTextColor);
        caption->UpperCase = true;
        caption->Bold = value;
    }
    if (Engine::GameObject* mark = CheckMarkObject.Get())
        mark->SetActive(value);
}

// ---- animator helper

void AnimatorHelperSetBool::Awake() {
    Engine::Animator* animator = GetGameObject().GetComponent<Engine::Animator>();
    if (!animator)
        return;
    const Engine::Handle<AnimatorHelperSetBool> self = this;
    const Engine::Handle<Engine::Animator> target = animator;
    // Builds the enter and exit callbacks from one body. Each ignores states other than StateName,
    // so several helpers can share one animator. With both When flags set, the same Value is
    // written on entering and on leaving.
    const auto hook = [self, target](bool enter) {
        return [self, target, enter](std::string_view state) {
            AnimatorHelperSetBool* helper = self.Get();
            Engine::Animator* a = target.Get();
            if (!helper || !a || state != helper->StateName)
                return;
            if (enter ? helper->WhenStateEnter : helper->WhenStateExit)
                a->SetBool(helper->ParameterName, helper->Value);
        };
    };
    animator->OnStateEnter.Add(*this, hook(true));
    animator->OnStateExit.Add(*this, hook(false));
}

}  // namespace Tarvik
