// The garage's list windows in the shipped main-menu scene, on the selected car: leaving after a purchase,
// lists with nothing to show, drive types the car file names badly, what a reopened window previews, late
// save completions and the tuning's comparison with what is stored.

#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/CarTuningSettings.h"
#include "game/Balance/GameSettings.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/TechnicalParts.h"
#include "game/Balance/VisualSettings.h"
#include "game/garage/CarStatsUI.h"
#include "game/garage/DecalWindows.h"
#include "game/garage/GarageMainWindow.h"
#include "game/garage/Paint_UI.h"
#include "game/garage/SelectBodyWheelsWindows.h"
#include "game/garage/SelectCarWindow.h"
#include "game/garage/SettingsCarWindow.h"
#include "game/garage/UpgradeWindows.h"
#include "game/progress/InstanceSDK.h"
#include "game/progress/ProgressMenus.h"
#include "game/ui/menu/MenuProgress.h"
#include "game/ui/windows/GeneralButtons.h"
#include "game/ui/windows/MessageBox.h"
#include "game/ui/windows/WindowsController.h"
#include "game/vehicle/CarController.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using namespace Tarvik;

class GarageWindowsTest : public Testing::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // As in the game: a saved car file is also the main menu's selected configuration.
        ProgressMenus::Set(std::make_shared<MenuProgress>());
        StartFacade();
        Engine::Preferences::SetInt("diffculty", 2);  // not the first start: the main menu opens
    }
    // Loads the menu scene; content may be changed before, while no car has read it yet.
    void LoadMenu() {
        Engine::LogCapture log;
        Engine::Operation<bool> load = Engine::SceneManager::LoadScene("Scenes/MainMenu.scene");
        ASSERT_TRUE(WaitFor([&] { return load.IsDone(); }));
        for (const auto& [level, message] : log.Messages())
            ASSERT_LT(level, Engine::LogLevel::Error) << message;
        menu = MainMenuController::Instance();
        ASSERT_TRUE(menu);
        ASSERT_TRUE(WaitFor([&] { return menu->SelectedCar() != nullptr; }));
        hub = Engine::FindObjectOfType<GarageMainWindow>(true);
        cars = Engine::FindObjectOfType<SelectCarWindow>(true);
        bodies = Engine::FindObjectOfType<SelectBodyWindow>(true);
        wheels = Engine::FindObjectOfType<SelectWheelsWindow>(true);
        upgrades = Engine::FindObjectOfType<UpgradeCarWindow>(true);
        levels = Engine::FindObjectOfType<UpgradePartWindow>(true);
        tuning = Engine::FindObjectOfType<SettingsCarWindow>(true);
        picker = Engine::FindObjectOfType<SelectDecalsWindow_UI>(true);
        ASSERT_TRUE(hub && cars && bodies && wheels && upgrades && levels && tuning && picker);
        bar = GeneralButtons::Instance.Get();
        ASSERT_TRUE(bar);
        Frames(25);
    }
    void Store(const CarConfig& config) {
        bool done = false;
        InstanceSDK::CarConfigs->SaveConfig(config, [&](bool) { done = true; });
        ASSERT_TRUE(WaitFor([&] { return done; }));
        Frames(5);
    }
    static void SetMoney(std::int32_t money) {
        ASSERT_TRUE(InstanceSDK::TryAddMoney(money - InstanceSDK::Money));
    }
    static Window* Top() { return WindowsController::Instance()->LastWindow(); }
    // The bar offers "back" alone: no apply action, the cancel button shown.
    bool BarBackOnly() const {
        return !bar->OnApplyAction && bar->OnCancelAction && bar->CancelButton &&
               bar->CancelButton->GetGameObject().ActiveSelf();
    }
    std::string ApplyCaption() const { return bar->ApplyLocaliztion ? bar->ApplyLocaliztion->ID : ""; }
    CarController& Car() const { return *menu->SelectedCar(); }
    std::shared_ptr<CarDescription> CarAt(SelectCarWindow& window, const PartItem_UI* tile) const {
        const auto found = tile ? window.InitedCarsKV.find(tile->Id()) : window.InitedCarsKV.end();
        return found == window.InitedCarsKV.end() ? nullptr : found->second;
    }

    MainMenuController* menu = nullptr;
    GarageMainWindow* hub = nullptr;
    SelectCarWindow* cars = nullptr;
    SelectBodyWindow* bodies = nullptr;
    SelectWheelsWindow* wheels = nullptr;
    UpgradeCarWindow* upgrades = nullptr;
    UpgradePartWindow* levels = nullptr;
    SettingsCarWindow* tuning = nullptr;
    SelectDecalsWindow_UI* picker = nullptr;
    GeneralButtons* bar = nullptr;
};

