// The settings window and the key bindings window on the shipped templates and the real settings: rows by
// platform and tab, pending values until apply, the back question, presets, and rebinding.

#include "engine/assets/ObjectTemplate.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputAction.h"
#include "engine/scene/Time.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "game/progress/ServicesSettings.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/GameSettings.h"
#include "game/settings/GraphicsSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/settings/SoundSettings.h"
#include "game/ui/settings/KeyBindingsWindow.h"
#include "game/ui/settings/SettingsWindow.h"
#include "tests/game/ui/UiFixture.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tarvik;
using Graphics = SettingsProfile::Graphics;

// Runs the settings window and the key bindings window together, on real profiles and a
// preferences file in a temporary folder. Build makes the profiles first and the windows after
// them, Open shows a window, and the tests then act through rows, tabs and the shared button bar.
// What a row shows is compared with what its profile holds, before and after apply, cancel or
// defaults. Restart drops all of it and rereads the file, so a Build must follow before the
// windows are used again. The second fixture starts with the key bindings open on top of the
// settings.
class SettingsWindowTest : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Engine::Files::SetDataFolder(TempDir());
        ServicesSettings::Reset();
        SettingsProfile::Reset();
        std::string error;
        ASSERT_TRUE(LC::Init(&error)) << error;
        // The rows and captions of the lists come from these template references, so they are
        // filled in before Build makes the windows.
        auto& resources = B::ResourcesSettings();
        const auto set = [](GameObjectAssetRef& ref, const char* name) {
            ref = GameObjectAssetRef(std::string("Prefabs/UI/Settings/") + name + ".object");
        };
        resources.SettingsItemIntRangeMobile =
            GameObjectAssetRef("Prefabs/UI/SettingsItemIntRangeMobile.object");
        set(resources.SettingsItemProcentSliderFloat, "SliderRow");
        set(resources.SettingsItemProcentSliderFloatMobile, "SliderRowMobile");
        set(resources.SettingsItemButton, "ButtonRow");
        set(resources.CaptionPrefab, "Caption");
        set(resources.CaptionWithLinePrefab, "CaptionWithLine");
        set(resources.CaptionsPrefab, "Captions");
        set(resources.TextAttentionPrefab, "TextAttention");
        set(resources.TextStandartPrefab, "TextStandard");
        set(resources.LinePrefab, "Line");
    }
    // Some tests call this in mid-run, followed by SetUp, to change from desktop to phone with
    // fresh state. The window pointers are not cleared here, so Build has to run before they are
    // used again.
    void TearDown() override {
        SettingsProfile::Reset();
        LC::Reset();
        ServicesSettings::Reset();
        Engine::Files::SetDataFolder({});
        UiTest::TearDown();
    }

    // The game's settings, a menu window at the bottom of the history and both settings windows.
    void Build(bool phone = false) {
        // The platform is set before the profiles and windows are made, since both the rows and
        // their templates depend on it. With phone false an earlier override is left as it is,
        // which is why the loops over both platforms take the desktop first.
        if (phone)
            Engine::SystemInfo::Override({true, "en", 8192, 8, 3000});
        SettingsProfile::Init();
        Engine::GameObject& menu = Engine::GameObject::Create("Menu");
        menuObject = &menu;
        menu.SetActive(false);
        Window& menuWindow = menu.AddComponent<Window>();
        settings = &Make<SettingsWindow>("Prefabs/UI/Windows/SettingsWindow.object");
        keys = &Make<KeyBindingsWindow>("Prefabs/UI/Windows/KeyBindingsWindow.object");
        // The two windows come from separate templates, so the link between them is made by hand.
        // The settings window's key binding row opens the other window through it.
        settings->KeyBindingsWindow = keys;
        WindowsController::OpenWindow(&menuWindow);
        Frames(2);
    }
    template <class T>
    T& Make(const char* address) {
        std::string error;
        const auto loaded = Engine::Assets::Load<Engine::ObjectTemplate>(address, &error);
        EXPECT_TRUE(loaded) << error;
        return *Engine::Instantiate(loaded->Root()).GetComponent<T>();
    }
    // Thirty frames let the opening run its course before a test reads rows or sends keys.
    void Open(Window& window) {
        WindowsController::OpenWindow(&window);
        Frames(30);
    }
    // Finds a row by the id of its caption, which stays the same in whatever language the text is
    // shown. Null means either that the list has no such row or that the row is of another type
    // than T, so asking for a slider under a choice row's id also gives null.
    template <class T>
    static T* Row(SubWindowSettings& list, std::string_view caption) {
        for (const auto& handle : list.SelectableObjects)
            if (SettingsItem* item = handle.Get();
                item && item->CaptionText && item->CaptionText->ID == caption)
                return dynamic_cast<T*>(item);
        return nullptr;
    }
    // Keeps the order of the list, so comparing the result checks both which rows exist and how
    // they are arranged. Unlike Row it expects a live item with a caption behind each handle.
    static std::vector<std::string> Captions(const SubWindowSettings& list) {
        std::vector<std::string> ids;
        for (const auto& handle : list.SelectableObjects)
            ids.push_back(handle->CaptionText->ID);
        return ids;
    }
    static Engine::Selectable* Down(const Engine::Selectable& s) { return s.Navigation().SelectOnDown.Get(); }
    static Engine::Selectable* Up(const Engine::Selectable& s) { return s.Navigation().SelectOnUp.Get(); }
    static Engine::Selectable* Selected() {
        Engine::GameObject* selected = Engine::EventSystem::Current()->CurrentSelectedGameObject();
        return selected ? selected->GetComponent<Engine::Selectable>() : nullptr;
    }

    // The windows gone and the store read again from its file, as the next start finds it.
    void Restart() {
        // Windows go before the profiles because their rows point into them. Saving comes before
        // the store is reset, or the file would lack the last changes. Opening the file again then
        // gives the next Build only what really reached the disk.
        Engine::DestroyImmediate(&settings->GetGameObject());
        Engine::DestroyImmediate(&keys->GetGameObject());
        Engine::DestroyImmediate(menuObject);
        Frames(2);
        Engine::Preferences::Save();
        SettingsProfile::Reset();
        Engine::Preferences::Reset();
        Engine::Preferences::Open(TempDir() / "preferences.json");
    }

    // These point at objects that belong to the scene. Build sets them, and they are stale after
    // Restart until Build runs again.
    Engine::GameObject* menuObject = nullptr;
    SettingsWindow* settings = nullptr;
    KeyBindingsWindow* keys = nullptr;
};

