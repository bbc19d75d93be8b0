// The paint window, the decal layer list and the decal picker in the shipped main-menu scene, on the
// selected car: what they show on opening, what they save and what back undoes.

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/Balance/CarDescription.h"
#include "game/garage/DecalWindows.h"
#include "game/garage/Paint_UI.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressMenus.h"
#include "game/progress/SaveLoadProgressToFile.h"
#include "game/ui/menu/MenuProgress.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"
#include "tests/game/ui/MenuFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace Tarvik;

constexpr int SportsLines1 = 1, Flame1 = 5, Camouflage1 = 11;

class PaintDecalWindowsTest : public Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // As in the game: a saved car file is also the main menu's selected configuration.
        ProgressMenus::Set(std::make_shared<MenuProgress>());
        StartFacade();
        Engine::Preferences::SetInt("diffculty", 2);  // not the first start: the main menu opens
        Engine::LogCapture log;
        Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Scenes/MainMenu.scene");
        ASSERT_TRUE(WaitFor([&] { return load.IsDone(); }));
        for (const auto& [level, message] : log.Messages())
            ASSERT_LT(level, Engine::LogLevel::Error) << message;
        menu = MainMenuController::Instance();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(WaitFor([&] { return menu->SelectedCar() != nullptr; }));
        paint = Engine::FindObjectOfType<Paint_UI>(true);
        layers = Engine::FindObjectOfType<SelectDecalLayerWindow>(true);
        picker = Engine::FindObjectOfType<SelectDecalsWindow_UI>(true);
        ASSERT_TRUE(paint && layers && picker);
        Frames(25);
    }
    // Stores decals in the selected car's slots, as a saved car file would hold them.
    void Store(std::vector<DecalData> decals) {
        CarConfig config = menu->SelectedCarConfig;
        config.SetDecals(decals);
        bool done = false;
        InstanceSDK::CarConfigs->SaveConfig(config, [&](bool) { done = true; });
        ASSERT_TRUE(WaitFor([&] { return done; }));
        Car().SetColors(config);
        Frames(5);
        ASSERT_EQ(Shown(), decals);
    }
    CarController& Car() const { return *menu->SelectedCar(); }
    std::vector<DecalData> Stored() const { return menu->SelectedCarConfig.Decals(); }
    std::vector<DecalData> Shown() const { return {Car().Decals.begin(), Car().Decals.end()}; }
    static DecalData Decal(int id, float gloss = 0.5f) {
        DecalData decal;
        decal.DID = id;
        decal.CD = ColorData(HSVColor(0.1f, 0.8f, 0.9f), gloss, 0);
        return decal;
    }
    static std::string Label(const Engine::Handle<Engine::TextLabel>& label) {
        return label ? label->Text() : std::string("<none>");
    }

    MainMenuController* menu = nullptr;
    Paint_UI* paint = nullptr;
    SelectDecalLayerWindow* layers = nullptr;
    SelectDecalsWindow_UI* picker = nullptr;
};

TEST_F(PaintDecalWindowsTest, TheLastLayerIsPaintedSavedAndUndoneLikeTheOthers) {
    Store({Decal(SportsLines1), Decal(0), Decal(0), Decal(0), Decal(Flame1, 0.25f)});
    const std::vector<DecalData> before = Stored();
    Paint_UI::SetLayerIndex(4);
    Open(paint);
    EXPECT_EQ(Label(paint->CaptionText), fmt::format(fmt::runtime(LC::T("layerindex")), 5))
        << "layers are numbered from 1, as in the layer list";
    EXPECT_EQ(Shown(), before) << "opening leaves the car as it is";
    EXPECT_FLOAT_EQ(paint->GlossSlider->Value(), 5) << "the stored gloss, 0.25, on a 0..20 slider";

    // A colour from the grid and more gloss show on slot 4 at once.
    ColorItem_UI* cell = paint->ColorPaletteUI->Colors[2][7].Get();
    cell->Toggle->SetIsOn(true);
    paint->GlossSlider->SetValue(15);
    EXPECT_EQ(Car().Decals[4].CD.C, cell->CurrentColor);
    EXPECT_FLOAT_EQ(Car().Decals[4].CD.G, 0.75f);
    EXPECT_EQ(Car().Decals[4].DID, Flame1);
    EXPECT_TRUE(paint->HasChanges());

    // Back asks; "no" paints the stored colours again and leaves.
    Back();
    Answer(0);
    EXPECT_EQ(Shown(), before);
    EXPECT_NE(WindowsController::Instance()->LastWindow(), paint);

    // Again, and applied: the car file holds slot 4's new colour.
    Open(paint);
    paint->GlossSlider->SetValue(15);
    paint->Apply();
    ASSERT_TRUE(WaitFor([&] { return Stored()[4].CD.G == 0.75f; }));
    EXPECT_FALSE(paint->HasChanges());
    CarConfig onDisk;
    InstanceSDK::CarConfigs->TryGetConfig(menu->SelectedCarConfig.CarName, onDisk);
    EXPECT_FLOAT_EQ(onDisk.Decals()[4].CD.G, 0.75f);
    Back();
    EXPECT_EQ(MessageBox::CurrentMessageBox.Get(), nullptr) << "nothing left to ask about";
}