TEST_F(GarageWindowsTest, YesBuyOnTheWayOutOfTheCarListBuysSelectsAndLeaves) {
    LoadMenu();
    SetMoney(1'000'000);
    const std::string before = menu->SelectedCarConfig.CarName;
    Open(hub);
    Open(cars);
    // Over the first car the player does not own.
    for (std::size_t i = 0; i < cars->PartItems.size() && cars->CurrentItem()->IsAvailable(); ++i) {
        cars->NextPart();
        Frames(2);
    }
    PartItem_UI* tile = cars->CurrentItem();
    ASSERT_FALSE(tile->IsAvailable());
    const std::shared_ptr<CarDescription> wanted = CarAt(*cars, tile);
    ASSERT_TRUE(wanted && wanted->CarName != before);
    const std::int32_t price = tile->Price();
    ASSERT_GT(price, 0);

    Back();  // asks whether to buy the car shown
    Answer(1);
    // The purchase saves the progress, which keeps the window busy for a while; it still leaves.
    ASSERT_TRUE(WaitFor([&] { return Top() == hub; })) << "the car list stayed open";
    EXPECT_EQ(InstanceSDK::Money, 1'000'000 - price);
    EXPECT_EQ(menu->SelectedCarConfig.CarName, wanted->CarName);
    EXPECT_EQ(MessageBox::CurrentMessageBox.Get(), nullptr);
}

TEST_F(GarageWindowsTest, AListWithNothingToShowSelectsAndAppliesNothing) {
    // No car offers a flame decal, so that tab lists nothing.
    for (const auto& car : B::GameSettings().AvailableCars) {
        for (const auto& decal : B::CarTuningSettings().CarDecals) {
            if (decal && decal->DecalTag == DecalTag::flame)
                car->ExceptionDecals.push_back(decal);
        }
    }
    LoadMenu();
    SetMoney(1'000'000);
    const std::string selected = menu->SelectedCarConfig.CarName;
    // A first visit fills the pool: every tile then holds a car from before.
    Open(cars);
    ASSERT_NE(cars->CurrentItem(), nullptr);
    Back();

    struct Case {
        const char* name;
        std::set<VehicleTag> filter;
        bool loaded;
    };
    for (const Case& c : {Case{"a filter no car passes", {VehicleTag::suv, VehicleTag::drift}, true},
                          Case{"progress not loaded", {}, false}}) {
        SCOPED_TRACE(c.name);
        cars->TagsFilter = c.filter;
        const std::shared_ptr<CarConfigsProgress> configs = InstanceSDK::CarConfigs;
        if (!c.loaded)
            InstanceSDK::CarConfigs = nullptr;
        Open(cars);
        EXPECT_EQ(cars->CurrentItem(), nullptr);
        EXPECT_FALSE(cars->SelectedItem);
        EXPECT_TRUE(BarBackOnly());
        cars->NextPart();
        cars->PrevPart();
        cars->Apply();
        Frames(10);
        EXPECT_EQ(cars->CurrentItem(), nullptr);
        EXPECT_EQ(MessageBox::CurrentMessageBox.Get(), nullptr) << "nothing to buy";
        EXPECT_EQ(menu->TempCarDescription(), nullptr) << "nothing previewed";
        EXPECT_EQ(menu->SelectedCarConfig.CarName, selected);
        EXPECT_EQ(InstanceSDK::Money, 1'000'000);
        Back();
        EXPECT_NE(Top(), cars);
        InstanceSDK::CarConfigs = configs;
    }
    cars->ClearFilter();

    // The decal picker on the flame tab.
    const std::vector<DecalData> decals = menu->SelectedCarConfig.Decals();
    const std::vector<DecalData> shown(Car().Decals.begin(), Car().Decals.end());
    Paint_UI::SetLayerIndex(0);
    Open(picker);
    PartItem_UI* flames = nullptr;
    for (const auto& tab : picker->DecalItems) {
        if (tab && picker->DecalInfos[tab->Id()].DecalTag == DecalTag::flame)
            flames = tab.Get();
    }
    ASSERT_NE(flames, nullptr);
    // Through a tab with decals first, so that the pool holds tiles of another kind.
    picker->NextDecalType();
    Frames(5);
    ASSERT_NE(picker->CurrentItem(), nullptr);
    flames->Select();
    Frames(5);
    EXPECT_TRUE(picker->DecalList.empty());
    EXPECT_EQ(picker->CurrentItem(), nullptr);
    EXPECT_FALSE(picker->SelectedItem);
    EXPECT_TRUE(BarBackOnly());
    picker->NextPart();
    picker->Apply();
    Frames(10);
    EXPECT_EQ(MessageBox::CurrentMessageBox.Get(), nullptr);
    EXPECT_EQ(menu->SelectedCarConfig.Decals(), decals);
    EXPECT_EQ(InstanceSDK::Money, 1'000'000);
    Back();
    EXPECT_EQ(std::vector<DecalData>(Car().Decals.begin(), Car().Decals.end()), shown);
}