TEST_F(SettingsWindowTest, TabsHoldTheRowsOfTheirPlatformInOneVerticalChain) {
    struct Case {
        bool phone;
        std::vector<std::string> game;
        std::vector<std::string> controls;
    };
    const Case cases[] = {
        {false,
         {"lang", "sdmeas", "gearbox", "cameratilt", "diff"},
         {"keybind", "vibration", "drifthelper", "cfforce", "wcforce", "wfforce", "sforce", "fxforce",
          "digitdisp", "leds"}},
        {true, {"lang", "sdmeas", "cameratilt", "diff"}, {"vibration", "drifthelper", "mobilecontrols"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phone ? "phone" : "desktop");
        if (c.phone) {
            TearDown();
            SetUp();
        }
        Build(c.phone);
        Open(*settings);
        EXPECT_EQ(Captions(*settings->GameSubWindow), c.game);
        EXPECT_EQ(Captions(*settings->ControlGameSubWindow), c.controls);
        EXPECT_EQ(Captions(*settings->SoundSubWindow),
                  (std::vector<std::string>{"gvol", "uivol", "mvol", "nexttrack"}));
        const std::vector<std::string> graphics = Captions(*settings->GraphicsSubWindow);
        EXPECT_EQ(graphics.size(), c.phone ? 12u : 14u);
        EXPECT_EQ(graphics.front(), c.phone ? "graphqual" : "resolution");

        // Each list: its tab above the first row, the rows in order, the tab again below the last.
        for (const auto& [list, tab] : settings->TabWindowDictionary) {
            const auto& rows = list->SelectableObjects;
            Engine::Selectable* toggle = tab->Toggle();
            EXPECT_EQ(Up(*rows.front().Get()), toggle);
            for (std::size_t i = 1; i < rows.size(); ++i) {
                EXPECT_EQ(Down(*rows[i - 1].Get()), rows[i].Get());
                EXPECT_EQ(Up(*rows[i].Get()), rows[i - 1].Get());
            }
            EXPECT_EQ(Down(*rows.back().Get()), toggle);
        }
        // Only the game list shows; the tabs lead down into it and up to its last row.
        EXPECT_TRUE(settings->GameSubWindow->GetGameObject().ActiveSelf());
        EXPECT_FALSE(settings->SoundSubWindow->GetGameObject().ActiveSelf());
        // The tabs' links follow the list on show, not the tab's own list. With the game list open
        // the sound tab leads down into the game rows, and after the switch below the game tab
        // leads into the sound rows.
        EXPECT_EQ(Down(*settings->SoundTab->Toggle()), settings->GameSubWindow->FirstItem());
        EXPECT_EQ(Up(*settings->SoundTab->Toggle()), settings->GameSubWindow->LastItem());

        // The right-list key moves to the next tab and shows its list.
        Tap("e");
        EXPECT_TRUE(settings->SoundTab->Toggle()->IsOn());
        EXPECT_TRUE(settings->SoundSubWindow->GetGameObject().ActiveSelf());
        EXPECT_FALSE(settings->GameSubWindow->GetGameObject().ActiveSelf());
        EXPECT_EQ(Down(*settings->GameTab->Toggle()), settings->SoundSubWindow->FirstItem());
    }
}

TEST_F(SettingsWindowTest, ChangesWaitForApplyAndBackAsksWhetherToKeepThem) {
    Build();
    Open(*settings);
    auto* difficulty = Row<SettingsItemIntRange>(*settings->GameSubWindow, "diff");
    auto* music = Row<SettingsItemSliderFloat>(*settings->SoundSubWindow, "mvol");
    ASSERT_TRUE(difficulty && music);
    const int stored = SettingsProfile::Game::Difficulty()->Value();

    // Back without a change leaves at once.
    WindowsController::Back(false);
    Frames(30);
    EXPECT_FALSE(MessageBox::CurrentMessageBox);
    EXPECT_FALSE(settings->IsActive());

    Open(*settings);
    difficulty->SelectNextValue();
    EXPECT_EQ(SettingsProfile::Game::Difficulty()->Value(), stored);
    bar->OnApply();
    // Difficulty has five levels, 0 to 4, and its row wraps: a stored 2 becomes 3, and a stored 4
    // becomes 0.
    EXPECT_EQ(SettingsProfile::Game::Difficulty()->Value(), (stored + 1) % 5);
    EXPECT_FALSE(settings->HasChanges());

    // A pending change, back, and the answer no: the stored values return to the rows.
    difficulty->SelectNextValue();
    // The value is set on the slider widget, as a drag would do. The next-track row hides on the
    // pending silence, before anything is applied, and comes back once the cancel restores the
    // volume.
    music->Slider->SetValue(0);
    EXPECT_FALSE(
        Row<SettingsItemButton>(*settings->SoundSubWindow, "nexttrack")->GetGameObject().ActiveSelf())
        << "no next track while the music is silent";
    WindowsController::Back(false);
    Frames(30);
    ASSERT_TRUE(MessageBox::CurrentMessageBox);
    MessageBox::CurrentMessageBox->Buttons[1]->OnClick.SafeInvoke();  // no
    Frames(30);
    EXPECT_FALSE(settings->IsActive());
    EXPECT_EQ(difficulty->Value, (stored + 1) % 5);
    EXPECT_FLOAT_EQ(music->Value, SettingsProfile::Sound::MusicVolume()->Value());
    EXPECT_TRUE(
        Row<SettingsItemButton>(*settings->SoundSubWindow, "nexttrack")->GetGameObject().ActiveSelf());
}

TEST_F(SettingsWindowTest, RowsShowWhatAnotherWindowStoredWhenTheWindowOpensAgain) {
    Build();
    Open(*settings);
    WindowsController::Back(false);
    Frames(30);
    // Written to the profile directly, past the row of a window that still exists but is closed.
    // Opening must read the profile again, otherwise the old row value would both show and count
    // as a pending change.
    SettingsProfile::Game::Difficulty()->SetValue(4);  // as the first-start window does
    Open(*settings);
    EXPECT_EQ(Row<SettingsItemIntRange>(*settings->GameSubWindow, "diff")->Value, 4);
    EXPECT_FALSE(settings->HasChanges());
}

TEST_F(SettingsWindowTest, EverySettingChangedInTheWindowAndAppliedIsThereAfterARestart) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        Build(phone);
        Open(*settings);
        // Each row one step on (sliders one step back), then apply: what the rows show is what is stored.
        std::vector<std::pair<std::string, int>> ints;
        std::vector<std::pair<std::string, float>> floats;
        // Rows without a range profile are passed over, as they have no property name to look up
        // later. Sliders step down because one standing at its top would not move on a step up,
        // and an unchanged value proves nothing.
        for (SubWindowSettings* tab :
             {settings->GameSubWindow.Get(), settings->SoundSubWindow.Get(),
              settings->GraphicsSubWindow.Get(), settings->ControlGameSubWindow.Get()}) {
            ASSERT_TRUE(tab);
            for (const auto& handle : tab->SelectableObjects) {
                if (auto* row = dynamic_cast<SettingsItemIntRange*>(handle.Get()); row && row->RangeProfile)
                    row->SelectNextValue();
                else if (auto* slider = dynamic_cast<SettingsItemSliderFloat*>(handle.Get());
                         slider && slider->RangeProfile)
                    slider->SelectPrevValue();
            }
        }
        // Values are gathered in a second pass, after all the steps. One row can change another,
        // as the graphics preset and the quality rows do, so a value noted right after its own
        // step might be out of date by now.
        for (SubWindowSettings* tab :
             {settings->GameSubWindow.Get(), settings->SoundSubWindow.Get(),
              settings->GraphicsSubWindow.Get(), settings->ControlGameSubWindow.Get()}) {
            for (const auto& handle : tab->SelectableObjects) {
                if (auto* row = dynamic_cast<SettingsItemIntRange*>(handle.Get()); row && row->RangeProfile)
                    ints.emplace_back(row->RangeProfile->PropertyName(), row->Value);
                else if (auto* slider = dynamic_cast<SettingsItemSliderFloat*>(handle.Get());
                         slider && slider->RangeProfile)
                    floats.emplace_back(slider->RangeProfile->PropertyName(), slider->Value);
            }
        }
        // Without a lower bound on the counts, a list that came up empty would let the checks
        // after the restart pass with nothing compared.
        ASSERT_GE(ints.size(), phone ? 10u : 18u);
        ASSERT_GE(floats.size(), 3u);
        bar->OnApply();
        EXPECT_FALSE(settings->HasChanges());

        Restart();
        Build(phone);
        Open(*settings);
        for (SubWindowSettings* tab :
             {settings->GameSubWindow.Get(), settings->SoundSubWindow.Get(),
              settings->GraphicsSubWindow.Get(), settings->ControlGameSubWindow.Get()}) {
            for (const auto& handle : tab->SelectableObjects) {
                if (auto* row = dynamic_cast<SettingsItemIntRange*>(handle.Get()); row && row->RangeProfile) {
                    // The rows are new objects after the restart, so they are matched with the
                    // noted values by property name.
                    const auto want = std::find_if(ints.begin(), ints.end(), [&](const auto& kv) {
                        return kv.first == row->RangeProfile->PropertyName();
                    });
                    // Must stop the test here, since the next line reads through the iterator.
                    ASSERT_NE(want, ints.end());
                    // Checked on both sides: the row shows the value, and the profile holds it. A
                    // row could show the right number by being set apart from its profile.
                    EXPECT_EQ(row->Value, want->second) << want->first;
                    EXPECT_EQ(row->RangeProfile->Value(), want->second) << want->first;
                } else if (auto* slider = dynamic_cast<SettingsItemSliderFloat*>(handle.Get());
                           slider && slider->RangeProfile) {
                    const auto want = std::find_if(floats.begin(), floats.end(), [&](const auto& kv) {
                        return kv.first == slider->RangeProfile->PropertyName();
                    });
                    ASSERT_NE(want, floats.end());
                    EXPECT_FLOAT_EQ(slider->RangeProfile->Value(), want->second) << want->first;
                }
            }
        }
        EXPECT_FALSE(settings->HasChanges());
        Restart();
        // Restart has opened the store again, so it is reset before its file is removed. The phone
        // pass then begins with an empty store and cannot find values left by the desktop pass.
        Engine::Preferences::Reset();
        std::filesystem::remove(TempDir() / "preferences.json");
        Engine::Preferences::Open(TempDir() / "preferences.json");
    }
}

