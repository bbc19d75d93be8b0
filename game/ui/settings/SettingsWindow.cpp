/*
 * Builds the settings tabs as lists of rows, links the rows for up and down navigation, and
 * carries apply, cancel and default to them. Awake pairs lists with tab toggles, fills the lists
 * through the Build methods and then closes the navigation ring, which needs the finished lists. A
 * toggle's change event leads to ShowList, which shows or hides a list and points UpSelectables at
 * its ends. Rows keep pending values, so ApplyAll and CancelAll walk the lists to store or reload
 * them, while volume sliders also drive the audio buses at once.
 */
#include "game/ui/settings/SettingsWindow.h"

#include "game/ui/settings/AskToSaveOnBack.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/Balance/B.h"
#include "game/Balance/ResourcesSettings.h"
#include "game/audio/MusicController.h"
#include "game/input/MenuInputController.h"
#include "game/localization/LC.h"
#include "game/race/WorldLoading.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/settings/SoundSettings.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tarvik {

namespace {

using ResourcesSettings = GameBalance::ResourcesSettings;

// The relative term is far below the value itself, so what passes is zero and a few of the
// smallest denormal floats. A volume of 0.001 is not zero here, as its tolerance is 1e-9.
bool IsApproximatelyZero(float v) {
    return std::fabs(v) < std::max(1e-6f * std::fabs(v), std::numeric_limits<float>::denorm_min() * 8);
}

// Edits a copy of the navigation and writes it back, so the left and right links survive;
// SwitchTab reads those on the toggles. A null neighbour leaves that direction without a link.
void SetVertical(Engine::Selectable& s, Engine::Selectable* up, Engine::Selectable* down) {
    Engine::Navigation navigation = s.Navigation();
    navigation.SelectOnUp = up;
    navigation.SelectOnDown = down;
    s.SetNavigation(navigation);
}

void SetDown(Engine::Selectable& s, Engine::Selectable* down) {
    Engine::Navigation navigation = s.Navigation();
    navigation.SelectOnDown = down;
    s.SetNavigation(navigation);
}

Engine::Selectable* ToggleOf(ToggleWithChangedCaption* tab) {
    return tab ? tab->Toggle() : nullptr;
}

// Keeps the selected row of a list in view: 1 at the top, 0 at the bottom.
void FollowSelection(Engine::ScrollRect* scroll, Engine::GameObject* container, Engine::GameObject* row) {
    if (!scroll || !container || !row)
        return;
    auto* rowRect = row->GetComponent<Engine::RectTransform>();
    auto* containerRect = container->GetComponent<Engine::RectTransform>();
    if (!rowRect || !containerRect)
        return;
    const float height = containerRect->Rect().height;
    if (height <= 0)
        return;
    // The stretch by 1.2 and shift by 0.1 make rows near the ends snap to them. In a container
    // 1000 high, a row at -250 gives t 0.75 and position 0.8; at -50 it gives 0.95 and 1.04,
    // clamped to 1; at -950 it gives 0.05 and -0.04, clamped to 0.
    const float t = 1 - std::fabs(rowRect->AnchoredPosition().y) / height;
    scroll->SetVerticalNormalizedPosition(t < 0 ? 0
                                                : std::clamp(1.2f * std::min(t, 1.0f) - 0.1f, 0.0f, 1.0f));
}

// Held keys count as well as the release frame, so the list keeps following while a held key moves
// the selection. Selecting by pointer does not count and leaves the scroll position alone.
bool ArrowMovedThisFrame() {
    MainMenuInput* menu = MenuInputController::IsValid() ? MenuInputController::MenuInput() : nullptr;
    if (!menu)
        return false;
    Engine::InputAction& up = menu->Input().UpArrow();
    Engine::InputAction& down = menu->Input().DownArrow();
    return up.WasReleasedThisFrame() || up.IsPressed() || down.WasReleasedThisFrame() || down.IsPressed();
}

}  // namespace

// ---- one tab's list

void SubWindowSettings::Awake() {
    if (!Scroll)
        Scroll = GetGameObject().GetComponentInChildren<Engine::ScrollRect>(true);
    if (Engine::ScrollRect* scroll = Scroll.Get())
        scroll->Horizontal = false;
}