// A hand-edited car file may hold no drive type or one past the list: the garage's windows read the first;
// only the rating panel takes the last for one past the end.
TEST_F(GarageWindowsTest, ADriveTypeOutsideTheListReadsAsTheFirst) {
    LoadMenu();
    const CarConfig base = menu->SelectedCarConfig;
    const std::shared_ptr<CarDescription> car = base.CarDescription();
    ASSERT_TRUE(car && car->TechnicalParts);
    const auto& types = car->TechnicalParts->DriveTypes;
    const int count = static_cast<int>(types.size());
    ASSERT_GE(count, 2);
    ASSERT_NE(types.front()->DriveType, types.back()->DriveType);
    const bool firstIsAwd = types.front()->DriveType == DriveType::AWD;
    ASSERT_NE(firstIsAwd, types.back()->DriveType == DriveType::AWD)
        << "tuning's torque row tells them apart";

    // The hub's drive-type tile.
    Engine::GameObject& entry = Engine::GameObject::Create("DriveEntry");
    auto& hubTile = entry.AddComponent<CarPartItem_UI>();
    for (auto& pip : hubTile.LevelIcons) {
        Engine::GameObject& image = Engine::GameObject::Create("Pip");
        image.GetTransform().SetParent(&entry.GetTransform());
        pip = &image.AddComponent<Engine::Image>();
    }
    hubTile.Init(TechTag::driveType);

    for (const int index : {-1, count, count + 4}) {
        SCOPED_TRACE(index);
        CarConfig config = base;
        config.SetTechnicalPartsLevel(TechTag::driveType, 0);
        if (index < 0)
            config.TechnicalPartsLevels->Remove(TechTag::driveType);
        else
            config.SetTechnicalPartsLevel(TechTag::driveType, index);
        Store(config);
        ASSERT_EQ(menu->SelectedCarConfig.GetTechnicalPartsLevel(TechTag::driveType), index);

        Open(upgrades);
        TechPartItem_UI* driveTile = nullptr;
        for (const auto& tile : upgrades->PartItems) {
            if (tile && upgrades->PartInfos[tile->Id()].PartTag == TechTag::driveType)
                driveTile = dynamic_cast<TechPartItem_UI*>(tile.Get());
        }
        ASSERT_NE(driveTile, nullptr);
        EXPECT_EQ(driveTile->PartNameText->ID, ToString(types.front()->DriveType));
        ASSERT_GE(driveTile->LevelImages.size(), 2u);
        EXPECT_EQ(driveTile->LevelImages[0]->Color(), driveTile->EnableLevelColor);
        EXPECT_EQ(driveTile->LevelImages[1]->Color(), driveTile->DisableLevelColor);
        Back();

        levels->SelectTechInfo(B::VisualSettings().GetTechPartInfo(TechTag::driveType));
        Open(levels);
        ASSERT_NE(levels->CurrentItem(), nullptr);
        EXPECT_EQ(levels->CurrentItem(), levels->PartItems[0].Get());
        EXPECT_TRUE(levels->PartItems[0]->ChoosenObject->ActiveSelf());
        EXPECT_FALSE(levels->PartItems[1]->ChoosenObject->ActiveSelf());
        EXPECT_FALSE(levels->HasChanges()) << "the first drive type is the stored one";
        Back();
        EXPECT_NE(Top(), levels) << "no question on the way out";

        Open(tuning);
        EXPECT_EQ(tuning->AxisSetting.Item->IsShown(), firstIsAwd);
        Back();

        hubTile.UpdateData();
        EXPECT_EQ(hubTile.LevelIcons[0]->Color(), hubTile.ActiveLevelColor);
        EXPECT_EQ(hubTile.LevelIcons[1]->Color(), hubTile.DisactiveLevelColor);

        const auto rated = CarStatsUI::GetStatesForCar(*car, config, TechTag{}, -1);
        const auto previewed =
            CarStatsUI::GetStatesForCar(*car, base, TechTag::driveType, index < 0 ? 0 : count - 1);
        EXPECT_EQ(rated.CurrentControlState, previewed.CurrentControlState);
        EXPECT_EQ(rated.CurrentAccelerationState, previewed.CurrentAccelerationState);
    }
}

