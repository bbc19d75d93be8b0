#pragma once
// The settings window: four tabs (game, sound, graphics, controls), each a scrolling list of rows built in
// code once, for the phone or the desktop. Rows hold pending values until the player applies; the volume
// sliders are heard at once; back with pending changes asks whether to keep them. The controls tab on the
// desktop leads to the key bindings window.

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/core/AssetReferences.h"
#include "game/ui/controls/CustomButton.h"
#include "game/ui/settings/SettingsItemIntRange.h"
#include "game/ui/windows/AnimatedCodeWindow.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace Tarvik {

// One tab's list of rows.
class SubWindowSettings : public Engine::Component {
    ENGINE_COMPONENT(SubWindowSettings)

public:
    Engine::Handle<Engine::GameObject> ParentForItems;  // the layout container of the rows
    Engine::Handle<Engine::Selectable> UpSelectable;    // above the first row
    Engine::Handle<Engine::Selectable> DownSelectable;  // below the last row
    Engine::Handle<Engine::ScrollRect> Scroll;
    Engine::Handle<Engine::Canvas> ParentCanvas;
    std::vector<Engine::Handle<SettingsItem>> SelectableObjects;  // selectable rows in display order
    bool IsBusy = false;

    virtual SettingsItem* FirstItem() const;
    virtual SettingsItem* LastItem() const;
    virtual void Init() {}
    // Puts a row into the list's navigation chain.
    virtual void AddItem(SettingsItem& item);

    // None, and no row, without a profile.
    SettingsItemIntRange* AddIntRange(std::string_view captionID, SettingsProfile::IntRangeProfile* profile);
    SettingsItemSliderFloat* AddProcentSlider(std::string_view captionID,
                                              SettingsProfile::FloatRangeProfile* profile);
    SettingsItemButton* AddButton(std::string_view captionID, std::function<void()> onClick);
    SettingsItemCaption* AddCaption(std::string_view captionID, bool withLine);
    SettingsItemCaptions* AddCaptions(std::string_view leftID, std::string_view rightID);
    SettingsItemCaption* AddTextAttention(std::string_view textID);
    SettingsItemCaption* AddTextStandard(std::string_view textID);
    Engine::GameObject* AddLine();

    bool HasChanges() const;
    void ApplyAllChanges();
    void CancelAllChanges();
    void SetDefaultSettings();

    template <class F>
    void Fields(F& f) {
        f("ParentForItems", ParentForItems);
        f("UpSelectable", UpSelectable);
        f("DownSelectable", DownSelectable);
        f("ParentCanvas", ParentCanvas);
    }

    void Awake() override;
    void Update() override;

private:
    Engine::GameObject* Create(const GameObjectAssetRef& ref);
};

class SettingsWindow final : public AnimatedCodeWindow {
    ENGINE_COMPONENT(SettingsWindow)

public:
    Engine::Handle<ToggleWithChangedCaption> GameTab;
    Engine::Handle<ToggleWithChangedCaption> SoundTab;
    Engine::Handle<ToggleWithChangedCaption> GraphicsTab;
    Engine::Handle<ToggleWithChangedCaption> ControlTab;
    Engine::Handle<SubWindowSettings> GameSubWindow;
    Engine::Handle<SubWindowSettings> SoundSubWindow;
    Engine::Handle<SubWindowSettings> GraphicsSubWindow;
    Engine::Handle<SubWindowSettings> ControlGameSubWindow;
    Engine::Handle<Window> KeyBindingsWindow;
    std::vector<Engine::Handle<Engine::Selectable>> UpSelectables;
    // The lists and their tabs, in the order game, sound, graphics, controls.
    std::vector<std::pair<Engine::Handle<SubWindowSettings>, Engine::Handle<ToggleWithChangedCaption>>>
        TabWindowDictionary;

    bool IsBusy() const override;
    std::function<void()> OnBackAction() override;
    void InitGeneralButtons() override;
    void Open(OpenCloseType type) override;

    // Bottom-bar apply: a selected button row is clicked instead.
    void Apply();
    void ApplyAll();
    void CancelAll();
    bool HasChanges() const;
    // Defaults of the shown lists, pending.
    void SetDefaultSettings();

    template <class F>
    void Fields(F& f) {
        AnimatedCodeWindow::Fields(f);
        f("GameTab", GameTab);
        f("SoundTab", SoundTab);
        f("GraphicsTab", GraphicsTab);
        f("ControlTab", ControlTab);
        f("GameSubWindow", GameSubWindow);
        f("SoundSubWindow", SoundSubWindow);
        f("GraphicsSubWindow", GraphicsSubWindow);
        f("ControlGameSubWindow", ControlGameSubWindow);
        f("KeyBindingsWindow", KeyBindingsWindow);
        f("UpSelectables", UpSelectables);
    }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    void OnCompleteOpen() override;

private:
    void SelectShownTab();
    void BuildGameTab(SubWindowSettings& list);
    void BuildSoundTab(SubWindowSettings& list);
    void BuildGraphicsTab(SubWindowSettings& list);
    void BuildControlTab(SubWindowSettings& list);
    void AddQualityRow(SubWindowSettings& list, std::string_view captionID,
                       SettingsProfile::IntRangeProfile* profile);
    void OnPresetChanged(int preset);
    void ShowList(SubWindowSettings& list, bool show);
    bool SwitchTab(bool left);
    std::vector<SubWindowSettings*> Lists() const;

    Engine::Handle<SettingsItemIntRange> preset_;
    std::vector<Engine::Handle<SettingsItemIntRange>> qualityRows_;
    Engine::Handle<SettingsItemButton> nextTrack_;
    Engine::Handle<SettingsItemCaption> difficultyNotice_;
};

}  // namespace Tarvik