SettingsItem* SubWindowSettings::FirstItem() const {
    return SelectableObjects.empty() ? nullptr : SelectableObjects.front().Get();
}

SettingsItem* SubWindowSettings::LastItem() const {
    return SelectableObjects.empty() ? nullptr : SelectableObjects.back().Get();
}

// Makes a row's object from its template under ParentForItems, or under the list itself if no
// parent is set. A missing reference or failed load is logged and gives null, so callers must
// check the result.
Engine::GameObject* SubWindowSettings::Create(const GameObjectAssetRef& ref) {
    std::string error;
    const auto loaded =
        ref.HasAsset() ? Engine::Assets::Load<Engine::ObjectTemplate>(ref.Asset(), &error) : nullptr;
    if (!loaded) {
        Engine::Log::Error("A settings row cannot be made: {0}", error.empty() ? "no template" : error);
        return nullptr;
    }
    Engine::GameObject* parent = ParentForItems ? ParentForItems.Get() : &GetGameObject();
    return &Engine::Instantiate(loaded->Root(), &parent->GetTransform());
}

// Appends a row and splices it into the vertical chain, so the order of calls is the order of
// navigation. For rows A then B, adding B links it up to A and down to DownSelectable, then turns
// A's down link to B.
void SubWindowSettings::AddItem(SettingsItem& item) {
    // Has to be read before the row is appended, or the row would be linked to itself.
    SettingsItem* last = LastItem();
    SetVertical(item, last ? static_cast<Engine::Selectable*>(last) : UpSelectable.Get(),
                DownSelectable.Get());
    if (last)
        SetDown(*last, &item);
    SelectableObjects.emplace_back(&item);
}

// Without a profile no object is made and null is returned, so an absent setting simply gets no
// row.
SettingsItemIntRange* SubWindowSettings::AddIntRange(std::string_view captionID,
                                                     SettingsProfile::IntRangeProfile* profile) {
    if (!profile)
        return nullptr;
    ResourcesSettings& resources = B::ResourcesSettings();
    Engine::GameObject* row =
        Create(SettingsProfile::IsMobilePlatform() ? resources.SettingsItemIntRangeMobile
                                                   : resources.SettingsItemIntRange);
    SettingsItemIntRange* item = row ? row->GetComponent<SettingsItemIntRange>() : nullptr;
    if (!item)
        return nullptr;
    item->InitItem(captionID, profile);
    AddItem(*item);
    return item;
}

SettingsItemSliderFloat* SubWindowSettings::AddProcentSlider(std::string_view captionID,
                                                             SettingsProfile::FloatRangeProfile* profile) {
    ResourcesSettings& resources = B::ResourcesSettings();
    Engine::GameObject* row =
        Create(SettingsProfile::IsMobilePlatform() ? resources.SettingsItemProcentSliderFloatMobile
                                                   : resources.SettingsItemProcentSliderFloat);
    SettingsItemSliderFloat* item = row ? row->GetComponent<SettingsItemSliderFloat>() : nullptr;
    if (!item)
        return nullptr;
    item->InitItem(captionID, profile);
    AddItem(*item);
    return item;
}

SettingsItemButton* SubWindowSettings::AddButton(std::string_view captionID, std::function<void()> onClick) {
    Engine::GameObject* row = Create(B::ResourcesSettings().SettingsItemButton);
    SettingsItemButton* item = row ? row->GetComponent<SettingsItemButton>() : nullptr;
    if (!item)
        return nullptr;
    item->InitCaption(captionID);
    // An empty std::function is not subscribed, because calling one throws.
    if (onClick)
        item->OnClickAction.Add(*this, std::move(onClick));
    AddItem(*item);
    return item;
}

// Captions do not go through AddItem, so they get no navigation links, and the change check, apply
// and cancel do not visit them.
SettingsItemCaption* SubWindowSettings::AddCaption(std::string_view captionID, bool withLine) {
    ResourcesSettings& resources = B::ResourcesSettings();
    Engine::GameObject* row = Create(withLine ? resources.CaptionWithLinePrefab : resources.CaptionPrefab);
    SettingsItemCaption* caption = row ? row->GetComponent<SettingsItemCaption>() : nullptr;
    if (caption)
        caption->SetID(captionID);
    return caption;
}

