// The main menu's car: restored at start, re-applied, removed, previewed, adopted, and only ever built for
// the newest request.

#include "engine/scene/Transform.h"
#include "game/Balance/B.h"
#include "game/progress/CarConfigsProgress.h"
#include "game/vehicle/CarController.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

// Starts a menu over a spot and counts the cars in the scene. Counting existing and visible cars
// separately tells a hidden car from a removed one.
class MainMenuControllerTest : public Testing::MenuTest {
protected:
    // The spot is created first, so it is there when the menu looks for the place to put its car.
    // Tests start the facade before calling this, as the menu takes the car from its progress.
    MainMenuController& Menu() {
        Spot();
        auto& menu = Engine::GameObject::Create("Menu").AddComponent<MainMenuController>();
        return menu;
    }
    // The description is dereferenced, so the name must be one the game settings know. A failed
    // assertion leaves only this helper, and the test goes on.
    static void Own(const std::string& car) {
        ASSERT_TRUE(InstanceSDK::TryAddPurchasedItem(*B::GameSettings().GetDescription(car), std::string()));
    }
    // Passing true includes inactive objects, so a selected car hidden by a preview is still
    // counted.
    static int Cars() { return static_cast<int>(Engine::FindObjectsOfType<CarController>(true).size()); }
    static int ShownCars() {
        int shown = 0;
        for (CarController* car : Engine::FindObjectsOfType<CarController>(true))
            shown += car->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        return shown;
    }
};