TEST_F(SettingsWindowTest, PresetSetsTheQualityRowsAndAQualityChangeMakesItCustom) {
    Build();
    Open(*settings);
    SubWindowSettings& list = *settings->GraphicsSubWindow;
    auto* preset = Row<SettingsItemIntRange>(list, "graphqual");
    auto* textures = Row<SettingsItemIntRange>(list, "texqual");
    auto* shadows = Row<SettingsItemIntRange>(list, "shadqual");
    ASSERT_TRUE(preset && textures && shadows);
    // One tap leads from the game tab to sound, the second to graphics.
    Tap("e");
    Tap("e");  // the graphics tab
    // A known start set in code: the step by the player below then goes from 2 to 3 whatever
    // preset was stored.
    preset->SetValue(2);
    preset->Select();
    preset->SelectNextValue();  // high, by the player
    EXPECT_EQ(preset->Value, 3);
    // The expected level is worked out from the quality profile, because a row's own range need
    // not match the preset's numbers.
    EXPECT_EQ(textures->Value, Graphics::GetLevelFromGraphicsQuality(3, *Graphics::TextureQuality()));
    EXPECT_EQ(shadows->Value, Graphics::GetLevelFromGraphicsQuality(3, *Graphics::ShadowQuality()));

    // The influence runs both ways: a preset sets the quality rows, and a change to one quality
    // row moves the preset to its highest value, which stands for custom.
    textures->SelectPrevValue();
    EXPECT_EQ(preset->Value, preset->MaxValue) << "custom";
    const int shadowsBefore = shadows->Value;
    preset->Select();
    preset->SetValue(preset->MaxValue);
    EXPECT_EQ(shadows->Value, shadowsBefore) << "custom leaves the quality rows";

    // Defaults reset the shown tab only, and only as pending values.
    const int difficulty = Row<SettingsItemIntRange>(*settings->GameSubWindow, "diff")->Value;
    // Leaves a pending change on a tab that is not shown. The defaults must reset the graphics
    // rows and leave this one at difficulty + 1, with 4 wrapping to 0.
    Row<SettingsItemIntRange>(*settings->GameSubWindow, "diff")->SetValue(difficulty + 1);
    bar->OnAdditional();
    EXPECT_EQ(preset->Value, Graphics::GraphicsQuality()->DefaultValue());
    EXPECT_EQ(Row<SettingsItemIntRange>(*settings->GameSubWindow, "diff")->Value, (difficulty + 1) % 5);
    EXPECT_NE(Graphics::GraphicsQuality()->Value(), 5);
}

