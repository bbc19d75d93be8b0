/*
 * Turns arrow keys, arrow clicks and slider moves into changes of a row's pending value, and keeps
 * label, tint and scale in step. An arrow key or arrow button ends in the virtual SelectNextValue
 * or SelectPrevValue: the range row selects itself and plays the sound, then the derived row moves
 * its number. Choice rows change through SetValue, which wraps, reports and redraws; slider rows
 * let the engine slider hold the number and follow its change event. InitItem has to supply range,
 * labels and profile first.
 */
#include "game/ui/settings/SettingsItemIntRange.h"

#include "engine/animation/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiTweens.h"
#include "game/Balance/B.h"
#include "game/Balance/VisualSettings.h"
#include "game/input/MenuInputController.h"
#include "game/ui/LocalizationTMPro.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <string>

namespace Tarvik {

namespace {

constexpr float TintSeconds = 0.15f;

// Stops the scale tweens of `transform`, then pulses it to `click` and settles on `rest`, in real time.
void Pulse(Engine::Transform& transform, float click, float rest) {
    Engine::Tweens::Kill(transform);
    Engine::Tweens::Scale(transform, click, 0.15f)
        .SetUnscaled()
        .Then(Engine::Tweens::Scale(transform, rest, 0.1f).SetUnscaled());
}

void ScaleTo(Engine::Transform& transform, float scale, float seconds) {
    Engine::Tweens::Kill(transform);
    Engine::Tweens::Scale(transform, scale, seconds).SetUnscaled();
}

bool ApproximatelyEqual(float a, float b) {
    // The tolerance is one millionth of the larger magnitude, with a tiny floor so that two zeros
    // still pass the strict comparison. For 0.5 and 0.5000001 it is about 5e-7 against a gap of
    // about 1e-7, so they count as equal.
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(a - b) < tolerance;
}

}  // namespace

// ---- arrow buttons

void ChangeValueButtun::VisualClick() {
    Pulse(GetTransform(), ClickScale, IsHighlighted ? HighlightedScale : NormalScale);
}

void ChangeValueButtun::OnPointerClick(Engine::PointerEventData&) {
    VisualClick();
    OnClickAction.SafeInvoke();
}

void ChangeValueButtun::OnPointerEnter(Engine::PointerEventData&) {
    ScaleTo(GetTransform(), HighlightedScale, 0.1f);
    IsHighlighted = true;
}

void ChangeValueButtun::OnPointerExit(Engine::PointerEventData&) {
    ScaleTo(GetTransform(), NormalScale, 0.1f);
    IsHighlighted = false;
}

// Puts the arrow back at once, as a tween cut off here would leave it half grown. If the flag
// stayed set, the next VisualClick could settle on the highlighted scale with the pointer
// elsewhere.
void ChangeValueButtun::OnDisable() {
    IsHighlighted = false;
    Engine::Tweens::Kill(GetTransform());
    GetTransform().SetLocalScale(Engine::Vector3::One());
}

// ---- every row

void SettingsItem::InitCaption(std::string_view captionID) {
    if (LocalizationTMPro* caption = CaptionText.Get())
        caption->SetID(captionID);
}

// ---- rows with sounds and a selection tint

void SettingsItemSelectable::RecordColors() {
    // Colours are taken once: a later pass could read a graphic that is already tinted and store
    // the tint as its default.
    if (colorsRecorded_)
        return;
    colorsRecorded_ = true;
    for (const auto* list : {&GraphicsForChangeColor1, &GraphicsForChangeColor2})
        for (const auto& handle : *list)
            if (Engine::Graphic* graphic = handle.Get())
                DefaultColors.emplace(graphic->Id(), graphic->Color());
}

void SettingsItemSelectable::Awake() {
    SettingsItem::Awake();
    RecordColors();
}

void SettingsItemSelectable::OnDisable() {
    SettingsItem::OnDisable();
    RecordColors();
    for (const auto* list : {&GraphicsForChangeColor1, &GraphicsForChangeColor2})
        for (const auto& handle : *list)
            if (Engine::Graphic* graphic = handle.Get()) {
                // A tint tween still running would write over the colour restored next.
                Engine::Tweens::Kill(*graphic);
                const auto it = DefaultColors.find(graphic->Id());
                if (it != DefaultColors.end())
                    graphic->SetColor(it->second);
            }
}

// Fades both lists to their selection colours and plays the select sound. A graphic in both lists
// ends with the second colour, as the second pass kills the first tween.
void SettingsItemSelectable::OnSelect(Engine::BaseEventData& eventData) {
    SettingsItem::OnSelect(eventData);
    const GameBalance::VisualSettings& visual = B::VisualSettings();
    const auto tint = [](const std::vector<Engine::Handle<Engine::Graphic>>& list, Engine::Color color) {
        for (const auto& handle : list)
            if (Engine::Graphic* graphic = handle.Get()) {
                Engine::Tweens::Kill(*graphic);
                Engine::UiTweens::Color(*graphic, color, TintSeconds).SetUnscaled();
            }
    };
    tint(GraphicsForChangeColor1, visual.SelectedGraphicsSettingsItemColor1);
    tint(GraphicsForChangeColor2, visual.SelectedGraphicsSettingsItemColor2);
    FMODExtentions::PlayOneShot(OnSelectEventRef);
}

void SettingsItemSelectable::OnDeselect(Engine::BaseEventData& eventData) {
    SettingsItem::OnDeselect(eventData);
    for (const auto* list : {&GraphicsForChangeColor1, &GraphicsForChangeColor2})
        for (const auto& handle : *list)
            if (Engine::Graphic* graphic = handle.Get()) {
                const auto it = DefaultColors.find(graphic->Id());
                if (it == DefaultColors.end())
                    continue;
                Engine::Tweens::Kill(*graphic);
                Engine::UiTweens::Color(*graphic, it->second, TintSeconds).SetUnscaled();
            }
}

// ---- range rows

void SettingsItemRange::Awake() {
    SettingsItemSelectable::Awake();
    // The handlers hold a handle instead of a bare pointer, so a click that arrives after the row
    // is gone does nothing. The calls are virtual, so the derived row's step runs.
    const Engine::Handle<SettingsItemRange> self = this;
    if (ChangeValueButtun* next = NextValueButton.Get())
        next->OnClickAction.Add(*this, [self] {
            if (SettingsItemRange* row = self.Get())
                row->SelectNextValue();
        });
    if (ChangeValueButtun* prev = PrevValueButton.Get())
        prev->OnClickAction.Add(*this, [self] {
            if (SettingsItemRange* row = self.Get())
                row->SelectPrevValue();
        });
}

// Common half of a step: it moves no value itself. Derived rows call it first, because SetValue
// reports a manual change only for a selected row, and an arrow can be clicked on a row that is
// not selected yet.
void SettingsItemRange::SelectNextValue() {
    if (!InSelectedState())
        Select();
    FMODExtentions::PlayOneShot(ChangeEventRef);
}

void SettingsItemRange::SelectPrevValue() {
    if (!InSelectedState())
        Select();
    FMODExtentions::PlayOneShot(ChangeEventRef);
}

// Steps the selected row by the arrow keys. With the default delays a press steps at once, a held
// key steps again after about 1 second and from then on about every 0.3 seconds.
void SettingsItemRange::Update() {
    SettingsItemSelectable::Update();
    MainMenuInput* menu = MenuInputController::IsValid() ? MenuInputController::MenuInput() : nullptr;
    if (!menu || !InSelectedState())
        return;
    Engine::InputAction& left = menu->Input().LeftArrow();
    Engine::InputAction& right = menu->Input().RightArrow();
    const auto step = [this](bool next, float delay) {
        // Plays the arrow's pulse alone. Raising its OnClickAction here would step twice, since
        // that event is bound to the same step.
        if (ChangeValueButtun* button = (next ? NextValueButton : PrevValueButton).Get())
            button->VisualClick();
        if (next)
            SelectNextValue();
        else
            SelectPrevValue();
        PressArrowTimer = delay;
    };
    if (left.WasPressedThisFrame())
        step(false, FirstDellayIfArrowPressed);
    else if (right.WasPressedThisFrame())
        step(true, FirstDellayIfArrowPressed);
    const bool leftHeld = left.IsPressed();
    if (!leftHeld && !right.IsPressed())
        return;
    // The countdown starts in the frame of the press, where step has just set the timer. With a
    // first delay above zero, this return keeps that frame from stepping twice.
    if (PressArrowTimer > 0) {
        PressArrowTimer -= Engine::Time::UnscaledDeltaTime();
        return;
    }
    // With both keys held the repeat goes left.
    step(!leftHeld, DellayIfArrowPressed);
}

// ---- choice rows

void SettingsItemIntRange::AttachValueLocalization() {
    Engine::TextLabel* label = ValueText.Get();
    if (!label || LocalizationTextValue)
        return;
    LocalizationTextValue = label->GetGameObject().GetComponent<LocalizationTMPro>();
    if (!LocalizationTextValue)
        LocalizationTextValue = &label->GetGameObject().AddComponent<LocalizationTMPro>();
}

// With a null profile the row gets its caption and nothing more, and apply, cancel and default
// then do nothing.
void SettingsItemIntRange::InitItem(std::string_view captionID, SettingsProfile::IntRangeProfile* profile) {
    InitCaption(captionID);
    RangeProfile = profile;
    if (!profile)
        return;
    MinValue = profile->MinValue();
    MaxValue = profile->MaxValue();
    ValueLocals = profile->ValueLocals();
    // Localised ids take precedence, so plain strings are kept only when there are none, as in
    // ShowValue.
    ValueStrings = ValueLocals.empty() ? profile->ValueStrings() : std::vector<std::string>{};
    if (!ValueLocals.empty())
        AttachValueLocalization();
    SetValue(profile->Value());
}

void SettingsItemIntRange::InitItem(std::string_view captionID, std::span<const std::string_view> valueIDs,
                                    int defaultIndex) {
    InitCaption(captionID);
    RangeProfile = nullptr;
    MinValue = 0;
    // Values are indices into valueIDs. Three ids give 0 to 2; an empty list gives -1, which
    // SetValue sees as an empty range.
    MaxValue = static_cast<int>(valueIDs.size()) - 1;
    ValueLocals.assign(valueIDs.begin(), valueIDs.end());
    ValueStrings.clear();
    AttachValueLocalization();
    SetValue(defaultIndex);
}

void SettingsItemIntRange::SetValue(int value) {
    const long long size = static_cast<long long>(MaxValue) - MinValue + 1;
    if (size > 0) {
        // A negative number has a negative remainder in C++, hence the added size. In a range 0 to
        // 3 the size is 4: value 4 gives offset 0 and wraps to 0, value -1 gives offset -1 and
        // ends at 3.
        const long long offset = (static_cast<long long>(value) - MinValue) % size;
        Value = MinValue + static_cast<int>(offset < 0 ? offset + size : offset);
    }
    // Tells the player's own step from a value that code loads into an unselected row. Linked rows
    // rely on this to not answer each other without end.
    if (InSelectedState())
        OnManualChangeValue.SafeInvoke(Value);
    ShowValue();
}

void SettingsItemIntRange::ShowValue() {
    const int index = Value - MinValue;
    const auto inRange = [index](const std::vector<std::string>& labels) {
        return index >= 0 && index < static_cast<int>(labels.size());
    };
    LocalizationTMPro* localized = LocalizationTextValue.Get();
    if (localized && inRange(ValueLocals)) {
        // The fixed text left by an earlier number or plain string has to go before the id is
        // shown.
        localized->AdditionalString.clear();
        localized->SetID(ValueLocals[static_cast<std::size_t>(index)]);
        return;
    }
    // The bare number is the fallback for an index without a label. If localised ids exist but do
    // not reach the index, the plain strings are not consulted.
    std::string text = !ValueLocals.empty() || !inRange(ValueStrings)
                           ? std::to_string(Value)
                           : ValueStrings[static_cast<std::size_t>(index)];
    if (localized) {
        // Kept as the label's fixed part, so that a language change leaves it standing.
        localized->ID.clear();
        localized->SetAdditionalString(text);
    } else if (Engine::TextLabel* label = ValueText.Get()) {
        label->SetText(std::move(text));
    }
}

bool SettingsItemIntRange::HasChanged() const {
    return RangeProfile && Value != RangeProfile->Value();
}

void SettingsItemIntRange::ApplyChanged() {
    if (RangeProfile)
        RangeProfile->SetValue(Value);
}

void SettingsItemIntRange::CancelChanged() {
    if (RangeProfile)
        SetValue(RangeProfile->Value());
}

void SettingsItemIntRange::SetDefaultSettings() {
    if (RangeProfile)
        SetValue(RangeProfile->DefaultValue());
}

// One step past MaxValue wraps to MinValue, and SelectPrevValue wraps the other way.
void SettingsItemIntRange::SelectNextValue() {
    SettingsItemRange::SelectNextValue();
    SetValue(Value + 1);
}

void SettingsItemIntRange::SelectPrevValue() {
    SettingsItemRange::SelectPrevValue();
    SetValue(Value - 1);
}

// ---- percent sliders

void SettingsItemSliderFloat::InitItem(std::string_view captionID,
                                       SettingsProfile::FloatRangeProfile* profile) {
    if (!Slider)
        Slider = GetGameObject().GetComponentInChildren<Engine::Slider>(true);
    InitCaption(captionID);
    RangeProfile = profile;
    Engine::Slider* slider = Slider.Get();
    if (slider) {
        Engine::Navigation none;
        none.Mode = Engine::NavigationMode::None;
        slider->SetNavigation(none);
        const Engine::Handle<SettingsItemSliderFloat> self = this;
        slider->OnValueChanged.Add(*this, [self](float v) {
            if (SettingsItemSliderFloat* row = self.Get())
                row->OnSliderValue(v);
        });
    }
    if (!profile)
        return;
    // Setting the value without notice keeps OnSliderValue from running for it, which could select
    // the row while the list is being filled.
    if (slider) {
        slider->SetMinValue(profile->MinValue());
        slider->SetMaxValue(profile->MaxValue());
        slider->SetValueWithoutNotify(profile->Value());
    }
    // The row shows the stored value even when the slider already stood there.
    Value = profile->Value();
    ShowValue();
}

void SettingsItemSliderFloat::OnSliderValue(float value) {
    Value = value;
    ShowValue();
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    // The row takes the selection if nobody holds it or its own inner slider does. Elsewhere the
    // selection stays put, so CancelChanged and SetDefaultSettings can run over many rows without
    // pulling it away from the selected one.
    if (events && (!selected || (Slider && selected == &Slider->GetGameObject())))
        Select();
}

void SettingsItemSliderFloat::ShowValue() {
    Engine::TextLabel* text = ValueText.Get();
    if (!text)
        return;
    // Halves go to the even neighbour (12.5 shows 12).
    const int previous = std::fegetround();
    // lrint follows the current rounding mode, so the mode is set for this one call and put back
    // for other code.
    std::fesetround(FE_TONEAREST);
    const long percent = std::lrint(static_cast<double>(Value) * 100.0);
    std::fesetround(previous);
    text->SetText(std::to_string(percent) + "%");
}

// Steps add and subtract floats, so coming back to the stored value may miss it in the last bits.
// The tolerant comparison does not count that as a change.
bool SettingsItemSliderFloat::HasChanged() const {
    return RangeProfile && !ApproximatelyEqual(Value, RangeProfile->Value());
}

void SettingsItemSliderFloat::ApplyChanged() {
    if (RangeProfile)
        RangeProfile->SetValue(Value);
}

// Moves the slider and not Value: the slider's change event brings Value and label along through
// OnSliderValue, and reaches other listeners such as the volume preview.
void SettingsItemSliderFloat::CancelChanged() {
    if (RangeProfile && Slider)
        Slider->SetValue(RangeProfile->Value());
}

void SettingsItemSliderFloat::SetDefaultSettings() {
    if (RangeProfile && Slider)
        Slider->SetValue(RangeProfile->DefaultValue());
}

// Starts from the slider's own number; the result returns to Value through OnSliderValue.
void SettingsItemSliderFloat::SelectNextValue() {
    SettingsItemRange::SelectNextValue();
    if (Slider)
        Slider->SetValue(Slider->Value() + Step);
}

void SettingsItemSliderFloat::SelectPrevValue() {
    SettingsItemRange::SelectPrevValue();
    if (Slider)
        Slider->SetValue(Slider->Value() - Step);
}

// ---- button rows

void SettingsItemButton::ScaleCaption(float scale, float seconds) {
    if (LocalizationTMPro* caption = CaptionText.Get())
        ScaleTo(caption->GetTransform(), scale, seconds);
}

// Shared by a pointer click and by SettingsWindow::Apply when this row is selected.
void SettingsItemButton::OnClick() {
    OnClickAction.SafeInvoke();
    if (LocalizationTMPro* caption = CaptionText.Get())
        Pulse(caption->GetTransform(), ClickScale, Highlighted ? HighlightedScale : NormalScale);
}

void SettingsItemButton::OnPointerEnter(Engine::PointerEventData& eventData) {
    SettingsItemSelectable::OnPointerEnter(eventData);
    ScaleCaption(HighlightedScale, 0.1f);
    Highlighted = true;
}

void SettingsItemButton::OnPointerExit(Engine::PointerEventData& eventData) {
    SettingsItemSelectable::OnPointerExit(eventData);
    ScaleCaption(NormalScale, 0.1f);
    Highlighted = false;
}

void SettingsItemButton::OnPointerClick(Engine::PointerEventData&) {
    OnClick();
}

void SettingsItemButton::OnDisable() {
    SettingsItemSelectable::OnDisable();
    Highlighted = false;
    if (LocalizationTMPro* caption = CaptionText.Get()) {
        Engine::Tweens::Kill(caption->GetTransform());
        caption->GetTransform().SetLocalScale(Engine::Vector3::One());
    }
}

// ---- captions

void SettingsItemCaption::SetID(std::string_view id) {
    // The member LocalizationTMPro hides the type of the same name here, so the type needs its
    // namespace.
    if (Tarvik::LocalizationTMPro* text = LocalizationTMPro.Get())
        text->SetID(id);
}

void SettingsItemCaptions::SetID(std::string_view leftID, std::string_view rightID) {
    if (Tarvik::LocalizationTMPro* left = LeftLocalizationTMPro.Get())
        left->SetID(leftID);
    if (Tarvik::LocalizationTMPro* right = RightLocalizationTMPro.Get())
        right->SetID(rightID);
}

}  // namespace Tarvik