SettingsItemCaptions* SubWindowSettings::AddCaptions(std::string_view leftID, std::string_view rightID) {
    Engine::GameObject* row = Create(B::ResourcesSettings().CaptionsPrefab);
    SettingsItemCaptions* captions = row ? row->GetComponent<SettingsItemCaptions>() : nullptr;
    if (captions)
        captions->SetID(leftID, rightID);
    return captions;
}

SettingsItemCaption* SubWindowSettings::AddTextAttention(std::string_view textID) {
    Engine::GameObject* row = Create(B::ResourcesSettings().TextAttentionPrefab);
    SettingsItemCaption* caption = row ? row->GetComponent<SettingsItemCaption>() : nullptr;
    if (caption)
        caption->SetID(textID);
    return caption;
}

SettingsItemCaption* SubWindowSettings::AddTextStandard(std::string_view textID) {
    Engine::GameObject* row = Create(B::ResourcesSettings().TextStandartPrefab);
    SettingsItemCaption* caption = row ? row->GetComponent<SettingsItemCaption>() : nullptr;
    if (caption)
        caption->SetID(textID);
    return caption;
}

Engine::GameObject* SubWindowSettings::AddLine() {
    return Create(B::ResourcesSettings().LinePrefab);
}

// Rows that are gone count as unchanged, and so do button rows, which keep the base class answer
// of false.
bool SubWindowSettings::HasChanges() const {
    return std::any_of(SelectableObjects.begin(), SelectableObjects.end(), [](const auto& handle) {
        const SettingsItem* item = handle.Get();
        return item && item->HasChanged();
    });
}

// Unchanged rows are written too, since range rows store their value without asking HasChanged.
void SubWindowSettings::ApplyAllChanges() {
    for (const auto& handle : SelectableObjects)
        if (SettingsItem* item = handle.Get())
            item->ApplyChanged();
}

void SubWindowSettings::CancelAllChanges() {
    for (const auto& handle : SelectableObjects)
        if (SettingsItem* item = handle.Get())
            item->CancelChanged();
}

void SubWindowSettings::SetDefaultSettings() {
    for (const auto& handle : SelectableObjects)
        if (SettingsItem* item = handle.Get())
            item->SetDefaultSettings();
}

void SubWindowSettings::Update() {
    if (!ArrowMovedThisFrame())
        return;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (!selected)
        return;
    // The selection may sit on something outside this list, such as a tab toggle; the scroll
    // position moves just for one of the list's own rows.
    for (const auto& handle : SelectableObjects) {
        SettingsItem* item = handle.Get();
        if (item && &item->GetGameObject() == selected) {
            FollowSelection(Scroll.Get(), ParentForItems.Get(), selected);
            return;
        }
    }
}

// ---- the window

std::vector<SubWindowSettings*> SettingsWindow::Lists() const {
    // Before Awake has filled TabWindowDictionary the result is empty, so a cancel or change check
    // made then finds nothing to do.
    std::vector<SubWindowSettings*> lists;
    for (const auto& [list, tab] : TabWindowDictionary)
        if (SubWindowSettings* l = list.Get())
            lists.push_back(l);
    return lists;
}