TEST_F(MainMenuControllerTest, StartShowsTheSelectedCarOnTheSpotAndReappliesItsOwnConfiguration) {
    StartFacade();
    MainMenuController& menu = Menu();
    // The car's template loads in the background, so the car appears some frames after the menu
    // and has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return menu.SelectedCar() != nullptr; }));
    CarController* car = menu.SelectedCar();
    EXPECT_EQ(menu.SelectedCarConfig.CarName, "Strivane");
    EXPECT_EQ(InstanceSDK::CarConfigs->SelectedCarName, "Strivane");
    EXPECT_EQ(Engine::Preferences::GetString("SelectedCarName"), "Strivane");
    const Engine::Transform& spot = *menu.CarPosition();
    // A car is not placed on the spot itself but shifted by its own offset, so the expected place
    // depends on the car.
    const Engine::Vector3 expected = spot.Position() + car->SpawnOffset();
    EXPECT_NEAR(car->GetTransform().Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(car->GetTransform().Position().z, expected.z, 1e-4f);
    EXPECT_NEAR(Engine::Quaternion::Angle(car->GetTransform().Rotation(), spot.Rotation()), 0, 0.01f);

    CarConfig repainted = menu.SelectedCarConfig;
    repainted.BodyPartsIndex = 1;
    menu.SelectCar(repainted);
    RunFrames(2);
    EXPECT_EQ(menu.SelectedCar(), car) << "the same car object takes the new configuration";
    EXPECT_EQ(menu.SelectedCarConfig.BodyPartsIndex, 1);
    EXPECT_EQ(Cars(), 1);

    // An empty configuration is a valid request and means that no car is selected; the present one
    // is removed.
    menu.SelectCar(CarConfig::Empty);
    RunFrames(2);
    EXPECT_EQ(menu.SelectedCar(), nullptr);
    EXPECT_FALSE(menu.SelectedCarConfig.IsValid());
    EXPECT_EQ(Cars(), 0);
    // The key stays, with an empty name. Checking the key as well tells a cleared selection from
    // one that was never stored.
    EXPECT_TRUE(Engine::Preferences::HasKey("SelectedCarName"));
    EXPECT_EQ(Engine::Preferences::GetString("SelectedCarName"), "");
}

TEST_F(MainMenuControllerTest, PreviewHidesTheSelectedCarAndSelectingThePreviewAdoptsItsObject) {
    StartFacade();
    Own("Kitsura");
    MainMenuController& menu = Menu();
    ASSERT_TRUE(WaitFor([&] { return menu.SelectedCar() != nullptr; }));
    CarController* selected = menu.SelectedCar();
    auto kitsura = B::GameSettings().GetDescription("Kitsura");

    // The selected car is hidden as soon as the preview is asked for, before there is anything to
    // show in its place.
    menu.SeletcTempCarDescription(kitsura, CarConfig::Empty);
    EXPECT_FALSE(selected->GetGameObject().ActiveSelf()) << "hidden while the preview loads";
    ASSERT_TRUE(WaitFor([&] { return menu.TempCar() != nullptr; }));
    // Two cars exist now, but only the preview can be seen.
    EXPECT_EQ(ShownCars(), 1);
    EXPECT_EQ(menu.TempCarDescription(), kitsura);

    // The selected car's own description ends the preview.
    menu.SeletcTempCarDescription(B::GameSettings().GetDescription("Strivane"), menu.SelectedCarConfig);
    RunFrames(2);
    EXPECT_EQ(menu.TempCar(), nullptr);
    EXPECT_EQ(menu.TempCarDescription(), nullptr);
    EXPECT_TRUE(selected->GetGameObject().ActiveSelf());
    EXPECT_EQ(Cars(), 1);

    menu.SeletcTempCarDescription(kitsura, CarConfig::Empty);
    ASSERT_TRUE(WaitFor([&] { return menu.TempCar() != nullptr; }));
    // Kept to show that selecting the previewed car takes over this very object and does not build
    // a second one.
    CarController* preview = menu.TempCar();
    menu.SelectCar(CarConfig("Kitsura"));
    RunFrames(2);
    EXPECT_EQ(menu.SelectedCar(), preview) << "the preview stays on the spot as the selected car";
    EXPECT_EQ(menu.TempCar(), nullptr);
    EXPECT_EQ(menu.TempCarDescription(), nullptr);
    EXPECT_TRUE(preview->GetGameObject().ActiveSelf());
    // The car selected before is gone, not merely hidden, because hidden cars are counted too.
    EXPECT_EQ(Cars(), 1);
}

// A late template must not bring back a preview that was ended or replaced, nor override a selection.
TEST_F(MainMenuControllerTest, OnlyTheNewestRequestBuildsACar) {
    StartFacade();
    Own("Kitsura");
    MainMenuController& menu = Menu();
    ASSERT_TRUE(WaitFor([&] { return menu.SelectedCar() != nullptr; }));
    CarController* selected = menu.SelectedCar();
    auto kitsura = B::GameSettings().GetDescription("Kitsura");

    // Waits until the template asked for has arrived and every request awaiting it has resumed.
    const auto arrived = [&] {
        // Asks for the same template as the menu's request, so its completion marks the moment the
        // late answer comes in. The two frames after it let the waiting requests run on, and only
        // then is it meaningful that no car was built.
        auto probe = kitsura->CarPrefab.Load();
        ASSERT_TRUE(WaitFor([&] { return probe.IsDone(); }));
        RunFrames(2);
    };
    // A precondition of the test: if the template were there already, the preview would not have
    // to wait and there would be no late arrival to ignore.
    ASSERT_EQ(kitsura->CarPrefab.Result(), nullptr) << "the template loads in the background";
    menu.SeletcTempCarDescription(kitsura, CarConfig::Empty);
    menu.RemoveTempCarConfig();
    arrived();
    EXPECT_EQ(menu.TempCar(), nullptr);
    EXPECT_TRUE(selected->GetGameObject().ActiveSelf());
    EXPECT_EQ(Cars(), 1);

    menu.SeletcTempCarDescription(kitsura, CarConfig::Empty);
    // Even choosing the configuration that is already selected counts as a newer request, and it
    // brings the hidden car back.
    menu.SelectCar(menu.SelectedCarConfig);  // the selection voids the preview still loading
    arrived();
    EXPECT_EQ(Cars(), 1);
    EXPECT_EQ(menu.TempCarDescription(), nullptr);
    EXPECT_TRUE(selected->GetGameObject().ActiveSelf());

    menu.SeletcTempCarDescription(kitsura, CarConfig::Empty);
    CarConfig second("Kitsura");
    // Both requests name the same car, so only the body index tells which of them built it: 1 is
    // the second, and the first would show 0.
    second.BodyPartsIndex = 1;
    menu.SeletcTempCarDescription(kitsura, second);
    ASSERT_TRUE(WaitFor([&] { return menu.TempCar() != nullptr; }));
    // More frames after the preview has appeared, so that a car built late by the first request
    // would be counted as a third.
    RunFrames(10);
    EXPECT_EQ(Cars(), 2) << "one preview and the hidden selected car";
    EXPECT_EQ(menu.TempCarConfig().BodyPartsIndex, 1);
    EXPECT_FALSE(selected->GetGameObject().ActiveSelf());
}

// The stored preference only picks a car of the game the player may drive.
TEST_F(MainMenuControllerTest, TheSelectedCarPreferenceIsTakenOnlyForAnOwnedCar) {
    struct Case {
        const char* preference;
        bool ownKitsura;
        const char* shown;
    };
    // A car that is owned is taken. One that is known but not owned, or a name that belongs to no
    // car, leads to the stored Strivane instead.
    for (const Case& c : {Case{"Kitsura", true, "Kitsura"}, Case{"Kitsura", false, "Strivane"},
                          Case{"../../Nothing", true, "Strivane"}}) {
        SCOPED_TRACE(c.preference);
        StartFacade();
        if (c.ownKitsura)
            Own("Kitsura");
        CarConfig stored("Strivane");
        InstanceSDK::CarConfigs->CarConfigs = {stored};
        // With no selected name left in the progress, the preference is what can point to another
        // car. Kitsura has no stored configuration here, so in the first case owning it is enough.
        InstanceSDK::CarConfigs->SelectedCarName.clear();
        Engine::Preferences::SetString("SelectedCarName", c.preference);
        MainMenuController& menu = Menu();
        ASSERT_TRUE(WaitFor([&] { return menu.SelectedCar() != nullptr; }));
        EXPECT_EQ(menu.SelectedCarConfig.CarName, c.shown);
        // Every round is a start of its own inside one test, so the clean-up is done here. Pending
        // writes are finished first, so that none is still running when the progress is reset; the
        // preference goes last and cannot leak into the next round.
        Tarvik::SaveLoadProgressToFile::FinishWrites();
        InstanceSDK::Reset();
        Engine::Runtime::Reset();
        Engine::Preferences::DeleteAll();
    }
}

}  // namespace
