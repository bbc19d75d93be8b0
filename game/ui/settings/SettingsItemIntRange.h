#pragma once
// Rows of the settings lists that hold a pending value of one setting: a choice row steps through a range
// with wrap-around, by the arrow keys while it is selected or by its two arrow buttons, and writes the
// value to its setting only when applied.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FMODExtentions.h"
#include "game/settings/RangeProfiles.h"
#include "game/ui/LocalizationTMPro.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

// The arrow buttons of a choice row.
class ChangeValueButtun final : public Engine::Component, public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(ChangeValueButtun)

public:
    Engine::Event<> OnClickAction;

    void VisualClick() {}
    void OnPointerClick(Engine::PointerEventData&) override;

    template <class F>
    void Fields(F&) {}
};

class SettingsItem : public Engine::Selectable {
    ENGINE_COMPONENT(SettingsItem)

public:
    Engine::Handle<LocalizationTMPro> CaptionText;

    void InitCaption(std::string_view captionID);
    virtual bool HasChanged() const { return false; }
    virtual void ApplyChanged() {}
    virtual void CancelChanged() {}
    virtual void SetDefaultSettings() {}

    template <class F>
    void Fields(F& f) {
        Engine::Selectable::Fields(f);
        f("CaptionText", CaptionText);
    }
};

class SettingsItemRange : public SettingsItem {
    ENGINE_COMPONENT(SettingsItemRange)

public:
    EventReference ChangeEventRef;
    EventReference OnSelectEventRef;
    Engine::Handle<ChangeValueButtun> NextValueButton;
    Engine::Handle<ChangeValueButtun> PrevValueButton;
    float FirstDellayIfArrowPressed = 1;
    float DellayIfArrowPressed = 0.3f;
    float PressArrowTimer = 0;

    virtual void SelectNextValue();
    virtual void SelectPrevValue();

    template <class F>
    void Fields(F& f) {
        SettingsItem::Fields(f);
        f("ChangeEventRef", ChangeEventRef);
        f("OnSelectEventRef", OnSelectEventRef);
        f("NextValueButton", NextValueButton);
        f("PrevValueButton", PrevValueButton);
        f("FirstDellayIfArrowPressed", FirstDellayIfArrowPressed);
        f("DellayIfArrowPressed", DellayIfArrowPressed);
    }

    void Awake() override;
    void Update() override;
    void OnSelect(Engine::BaseEventData& eventData) override;

protected:
    bool InSelectedState() const { return IsSelected(); }
};

class SettingsItemIntRange final : public SettingsItemRange {
    ENGINE_COMPONENT(SettingsItemIntRange)

public:
    Engine::Handle<Engine::TextLabel> ValueText;
    Engine::Handle<LocalizationTMPro> LocalizationTextValue;
    std::vector<std::string> ValueLocals;
    std::vector<std::string> ValueStrings;
    SettingsProfile::IntRangeProfile* RangeProfile = nullptr;
    int MinValue = 0;
    int MaxValue = 0;
    int Value = 0;  // the pending value
    Engine::Event<int> OnManualChangeValue;

    void InitItem(std::string_view captionID, SettingsProfile::IntRangeProfile* profile);
    // A selector without a setting: never applied, cancelled or reset.
    void InitItem(std::string_view captionID, std::span<const std::string_view> valueIDs, int defaultIndex);
    void SetValue(int value);

    bool HasChanged() const override;
    void ApplyChanged() override;
    void CancelChanged() override;
    void SetDefaultSettings() override;
    void SelectNextValue() override;
    void SelectPrevValue() override;

    template <class F>
    void Fields(F& f) {
        SettingsItemRange::Fields(f);
        f("ValueText", ValueText);
    }

private:
    void AttachValueLocalization();
};

}  // namespace Tarvik
