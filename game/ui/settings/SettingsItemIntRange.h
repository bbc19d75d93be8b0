#pragma once
// The rows of the settings lists and of the key bindings window. Every row holds a pending value of one
// setting that it compares with, writes to, reloads from or resets to the setting's default; nothing reaches
// the setting until the row is applied. Choice rows step through a range with wrap-around, by the arrow
// keys while selected or by their two arrow buttons; percent sliders move in steps; button rows run an
// action; caption rows only show text. Rows tint their graphics while selected and animate in real time, so
// they work in a paused race.

#include "engine/math/Color.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/FMODExtentions.h"
#include "game/settings/RangeProfiles.h"
#include "game/ui/LocalizationTMPro.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tarvik {

// The arrow buttons of a choice or slider row: they pulse when used and grow under the pointer. An arrow
// takes the press itself, so that its click is not lost to the row it sits on.
class ChangeValueButtun final : public Engine::Component,
                                public Engine::IPointerDownHandler,
                                public Engine::IPointerClickHandler,
                                public Engine::IPointerEnterHandler,
                                public Engine::IPointerExitHandler {
    ENGINE_COMPONENT(ChangeValueButtun)

public:
    float HighlightedScale = 1.5f;
    float ClickScale = 1.25f;
    float NormalScale = 1;
    Engine::Event<> OnClickAction;
    bool IsHighlighted = false;

    void VisualClick();
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerClick(Engine::PointerEventData&) override;
    void OnPointerEnter(Engine::PointerEventData&) override;
    void OnPointerExit(Engine::PointerEventData&) override;

    template <class F>
    void Fields(F& f) {
        f("HighlightedScale", HighlightedScale);
        f("ClickScale", ClickScale);
        f("NormalScale", NormalScale);
    }

    void OnDisable() override;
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

protected:
    // Holds the UI selection, is interactable and is not held down by the pointer.
    bool InSelectedState() const { return IsSelected(); }
};

// A row that plays sounds and tints its graphics while selected.
class SettingsItemSelectable : public SettingsItem {
    ENGINE_COMPONENT(SettingsItemSelectable)

public:
    EventReference ChangeEventRef;
    EventReference OnSelectEventRef;
    std::vector<Engine::Handle<Engine::Graphic>> GraphicsForChangeColor1;
    std::vector<Engine::Handle<Engine::Graphic>> GraphicsForChangeColor2;
    std::map<Engine::ObjectId, Engine::Color> DefaultColors;  // each graphic's colour as first seen

    template <class F>
    void Fields(F& f) {
        SettingsItem::Fields(f);
        f("ChangeEventRef", ChangeEventRef);
        f("OnSelectEventRef", OnSelectEventRef);
        f("GraphicsForChangeColor1", GraphicsForChangeColor1);
        f("GraphicsForChangeColor2", GraphicsForChangeColor2);
    }

    void Awake() override;
    void OnDisable() override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnDeselect(Engine::BaseEventData& eventData) override;

private:
    void RecordColors();
    bool colorsRecorded_ = false;
};

class SettingsItemRange : public SettingsItemSelectable {
    ENGINE_COMPONENT(SettingsItemRange)

public:
    Engine::Handle<ChangeValueButtun> NextValueButton;
    Engine::Handle<ChangeValueButtun> PrevValueButton;
    float FirstDellayIfArrowPressed = 1;
    float DellayIfArrowPressed = 0.3f;
    float PressArrowTimer = 0;

    virtual void SelectNextValue();
    virtual void SelectPrevValue();

    template <class F>
    void Fields(F& f) {
        SettingsItemSelectable::Fields(f);
        f("NextValueButton", NextValueButton);
        f("PrevValueButton", PrevValueButton);
        f("FirstDellayIfArrowPressed", FirstDellayIfArrowPressed);
        f("DellayIfArrowPressed", DellayIfArrowPressed);
    }

    void Awake() override;
    void Update() override;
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
    // A change while the row holds the selection: the player's own change.
    Engine::Event<int> OnManualChangeValue;

    void InitItem(std::string_view captionID, SettingsProfile::IntRangeProfile* profile);
    // A selector without a setting: never applied, cancelled or reset.
    void InitItem(std::string_view captionID, std::span<const std::string_view> valueIDs, int defaultIndex);
    // Wraps the value into the range (an empty range keeps the value it has) and shows its label.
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
    void ShowValue();
};

// A volume or force strength in percent, moved in steps of `Step`.
class SettingsItemSliderFloat final : public SettingsItemRange {
    ENGINE_COMPONENT(SettingsItemSliderFloat)

public:
    float Step = 0.05f;
    Engine::Handle<Engine::TextLabel> ValueText;
    SettingsProfile::FloatRangeProfile* RangeProfile = nullptr;
    Engine::Handle<Engine::Slider> Slider;
    float Value = 0;  // the pending value

    void InitItem(std::string_view captionID, SettingsProfile::FloatRangeProfile* profile);

    bool HasChanged() const override;
    void ApplyChanged() override;
    void CancelChanged() override;
    void SetDefaultSettings() override;
    void SelectNextValue() override;
    void SelectPrevValue() override;

    template <class F>
    void Fields(F& f) {
        SettingsItemRange::Fields(f);
        f("Step", Step);
        f("ValueText", ValueText);
    }

private:
    void OnSliderValue(float value);
    void ShowValue();
};

// A row that runs an action: by the pointer, or by the settings window's apply input.
class SettingsItemButton final : public SettingsItemSelectable, public Engine::IPointerClickHandler {
    ENGINE_COMPONENT(SettingsItemButton)

public:
    Engine::Event<> OnClickAction;
    bool Highlighted = false;
    float HighlightedScale = 1.5f;
    float ClickScale = 1.25f;
    float NormalScale = 1;

    void OnClick();
    void VisualClick() {}

    template <class F>
    void Fields(F& f) {
        SettingsItemSelectable::Fields(f);
        f("HighlightedScale", HighlightedScale);
        f("ClickScale", ClickScale);
        f("NormalScale", NormalScale);
    }

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void ScaleCaption(float scale, float seconds);
};

// A section caption or a line of text between the rows.
class SettingsItemCaption final : public Engine::Component {
    ENGINE_COMPONENT(SettingsItemCaption)

public:
    Engine::Handle<Tarvik::LocalizationTMPro> LocalizationTMPro;

    void SetID(std::string_view id);

    template <class F>
    void Fields(F& f) {
        f("LocalizationTMPro", LocalizationTMPro);
    }
};

class SettingsItemCaptions final : public Engine::Component {
    ENGINE_COMPONENT(SettingsItemCaptions)

public:
    Engine::Handle<Tarvik::LocalizationTMPro> LeftLocalizationTMPro;
    Engine::Handle<Tarvik::LocalizationTMPro> RightLocalizationTMPro;

    void SetID(std::string_view leftID, std::string_view rightID);

    template <class F>
    void Fields(F& f) {
        f("LeftLocalizationTMPro", LeftLocalizationTMPro);
        f("RightLocalizationTMPro", RightLocalizationTMPro);
    }
};

}  // namespace Tarvik