TEST_F(GarageWindowsTest, ReopenedCarListAndTuningPreviewTheTileTheyOpenOn) {
    LoadMenu();
    SetMoney(0);
    // The car list, first on every car with the selected one at the first tile.
    Open(cars);
    while (cars->CurrentItem() != cars->PartItems[0].Get()) {
        cars->PrevPart();
        Frames(2);
    }
    Back();
    // Then only drift cars: the first tile, still recorded as selected, now holds another car.
    cars->AddFilterTag(VehicleTag::drift);
    Open(cars);
    PartItem_UI* tile = cars->CurrentItem();
    ASSERT_EQ(tile, cars->PartItems[0].Get());
    const std::shared_ptr<CarDescription> shown = CarAt(*cars, tile);
    ASSERT_TRUE(shown && shown->CarName != menu->SelectedCarConfig.CarName);
    ASSERT_FALSE(tile->IsAvailable());
    ASSERT_NE(menu->TempCarDescription(), nullptr) << "the tile's car is not previewed";
    EXPECT_EQ(menu->TempCarDescription()->CarName, shown->CarName);
    EXPECT_EQ(ApplyCaption(), "buy");
    Back();
    cars->ClearFilter();

    // Tuning: a value moved and discarded on the way out is not where the slider starts again.
    Open(tuning);
    PartItem_UI* row = tuning->CurrentItem();
    ASSERT_NE(row, nullptr);
    SettingsCarWindow::ConfigSettingData* setting = tuning->ConfigsDictionary[row->Id()];
    const float stored = setting->Value();
    const float moved = stored > 0.5f ? stored - 0.3f : stored + 0.3f;
    tuning->MainSlider->SetValue(moved);
    ASSERT_FLOAT_EQ(setting->Value(), moved);
    Back();
    Answer(0);  // leave without saving
    ASSERT_NE(Top(), tuning);
    Open(tuning);
    ASSERT_EQ(tuning->CurrentItem(), row);
    EXPECT_NEAR(tuning->MainSlider->Value(), stored, 1e-4f);
    tuning->IncreaseSlider();
    EXPECT_NEAR(setting->Value(), stored + SettingsCarWindow::Step, 1e-4f)
        << "one step from the stored value";
    Back();
    Answer(0);
}

// A save finishing after its window was left must not give the window below the left one's bar.
TEST_F(GarageWindowsTest, ALateSaveLeavesTheBarToTheWindowOnTop) {
    LoadMenu();
    Open(hub);
    ASSERT_TRUE(BarBackOnly());
    for (PartWindow_Base* window : std::initializer_list<PartWindow_Base*>{bodies, wheels}) {
        SCOPED_TRACE(window->TypeName());
        Open(window);
        ASSERT_NE(window->CurrentItem(), nullptr);
        ASSERT_TRUE(window->CurrentItem()->IsAvailable());
        window->Apply();  // the chosen tile again: a car-file save and nothing to pay
        WindowsController::Back(true);
        ASSERT_EQ(Top(), hub);
        ASSERT_TRUE(window->IsActive()) << "still closing when the save ends";
        Frames(30);
        EXPECT_EQ(Top(), hub);
        EXPECT_TRUE(BarBackOnly()) << "the bar says " << ApplyCaption();
    }
}

TEST_F(GarageWindowsTest, ChoosingTheFirstCarWritesNoFileForTheNoneBefore) {
    LoadMenu();
    SetMoney(1'000'000);
    menu->SelectCar(CarConfig::Empty);
    Frames(5);
    ASSERT_FALSE(menu->SelectedCarConfig.IsValid());
    Open(cars);
    PartItem_UI* tile = cars->CurrentItem();
    ASSERT_NE(tile, nullptr);
    const std::shared_ptr<CarDescription> car = CarAt(*cars, tile);
    Engine::LogCapture log;
    cars->Apply();
    if (MessageBox::CurrentMessageBox)
        Answer(1);
    ASSERT_TRUE(WaitFor([&] { return menu->SelectedCarConfig.CarName == car->CarName; }));
    Frames(30);
    for (const auto& [level, message] : log.Messages())
        EXPECT_LT(level, Engine::LogLevel::Error) << message;
}

TEST_F(GarageWindowsTest, TuningComparesTheWholePercentsItStores) {
    LoadMenu();
    Open(tuning);
    PartItem_UI* row = tuning->CurrentItem();
    ASSERT_NE(row, nullptr);
    SettingsCarWindow::ConfigSettingData* setting = tuning->ConfigsDictionary[row->Id()];
    // A drag stops between whole percents.
    const float dragged = std::round(setting->Value() * 100.0f) / 100.0f + 0.1037f;
    tuning->MainSlider->SetValue(dragged);
    ASSERT_TRUE(tuning->HasChanges());
    bool saved = false;
    tuning->Apply([&](bool ok) { saved = ok; });
    ASSERT_TRUE(WaitFor([&] { return saved; }));
    EXPECT_FALSE(tuning->HasChanges()) << "the applied value still counts as a change";
    Back();
    EXPECT_EQ(MessageBox::CurrentMessageBox.Get(), nullptr) << "nothing left to ask about";
    EXPECT_NE(Top(), tuning);
}

}  // namespace
