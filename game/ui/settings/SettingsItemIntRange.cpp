#include "game/ui/settings/SettingsItemIntRange.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/TextLabel.h"
#include "game/input/MenuInputController.h"
#include "game/ui/LocalizationTMPro.h"

#include <string>

namespace Tarvik {

void ChangeValueButtun::OnPointerClick(Engine::PointerEventData&) {
    VisualClick();
    OnClickAction.SafeInvoke();
}

void SettingsItem::InitCaption(std::string_view captionID) {
    if (LocalizationTMPro* caption = CaptionText.Get())
        caption->SetID(captionID);
}

// ---- range rows

void SettingsItemRange::Awake() {
    SettingsItem::Awake();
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

void SettingsItemRange::OnSelect(Engine::BaseEventData& eventData) {
    SettingsItem::OnSelect(eventData);
    FMODExtentions::PlayOneShot(OnSelectEventRef);
}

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

void SettingsItemRange::Update() {
    SettingsItem::Update();
    MainMenuInput* menu = MenuInputController::IsValid() ? MenuInputController::MenuInput() : nullptr;
    if (!menu || !InSelectedState())
        return;
    Engine::InputAction& left = menu->Input().LeftArrow();
    Engine::InputAction& right = menu->Input().RightArrow();
    const auto step = [this](bool next, float delay) {
        ChangeValueButtun* button = (next ? NextValueButton : PrevValueButton).Get();
        if (button)
            button->VisualClick();
        if (next)
            SelectNextValue();
        else
            SelectPrevValue();
        PressArrowTimer = delay;
    };
    if (left.WasPressedThisFrame()) {
        step(false, FirstDellayIfArrowPressed);
        return;
    }
    if (right.WasPressedThisFrame()) {
        step(true, FirstDellayIfArrowPressed);
        return;
    }
    if (left.IsPressed() || right.IsPressed()) {
        if (PressArrowTimer > 0) {
            PressArrowTimer -= Engine::Time::UnscaledDeltaTime();
            return;
        }
        step(!left.IsPressed(), DellayIfArrowPressed);
    }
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

void SettingsItemIntRange::InitItem(std::string_view captionID, SettingsProfile::IntRangeProfile* profile) {
    InitCaption(captionID);
    RangeProfile = profile;
    if (!profile)
        return;
    MinValue = profile->MinValue();
    MaxValue = profile->MaxValue();
    ValueLocals = profile->ValueLocals();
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
    MaxValue = static_cast<int>(valueIDs.size()) - 1;
    ValueLocals.assign(valueIDs.begin(), valueIDs.end());
    AttachValueLocalization();
    SetValue(defaultIndex);
}

void SettingsItemIntRange::SetValue(int value) {
    const int size = MaxValue - MinValue + 1;
    if (size > 0) {
        while (value > MaxValue)
            value -= size;
        while (value < MinValue)
            value += size;
    }
    Value = value;
    if (InSelectedState())
        OnManualChangeValue.SafeInvoke(Value);
    const int index = Value - MinValue;
    if (!ValueLocals.empty() && index >= 0 && index < static_cast<int>(ValueLocals.size())) {
        if (LocalizationTMPro* label = LocalizationTextValue.Get())
            label->SetID(ValueLocals[static_cast<std::size_t>(index)]);
    } else if (Engine::TextLabel* text = ValueText.Get()) {
        if (!ValueStrings.empty() && index >= 0 && index < static_cast<int>(ValueStrings.size()))
            text->SetText(ValueStrings[static_cast<std::size_t>(index)]);
        else
            text->SetText(std::to_string(Value));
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

void SettingsItemIntRange::SelectNextValue() {
    SettingsItemRange::SelectNextValue();
    SetValue(Value + 1);
}

void SettingsItemIntRange::SelectPrevValue() {
    SettingsItemRange::SelectPrevValue();
    SetValue(Value - 1);
}

}  // namespace Tarvik