void SettingsWindow::Awake() {
    AnimatedCodeWindow::Awake();
    const Engine::Handle<SettingsWindow> self = this;
    const std::pair<Engine::Handle<SubWindowSettings>*, Engine::Handle<ToggleWithChangedCaption>*> pairs[] = {
        {&GameSubWindow, &GameTab},
        {&SoundSubWindow, &SoundTab},
        {&GraphicsSubWindow, &GraphicsTab},
        {&ControlGameSubWindow, &ControlTab}};
    TabWindowDictionary.clear();
    for (const auto& [list, tab] : pairs) {
        // The pair is stored even without a toggle, so that its list still takes part in apply and
        // cancel.
        TabWindowDictionary.emplace_back(*list, *tab);
        Engine::Toggle* toggle = tab->Get() ? (*tab)->Toggle() : nullptr;
        if (!toggle || !*list)
            continue;
        const Engine::Handle<SubWindowSettings> listHandle = *list;
        toggle->OnValueChanged.Add(*this, [self, listHandle](bool on) {
            SettingsWindow* window = self.Get();
            if (window && listHandle)
                window->ShowList(*listHandle.Get(), on);
        });
    }
    if (SubWindowSettings* list = GameSubWindow.Get())
        BuildGameTab(*list);
    if (SubWindowSettings* list = SoundSubWindow.Get())
        BuildSoundTab(*list);
    if (SubWindowSettings* list = GraphicsSubWindow.Get())
        BuildGraphicsTab(*list);
    if (SubWindowSettings* list = ControlGameSubWindow.Get())
        BuildControlTab(*list);
    if (SubWindowSettings* list = GameSubWindow.Get())
        ShowList(*list, true);
    // Has to follow the Build calls: AddItem gives the newest row DownSelectable as its down link,
    // and this replaces it for the last row, so that down leads back to the tab.
    for (const auto& [list, tab] : TabWindowDictionary) {
        SettingsItem* last = list ? list->LastItem() : nullptr;
        if (last)
            SetDown(*last, ToggleOf(tab.Get()));
    }
}

void SettingsWindow::BuildGameTab(SubWindowSettings& list) {
    const Engine::Handle<SettingsWindow> self = this;
    list.AddIntRange("lang", SettingsProfile::Game::Language());
    list.AddIntRange("sdmeas", SettingsProfile::Game::MeasurementSystem());
    if (!SettingsProfile::IsMobilePlatform())
        list.AddIntRange("gearbox", SettingsProfile::Game::Gearbox());
    list.AddIntRange("cameratilt", SettingsProfile::Game::CameraTiltInDrift());
    SettingsItemIntRange* difficulty = list.AddIntRange("diff", SettingsProfile::Game::Difficulty());
    if (!WorldLoading::MainMenuActiveOrInLoad) {
        // In a race the computer drivers keep their difficulty until the next race.
        difficultyNotice_ = list.AddTextAttention("changeainot");
        // Hidden until the player changes the difficulty. A reload into an unselected row does not
        // raise OnManualChangeValue and so leaves it hidden.
        if (SettingsItemCaption* notice = difficultyNotice_.Get())
            notice->GetGameObject().SetActive(false);
        if (difficulty)
            difficulty->OnManualChangeValue.Add(*this, [self](int) {
                SettingsWindow* window = self.Get();
                if (SettingsItemCaption* notice = window ? window->difficultyNotice_.Get() : nullptr)
                    notice->GetGameObject().SetActive(true);
            });
    }
}

void SettingsWindow::BuildSoundTab(SubWindowSettings& list) {
    const Engine::Handle<SettingsWindow> self = this;
    // Adds a volume row whose slider also sets its bus at once, so an unsaved volume can be heard.
    // CancelChanged moves the slider back, and the same handler then returns the bus to the stored
    // volume.
    const auto preview = [this, &list](std::string_view caption, SettingsProfile::FloatRangeProfile* profile,
                                       std::string_view bus) {
        SettingsItemSliderFloat* row = list.AddProcentSlider(caption, profile);
        if (row && row->Slider)
            row->Slider->OnValueChanged.Add(
                *this, [path = std::string(bus)](float v) { Engine::Audio::GetBus(path).SetVolume(v); });
        return row;
    };
    preview("gvol", SettingsProfile::Sound::GameSoundsVolume(), Engine::Audio::GameBus);
    preview("uivol", SettingsProfile::Sound::UISoundsVolume(), Engine::Audio::UIBus);
    SettingsItemSliderFloat* music =
        preview("mvol", SettingsProfile::Sound::MusicVolume(), Engine::Audio::MusicBus);
    nextTrack_ = list.AddButton("nexttrack", [] {
        if (MusicController* player = MusicController::Instance.Get())
            player->ChoiseMusic();
    });
    if (!music)
        return;
    // The first state is set by hand: the slider got its stored value without notice, so the
    // handler below has not run for it.
    if (SettingsItemButton* next = nextTrack_.Get())
        next->GetGameObject().SetActive(!IsApproximatelyZero(music->Value));
    // A further handler on the music slider, beside the bus preview: it informs the music player
    // and hides the button at volume zero.
    if (music->Slider)
        music->Slider->OnValueChanged.Add(*this, [self](float v) {
            if (MusicController* player = MusicController::Instance.Get())
                player->OnChangeMusicVolume(v);
            SettingsWindow* window = self.Get();
            if (SettingsItemButton* next = window ? window->nextTrack_.Get() : nullptr)
                next->GetGameObject().SetActive(!IsApproximatelyZero(v));
        });
}