TEST_F(SettingsWindowTest, ApplyOnAButtonRowClicksItAndAppliesNothing) {
    Build();
    Open(*settings);
    auto* difficulty = Row<SettingsItemIntRange>(*settings->GameSubWindow, "diff");
    const int stored = difficulty->Value;
    // A pending change on another tab, there to show whether apply stored anything while a button
    // row was selected.
    difficulty->SetValue(stored + 1);
    Tap("e");
    Tap("e");
    Tap("e");  // controls
    Row<SettingsItemButton>(*settings->ControlGameSubWindow, "keybind")->Select();
    // With the button row selected, apply acts as a click on it and opens the key bindings, so the
    // difficulty stays pending.
    bar->OnApply();
    Frames(30);
    EXPECT_TRUE(keys->IsActive());
    EXPECT_EQ(SettingsProfile::Game::Difficulty()->Value(), stored);
    // Back from the key bindings keeps the pending row.
    WindowsController::Back(false);
    Frames(30);
    EXPECT_TRUE(settings->IsActive());
    EXPECT_TRUE(settings->HasChanges());
}

TEST_F(SettingsWindowTest, EveryTextTheWindowsShowHasATextInEveryLanguage) {
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        if (phone) {
            TearDown();
            SetUp();
        }
        Build(phone);
        Open(*settings);
        Open(*keys);
        // These ids are listed by hand so that they are checked even when no label in the two
        // windows carries them.
        std::set<std::string> ids = {"setchng", "saveset", "apply", "back", "setdef", "changeainot"};
        // Both windows have been opened by now, so the rows they make are there to be searched.
        // Passing true takes in inactive children as well, which brings in the tabs not on show.
        for (Window* window : {static_cast<Window*>(settings), static_cast<Window*>(keys)})
            for (const LocalizationTMPro* label :
                 window->GetGameObject().GetComponentsInChildren<LocalizationTMPro>(true))
                if (!label->ID.empty())
                    ids.insert(label->ID);
        // Guards against a search that finds next to nothing, which would let the loop below pass
        // unnoticed.
        EXPECT_GT(ids.size(), 60u);
        for (std::size_t column = 0; column < LC::Languages().size(); ++column)
            for (const std::string& id : ids) {
                // A missing id and an empty text both count as failures, and the message names the
                // id and the language.
                const auto found = LC::Languages()[column].find(id);
                EXPECT_TRUE(found != LC::Languages()[column].end() && !found->second.empty())
                    << id << " in " << LC::LanguagesKeys()[column];
            }
    }
}