TEST_F(PaintDecalWindowsTest, AMoveWhoseSaveFailsStillShowsWhatTheCarNowHolds) {
    Store({Decal(Flame1), Decal(0), Decal(SportsLines1), Decal(0), Decal(0)});
    Open(layers);
    const auto row = [&](int i) { return Label(layers->DecalDatas[static_cast<std::size_t>(i)].ButtonText); };
    const std::string flames = fmt::format("{0} 1: {1} 1", LC::T("layer"), LC::T("flame"));
    EXPECT_EQ(row(0), flames);
    EXPECT_TRUE(layers->DecalDatas[0].NextLayerButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(layers->DecalDatas[1].NextLayerButton->GetGameObject().ActiveSelf()) << "an empty slot";

    // The car file cannot be written: a folder stands in its place.
    const auto file = SaveLoadProgressToFile::ConfigFilePath(menu->SelectedCarConfig.CarName);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file / "blocked");
    Engine::LogCapture quiet;
    layers->DecalDatas[0].NextLayerButton->OnClick.SafeInvoke();
    Frames(30);
    ASSERT_EQ(Stored()[1].DID, Flame1) << "the configuration took the move";
    EXPECT_EQ(row(1), fmt::format("{0} 2: {1} 1", LC::T("layer"), LC::T("flame")));
    EXPECT_EQ(row(0), fmt::format("{0} 1: {1} ", LC::T("layer"), LC::T("empty")));
    EXPECT_FALSE(layers->DecalDatas[0].NextLayerButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(), Stored()) << "the car shows the layers in the rows' order";
}

TEST_F(PaintDecalWindowsTest, TheTabsStartFromTheStoredDecalOrTheFirstAndPreviewKeepsTheColour) {
    // A camouflage decal has no tab: the picker falls back to the first one.
    Store({Decal(Camouflage1, 0.8f), Decal(0), Decal(0), Decal(0), Decal(0)});
    const std::vector<DecalData> before = Stored();
    Paint_UI::SetLayerIndex(0);
    Open(picker);
    ASSERT_FALSE(picker->DecalItems.empty());
    EXPECT_EQ(picker->SelectedDecal.Get(), picker->DecalItems.front().Get());
    ASSERT_NE(picker->CurrentItem(), nullptr);
    EXPECT_EQ(picker->CurrentItem()->PartNameText->Text()->Text(), LC::T("empty"))
        << "no number on the empty tab";

    // The next tab lists its decals numbered from 1 and previews the first with the layer's colour.
    Tap("e");
    Frames(10);
    ASSERT_EQ(picker->SelectedDecal.Get(), picker->DecalItems[1].Get());
    ASSERT_EQ(picker->DecalList.size(), 2u);
    EXPECT_EQ(picker->PartItems[1]->PartNameText->Text()->Text(), LC::T("sportslines") + " 2");
    EXPECT_EQ(Car().Decals[0].DID, SportsLines1);
    EXPECT_EQ(Car().Decals[0].CD, before[0].CD);
    // Left from the first tab wraps to the last.
    picker->PrevDecalType();
    picker->PrevDecalType();
    EXPECT_EQ(picker->SelectedDecal.Get(), picker->DecalItems.back().Get());

    // Leaving without applying shows the stored decal again.
    Back();
    if (MessageBox::CurrentMessageBox)
        Answer(0);
    EXPECT_EQ(Shown(), before);
}

TEST_F(PaintDecalWindowsTest, AHeldTabKeyStepsOneTab) {
    Store({Decal(0), Decal(0), Decal(0), Decal(0), Decal(0)});
    Paint_UI::SetLayerIndex(0);
    Open(picker);
    ASSERT_GT(picker->DecalItems.size(), 2u);
    ASSERT_EQ(picker->SelectedDecal.Get(), picker->DecalItems.front().Get());
    // Held for a second, far past the menus' repeat delay.
    Engine::InputSystem::QueueValue(*keyboard->Control("e"), 1.0f);
    Frames(60);
    Engine::InputSystem::QueueValue(*keyboard->Control("e"), 0.0f);
    Frames(1);
    EXPECT_EQ(picker->SelectedDecal.Get(), picker->DecalItems[1].Get());
}

}  // namespace
