// The hub's entries: each opens the window of its name beside its own window, told first what to edit; an
// entry whose window the scene does not hold does nothing.

#include "engine/ui/RectTransform.h"
#include "game/garage/DecalWindows.h"
#include "game/garage/GarageLinks.h"
#include "game/garage/Paint_UI.h"
#include "game/garage/SelectCarWindow.h"
#include "game/garage/UpgradeWindows.h"
#include "tests/game/garage/GarageFixture.h"

#include <gtest/gtest.h>

namespace Testing {
namespace {

using namespace Tarvik;

// The tree is built by hand: the windows and the hub are siblings below UI, and the entries are
// children of the hub. Links find their targets by name, so this arrangement is part of what is
// tested.
class GarageLinksTest : public GarageTest {
protected:
    // UI/<name>, hidden, with the window component T.
    template <class T>
    T& MakeWindow(const char* name) {
        // The name must equal the WindowName of the entry meant to open it. The object is hidden
        // before the window component is added, so the window is not showing until it is opened.
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&ui->GetTransform());
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        return object.AddComponent<T>();
    }
    // UI/Hub/Entry: a button below a window, opening `target`.
    OpenWindowButton& MakeEntry(const char* target) {
        Engine::GameObject& entry = Engine::GameObject::Create("Entry");
        entry.GetTransform().SetParent(&hub->GetTransform());
        entry.AddComponent<Engine::RectTransform>();
        entry.AddComponent<Engine::Button>();
        auto& link = entry.AddComponent<OpenWindowButton>();
        link.WindowName = target;
        return link;
    }
    static void Click(OpenWindowButton& link) {
        // Fires the button's event directly, so no pointer input or layout is needed.
        link.GetGameObject().GetComponent<Engine::Button>()->OnClick.SafeInvoke();
    }
    void SetUp() override {
        GarageTest::SetUp();
        ui = &Engine::GameObject::Create("UI");
        hub = &Engine::GameObject::Create("Hub");
        hub->GetTransform().SetParent(&ui->GetTransform());
        hub->AddComponent<Engine::RectTransform>();
        hub->AddComponent<Window>();
    }

    Engine::GameObject* ui = nullptr;
    Engine::GameObject* hub = nullptr;
};

TEST_F(GarageLinksTest, EntriesOpenTheirWindowPrepared) {
    auto& cars = MakeWindow<SelectCarWindow>("SelectCarWindow");
    // A tag is put in first; with an empty filter, the check that the entry cleared it would prove
    // nothing.
    cars.AddFilterTag(VehicleTag::drift);
    auto& levels = MakeWindow<UpgradePartWindow>("UpgradePartWindow");
    auto& toCars = MakeEntry("SelectCarWindow");
    toCars.ClearCarFilter = true;
    auto& toDrive = MakeEntry("UpgradePartWindow");
    toDrive.Part = TechTag::driveType;
    auto& toPaint = MakeEntry("UpgradePartWindow");
    toPaint.SetsLayer = true;
    toPaint.LayerIndex = -1;

    Click(toCars);
    EXPECT_EQ(controller->LastWindow(), &cars);
    EXPECT_TRUE(cars.TagsFilter.empty());
    // Gives the change of windows time to finish before the next click.
    RunFrames(30);

    Click(toDrive);
    EXPECT_EQ(controller->LastWindow(), &levels);
    EXPECT_EQ(levels.SelectedTag, TechTag::driveType);
    RunFrames(30);

    // Starts from a layer other than the entry's, so the -1 read below can only come from the
    // click.
    Paint_UI::SetLayerIndex(3);
    Click(toPaint);
    EXPECT_EQ(Paint_UI::SelectedLayerIndex, -1);
    // Without a part the level window keeps the one it was given last.
    EXPECT_EQ(levels.SelectedTag, TechTag::driveType);
}

TEST_F(GarageLinksTest, AnEntryWithoutItsWindowDoesNothing) {
    auto& cars = MakeWindow<SelectCarWindow>("SelectCarWindow");
    cars.AddFilterTag(VehicleTag::race);
    // No window of this name is made. The entry still asks for layer -2, which would show if it
    // prepared its target before finding it.
    auto& missing = MakeEntry("PaintWindow");
    missing.SetsLayer = true;
    missing.LayerIndex = -2;
    Paint_UI::SetLayerIndex(1);
    Click(missing);
    // A few frames, so that an opening put off to a later frame would be caught too.
    RunFrames(5);
    EXPECT_FALSE(controller->HasHistory());
    // Still the 1 set above, not the entry's -2.
    EXPECT_EQ(Paint_UI::SelectedLayerIndex, 1);
    EXPECT_EQ(cars.TagsFilter.size(), 1u);
}

}  // namespace
}  // namespace Testing