class KeyBindingsWindowTest : public SettingsWindowTest {
protected:
    void SetUp() override {
        SettingsWindowTest::SetUp();
        Build();
        Open(*settings);
        Open(*keys);
    }
    // An unknown action is reported as a failure and the first row is returned, because a
    // reference cannot be null. The test goes on, but its later results then speak of the wrong
    // row.
    SettingsItemControl& ControlRow(std::string_view action) {
        for (const auto& handle : keys->SettingsItemControls)
            if (handle->BindingProfile->PropertyName() == action)
                return *handle.Get();
        ADD_FAILURE() << action;
        return *keys->SettingsItemControls.front().Get();
    }
    // A slot is the same index in Texts, in BindButtons and in the profile's GetBind. Of the six,
    // 2 and 5 belong to the gamepad.
    static std::string Text(SettingsItemControl& row, int slot) { return row.Texts[slot]->Text(); }
    // Runs the button's handler directly, then lets one frame pass so that the wait for a key is
    // under way before the test sends one.
    void Press(SettingsItemControl& row, int slot) {
        row.BindButtons[slot]->OnClick.SafeInvoke();
        Frames(1);
    }
};

TEST_F(KeyBindingsWindowTest, ARowPerActionAndADeviceFilterThatLeadsDownItsColumn) {
    std::vector<std::string> actions;
    for (const auto& handle : keys->SettingsItemControls)
        actions.push_back(handle->BindingProfile->PropertyName());
    EXPECT_EQ(actions, (std::vector<std::string>{"Acceleration", "BrakeReverse", "SteerLeft", "SteerRight",
                                                 "HandBrake", "Boost", "NextGear", "PrevGear", "Lights",
                                                 "LeftTurnSignal", "RightTurnSignal", "Alarm", "ResetCar",
                                                 "ChangeView"}));
    SettingsItemControl& first = *keys->SettingsItemControls.front().Get();
    SettingsItemControl& second = *keys->SettingsItemControls[1].Get();
    // Moving down stays in the same slot, so a player going through the pad's column does not end
    // up among the keyboard keys.
    EXPECT_EQ(Down(*first.BindButtons[2].Get()), second.BindButtons[2].Get()) << "each column is a chain";
    EXPECT_EQ(Up(*first.BindButtons[0].Get()), keys->InputDeviceItem.Get());

    SettingsItemIntRange& device = *keys->InputDeviceItem;
    device.Select();
    device.SelectNextValue();  // gamepad
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(first.BindButtons[slot]->GetGameObject().ActiveInHierarchy(), slot == 2 || slot == 5)
            << slot;
    // The filter hides slots 0 and 1, so the way down has to be relinked to slot 2, the first
    // button still shown.
    EXPECT_EQ(Down(device), first.BindButtons[2].Get());
    EXPECT_EQ(Text(first, 2), Engine::ControlPath::DisplayText("<Gamepad>/rightTrigger"));
}