// Adds a row governed by the quality preset and remembers it for OnPresetChanged. A manual change
// here moves the preset to its last entry, the one OnPresetChanged does not spread.
void SettingsWindow::AddQualityRow(SubWindowSettings& list, std::string_view captionID,
                                   SettingsProfile::IntRangeProfile* profile) {
    SettingsItemIntRange* row = list.AddIntRange(captionID, profile);
    if (!row)
        return;
    qualityRows_.emplace_back(row);
    const Engine::Handle<SettingsWindow> self = this;
    // The preset is looked up when the event fires, so it may be added before or after this row.
    // The selection is on this row at that moment, so the preset's SetValue raises no manual event
    // and no loop arises.
    row->OnManualChangeValue.Add(*this, [self](int) {
        SettingsWindow* window = self.Get();
        if (SettingsItemIntRange* preset = window ? window->preset_.Get() : nullptr)
            preset->SetValue(preset->MaxValue);
    });
}

// Spreads a preset over the quality rows as pending values. With a preset range of 0 to 4, choices
// 0 to 3 set the rows and 4 leaves them as they are. The rows are unselected meanwhile, so they do
// not push the preset to its last entry.
void SettingsWindow::OnPresetChanged(int preset) {
    SettingsItemIntRange* presetRow = preset_.Get();
    if (!presetRow || preset >= presetRow->MaxValue)
        return;
    for (const auto& handle : qualityRows_)
        if (SettingsItemIntRange* row = handle.Get(); row && row->RangeProfile)
            row->SetValue(SettingsProfile::Graphics::GetLevelFromGraphicsQuality(preset, *row->RangeProfile));
}

void SettingsWindow::BuildGraphicsTab(SubWindowSettings& list) {
    using Graphics = SettingsProfile::Graphics;
    // Every device we draw on has an OpenGL ES 3.1 context, and with it compute shaders.
    constexpr bool supportsComputeShaders = true;
    const auto addPreset = [this, &list] {
        preset_ = list.AddIntRange("graphqual", Graphics::GraphicsQuality());
        const Engine::Handle<SettingsWindow> self = this;
        if (SettingsItemIntRange* preset = preset_.Get())
            preset->OnManualChangeValue.Add(*this, [self](int v) {
                if (SettingsWindow* window = self.Get())
                    window->OnPresetChanged(v);
            });
    };
    const auto addQuality = [this, &list] {
        AddQualityRow(list, "antialias", Graphics::AntiAliasing());
        AddQualityRow(list, "texqual", Graphics::TextureQuality());
        AddQualityRow(list, "shadqual", Graphics::ShadowQuality());
        AddQualityRow(list, "renddist", Graphics::RenderDistance());
        AddQualityRow(list, "fxqual", Graphics::Effects());
    };
    // Plain rows: the preset neither changes them nor reacts to them.
    const auto addPostEffects = [&list] {
        if (supportsComputeShaders)
            list.AddIntRange("amocclus", Graphics::AmbientOcclusionPostEffect());
        list.AddIntRange("bloom", Graphics::BloomPostEffect());
        list.AddIntRange("motionblur", Graphics::MotionBlurPostEffect());
    };
    // On mobile the resolution is a quality row and follows the preset; on other platforms it is a
    // plain row that the preset leaves alone.
    if (SettingsProfile::IsMobilePlatform()) {
        list.AddCaption("qualset", false);
        addPreset();
        AddQualityRow(list, "resolution", Graphics::MobileResolution());
        addQuality();
        list.AddCaption("postset", true);
        addPostEffects();
        list.AddCaption("dispset", true);
        list.AddIntRange("fpslim", Graphics::LimitFPS());
        list.AddIntRange("showfps", Graphics::ShowFPS());
        return;
    }
    list.AddCaption("dispset", false);
    list.AddIntRange("resolution", Graphics::Resolution());
    list.AddIntRange("fullscrn", Graphics::FullScreen());
    list.AddIntRange("fpslim", Graphics::LimitFPS());
    list.AddIntRange("showfps", Graphics::ShowFPS());
    list.AddIntRange("splitscreen", Graphics::Splitscreen());
    list.AddCaption("postset", true);
    addPostEffects();
    list.AddCaption("qualset", true);
    addPreset();
    addQuality();
}