TEST_F(KeyBindingsWindowTest, ARebindTakesTheKeyFromItsOldActionAndWaitsForApply) {
    SettingsItemControl& acceleration = ControlRow("Acceleration");
    SettingsItemControl& boost = ControlRow("Boost");
    const std::string boostKey = boost.BindingProfile->GetBind(0).EffectivePath();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the prefix. The tap below cuts that prefix off: "<Keyboard>/k" would become
    // "k".
    ASSERT_EQ(boostKey.rfind("<Keyboard>/", 0), 0u);
    const std::string storedAcceleration = acceleration.BindingProfile->Binds()[0];

    Press(acceleration, 0);
    EXPECT_TRUE(keys->WaitRebind);
    EXPECT_TRUE(keys->BindingOverlay->ActiveSelf());
    Tap(boostKey.substr(std::string("<Keyboard>/").size()).c_str());
    EXPECT_FALSE(keys->BindingOverlay->ActiveSelf());
    // The new key is in force at once on the live action, and Boost loses it in the same step, so
    // one key never drives both.
    EXPECT_EQ(acceleration.BindingProfile->GetBind(0).EffectivePath(), boostKey);
    EXPECT_EQ(Text(boost, 0), "-");
    EXPECT_TRUE(keys->HasChanges());
    // The stored value is also given as the fallback, so this holds both when the preference was
    // never written and when it still has the old binding.
    EXPECT_EQ(
        Engine::Preferences::GetString(acceleration.BindingProfile->PreferenceKey(0), storedAcceleration),
        storedAcceleration)
        << "nothing stored before apply";

    // Back with the answer no: the stored bindings are in force again.
    Frames(10);
    WindowsController::Back(false);
    Frames(30);
    ASSERT_TRUE(MessageBox::CurrentMessageBox);
    MessageBox::CurrentMessageBox->Buttons[1]->OnClick.SafeInvoke();
    Frames(30);
    EXPECT_EQ(acceleration.BindingProfile->GetBind(0).EffectivePath(), storedAcceleration);
    // Cancelling has to undo both halves of the rebind: Acceleration gets its old key, and Boost
    // gets back the one taken from it.
    EXPECT_EQ(boost.BindingProfile->GetBind(0).EffectivePath(), boostKey);
    EXPECT_NE(Text(boost, 0), "-");
}

TEST_F(KeyBindingsWindowTest, WhileARebindWaitsTheBarAndBackDoNothingAndEscapeCancels) {
    SettingsItemControl& acceleration = ControlRow("Acceleration");
    const std::string before = acceleration.BindingProfile->GetBind(2).EffectivePath();
    Press(acceleration, 2);  // the pad's binding
    ASSERT_TRUE(keys->WaitRebind);
    // The bar's three buttons: nothing applies, nothing resets, nothing goes back.
    ControlRow("HandBrake").BindingProfile->Player1().ApplyBindingOverride(0, "<Keyboard>/k");
    // The key put on HandBrake just above gives away either action: defaults would take it off the
    // live binding, and apply would write it to the preferences. Both are checked below.
    bar->OnApply();
    bar->OnAdditional();
    bar->OnCancel();
    WindowsController::Back(false);
    Frames(2);
    EXPECT_TRUE(keys->IsActive());
    EXPECT_FALSE(MessageBox::CurrentMessageBox);
    EXPECT_EQ(ControlRow("HandBrake").BindingProfile->GetBind(0).EffectivePath(), "<Keyboard>/k")
        << "defaults did not run";
    EXPECT_NE(Engine::Preferences::GetString(ControlRow("HandBrake").BindingProfile->PreferenceKey(0), ""),
              "<Keyboard>/k")
        << "apply did not run";

    // Escape cancels the rebinding; the window stays busy for a moment, then acts again.
    Tap("escape");
    EXPECT_FALSE(keys->BindingOverlay->ActiveSelf());
    EXPECT_EQ(acceleration.BindingProfile->GetBind(2).EffectivePath(), before);
    EXPECT_TRUE(keys->IsActive());
    EXPECT_FALSE(MessageBox::CurrentMessageBox);
    // Once the wait has run out, Back works again. The question that follows also shows that
    // cancelling one rebind left the other pending key alone.
    Frames(10);
    EXPECT_FALSE(keys->WaitRebind);
    WindowsController::Back(false);
    Frames(30);
    EXPECT_TRUE(MessageBox::CurrentMessageBox) << "the pending HandBrake key asks";
}

}  // namespace