void SettingsWindow::BuildControlTab(SubWindowSettings& list) {
    using Control = SettingsProfile::Control;
    if (SettingsProfile::IsMobilePlatform()) {
        list.AddIntRange("vibration", Control::Vibration());
        list.AddIntRange("drifthelper", Control::Drifthelper());
        list.AddIntRange("mobilecontrols", Control::MobileControl());
        return;
    }
    const Engine::Handle<SettingsWindow> self = this;
    list.AddCaption("comset", false);
    list.AddButton("keybind", [self] {
        if (SettingsWindow* window = self.Get())
            WindowsController::OpenWindow(window->KeyBindingsWindow.Get());
    });
    list.AddIntRange("vibration", Control::Vibration());
    list.AddIntRange("drifthelper", Control::Drifthelper());
    list.AddCaption("swset", true);
    list.AddCaptions("supwheels", "wfanps4");
    list.AddTextStandard("otherwheels");
    list.AddCaption("ffset", true);
    // Unlike the volume rows, the force rows get no preview handler here: a moved slider changes
    // the pending value, and the setting follows on apply.
    list.AddProcentSlider("cfforce", Control::CommonForceFeedback());
    list.AddProcentSlider("wcforce", Control::WheelCenterForce());
    list.AddProcentSlider("wfforce", Control::WheelFrictionForce());
    list.AddProcentSlider("sforce", Control::SuspensionForce());
    list.AddProcentSlider("fxforce", Control::EffectsForce());
    list.AddCaption("fncset", true);
    list.AddIntRange("digitdisp", Control::FanatecDisplay());
    list.AddIntRange("leds", Control::FanatecLEDs());
}

// Hiding returns before the links are touched, so it does not matter whether the old tab's off
// event comes before or after the new tab's on event.
void SettingsWindow::ShowList(SubWindowSettings& list, bool show) {
    list.GetGameObject().SetActive(show);
    if (!show)
        return;
    // Up leads from these selectables to the last row and down to the first, so the list wraps
    // around. An empty list gives null links.
    for (const auto& handle : UpSelectables)
        if (Engine::Selectable* s = handle.Get())
            SetVertical(*s, list.LastItem(), list.FirstItem());
}

// Toggles may have changed while the window was disabled, so visibility and links are set again
// from their state before a tab is selected.
void SettingsWindow::OnEnable() {
    AnimatedCodeWindow::OnEnable();
    for (const auto& [list, tab] : TabWindowDictionary) {
        Engine::Toggle* toggle = tab ? tab->Toggle() : nullptr;
        if (list && toggle)
            ShowList(*list.Get(), toggle->IsOn());
    }
    SelectShownTab();
}

// Takes the first tab that is on and has a list. If there is none, the selection stays as it was.
void SettingsWindow::SelectShownTab() {
    for (const auto& [list, tab] : TabWindowDictionary) {
        Engine::Toggle* toggle = tab ? tab->Toggle() : nullptr;
        if (list && toggle && toggle->IsOn()) {
            toggle->Select();
            return;
        }
    }
}

void SettingsWindow::OnCompleteOpen() {
    AnimatedCodeWindow::OnCompleteOpen();
    // A click that opened the window may have taken the selection away: keys and pads need one.
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (events && !events->CurrentSelectedGameObject())
        SelectShownTab();
}

// Opening with another type keeps the pending values, so edits not yet applied survive a visit to
// the key bindings.
void SettingsWindow::Open(OpenCloseType type) {
    // Coming from the menus (not back from the key bindings), the rows show what is stored now: another
    // window may have stored a setting since they were read.
    if (type == OpenCloseType::Increase)
        CancelAll();
    AnimatedCodeWindow::Open(type);
}

// Moves from the tab that is on to the neighbour named by its toggle's navigation links. Returns
// false when no tab is on or that side has no neighbour.
bool SettingsWindow::SwitchTab(bool left) {
    for (const auto& [list, tab] : TabWindowDictionary) {
        Engine::Toggle* toggle = tab ? tab->Toggle() : nullptr;
        if (!toggle || !toggle->IsOn())
            continue;
        const Engine::Navigation navigation = toggle->Navigation();
        Engine::Selectable* neighbour = (left ? navigation.SelectOnLeft : navigation.SelectOnRight).Get();
        if (!neighbour)
            return false;
        neighbour->Select();
        // Turning the toggle on raises the change event bound in Awake, and that shows the list. A
        // neighbour that is not a toggle is just selected.
        if (auto* next = dynamic_cast<Engine::Toggle*>(neighbour))
            next->SetIsOn(true);
        return true;
    }
    return false;
}

void SettingsWindow::Update() {
    AnimatedCodeWindow::Update();
    MainMenuInput* menu = MenuInputController::IsValid() ? MenuInputController::MenuInput() : nullptr;
    // While a message box is up, the same inputs must not switch tabs behind it.
    if (!menu || MessageBox::CurrentMessageBox)
        return;
    // Without a tab to the left SwitchTab returns false, and the right input of the same frame is
    // still looked at.
    if (menu->Input().LeftList().WasPressedThisFrame() && SwitchTab(true))
        return;
    if (menu->Input().RightList().WasPressedThisFrame())
        SwitchTab(false);
}

bool SettingsWindow::IsBusy() const {
    if (AnimatedCodeWindow::IsBusy())
        return true;
    for (const auto& [list, tab] : TabWindowDictionary)
        if (list && list->IsBusy)
            return true;
    return false;
}

bool SettingsWindow::HasChanges() const {
    for (SubWindowSettings* list : Lists())
        if (list->HasChanges())
            return true;
    return false;
}

// Covers hidden tabs too, since edits stay pending when the player changes tabs.
void SettingsWindow::ApplyAll() {
    for (SubWindowSettings* list : Lists())
        list->ApplyAllChanges();
}

// Volume sliders go back as well, and with them the bus volumes set by the preview.
void SettingsWindow::CancelAll() {
    for (SubWindowSettings* list : Lists())
        list->CancelAllChanges();
}

// Resets the visible tab and leaves edits on the others alone. The defaults stay pending until
// they are applied.
void SettingsWindow::SetDefaultSettings() {
    for (SubWindowSettings* list : Lists())
        if (list->GetGameObject().ActiveInHierarchy())
            list->SetDefaultSettings();
}

// A selected button row takes the input for its own action, and ApplyAll is then not reached.
void SettingsWindow::Apply() {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    Engine::GameObject* selected = events ? events->CurrentSelectedGameObject() : nullptr;
    if (SettingsItemButton* button = selected ? selected->GetComponent<SettingsItemButton>() : nullptr) {
        button->OnClick();
        return;
    }
    ApplyAll();
}

// Cancel is passed first and apply second. Both pointers have the same type, so the compiler would
// not notice a swap.
std::function<void()> SettingsWindow::OnBackAction() {
    return AskToSaveOnBack(*this, &SettingsWindow::CancelAll, &SettingsWindow::ApplyAll);
}

// Gives the general buttons a caption id and an action each. The apply and default actions go
// through a handle, so a press after the window is gone does nothing.
void SettingsWindow::InitGeneralButtons() {
    const Engine::Handle<SettingsWindow> self = this;
    GeneralButtons::Init(
        "apply",
        [self] {
            if (SettingsWindow* w = self.Get())
                w->Apply();
        },
        "back", [] { WindowsController::Back(false); }, "setdef",
        [self] {
            if (SettingsWindow* w = self.Get())
                w->SetDefaultSettings();
        });
}

}  // namespace Tarvik
