// The tile window's purchase flow, back question and selection rules, on a small window whose tiles stand
// for made-up items with prices.

#include "game/garage/PartWindow_Base.h"
#include "game/localization/LC.h"
#include "game/progress/InstanceSDK.h"
#include "tests/game/garage/GarageFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {
namespace {

using Tarvik::InstanceSDK;

// A made-up shop item whose unlock rule follows from its price alone: Priced("kit", 600) has to be
// paid for, while a price of zero or less makes the item free.
struct Item final : Tarvik::IUnlockable {
    std::string Id;
    Tarvik::UnlockConfig Config;
    Item(std::string id, std::int32_t price) : Id(std::move(id)) {
        Config.UnlockType = price > 0 ? Tarvik::UnlockType::Price : Tarvik::UnlockType::Free;
        Config.Price = price;
    }
    const std::string& ID() const override { return Id; }
    bool UniqueForCars() const override { return false; }
    Tarvik::UnlockConfig GetUnlockConfig() const override { return Config; }
};

// Lists its items; a save records the chosen item and reports success.
class ShopWindow final : public Tarvik::PartWindow_Base {
    ENGINE_COMPONENT(ShopWindow)
public:
    std::vector<std::shared_ptr<Item>> Items;
    // BuyTextID hands out a view of this string, not a copy, so it must stay unchanged while a
    // caller still holds that view.
    std::string BuyText;
    std::vector<std::string> Saved;
    int Selections = 0;

    std::string_view BuyTextID() const override { return BuyText; }
    // Can run again on an open window: hiding the old tiles first keeps a shorter list from
    // leaving stale ones in use. The selection is then made anew, and with no items it ends up
    // null.
    void UpdateData() override {
        HideAllItems();
        for (const auto& item : Items)
            InitItem(item, nullptr, "name", {}, true);
        SelectItem(FallbackItem(nullptr));
    }
    void SelectPart(Tarvik::PartItem_UI*) override { ++Selections; }
    // Reads the selected tile without a null check, so it relies on Apply not getting here when
    // nothing is selected. Success is reported before returning, so done runs inside this call.
    void SveInConfig(std::function<void(bool)> done) override {
        const auto* tile = CurrentItem();
        Saved.push_back(tile->Unlockable->ID());
        if (done)
            done(true);
    }
    // A tile other than the pool's first counts as a change. The null test comes first, so an
    // empty list has no changes and front() is not called on an empty pool.
    bool HasChanges() const override { return CurrentItem() && CurrentItem() != PartItems.front().Get(); }
};

class PartWindowTest : public GarageTest {
protected:
    // Builds the window by hand. The root stays inactive until the tile reference, items and text
    // are set, so OpenWindow finds them all in place.
    ShopWindow& MakeWindow(std::vector<std::shared_ptr<Item>> items, std::string buyText = {}) {
        Engine::GameObject& root = Engine::GameObject::Create("Shop");
        root.SetActive(false);
        root.AddComponent<Engine::RectTransform>();
        Engine::GameObject& tileObject = Engine::GameObject::Create("Tile");
        tileObject.GetTransform().SetParent(&root.GetTransform());
        tileObject.AddComponent<Engine::RectTransform>();
        auto& tile = tileObject.AddComponent<Tarvik::PartItem_UI>();
        auto& window = root.AddComponent<ShopWindow>();
        window.PartItemRef = &tile;
        window.Items = std::move(items);
        window.BuyText = std::move(buyText);
        Tarvik::WindowsController::OpenWindow(&window);
        RunFrames(30);  // the open animation
        return window;
    }
    static std::shared_ptr<Item> Priced(const char* id, std::int32_t price) {
        return std::make_shared<Item>(id, price);
    }
};

// After each run it checks the three things that must change together or not at all: the money,
// the number of saves and the item's purchased state.
TEST_F(PartWindowTest, PaysOnceAndOnlyForWhatItDelivers) {
    struct Case {
        const char* name;
        std::int32_t money;
        const char* buyText;
        std::vector<int> answers;  // box buttons pressed in order, -1 = a second press on the same box
        std::int32_t moneyAfter;
        std::size_t saves;
    };
    // The item costs 500. With 499 the purchase stops at a notice and the money stays; 500 leaves
    // 0; 900 leaves 400 after a yes, and the second yes must not take another 500.
    const std::vector<Case> cases = {
        {"one short shows the notice", 499, "", {0}, 499, 0},
        {"exactly the price buys at once", 500, "", {}, 0, 1},
        {"declined question buys nothing", 900, "buycar", {0}, 900, 0},
        {"double yes pays once", 900, "buycar", {1, -1}, 400, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMoney(c.money);
        // The case name doubles as the item's id, so something bought in one case is not the item
        // offered in the next.
        auto item = Priced(c.name, 500);
        ShopWindow& window = MakeWindow({item}, c.buyText);
        window.Apply();
        int previous = 0;
        for (int answer : c.answers) {
            const int press = answer < 0 ? previous : answer;
            // No frame runs between presses, so the -1 press follows the first yes at once, before
            // the box has had a frame to go away. With no box open the press is skipped.
            if (Tarvik::MessageBox* box = Tarvik::MessageBox::CurrentMessageBox.Get())
                box->Buttons[static_cast<std::size_t>(press)]->OnClick.SafeInvoke();
            previous = press;
        }
        RunFrames(30);
        EXPECT_EQ(InstanceSDK::Money, c.moneyAfter);
        EXPECT_EQ(window.Saved.size(), c.saves);
        EXPECT_EQ(InstanceSDK::ItemIsPurchased(*item, {}), c.saves > 0);
        Tarvik::WindowsController::CloseAllWindows();
        Engine::Destroy(window.GetGameObject());
        RunFrames(10);
    }
}

TEST_F(PartWindowTest, BackAfterBuyingOnTheWayOutLeavesTheWindow) {
    SetMoney(1000);
    ShopWindow& window = MakeWindow({Priced("free", 0), Priced("kit", 600)});
    // Moves from the free tile to the kit, the second one. That makes HasChanges true, which is
    // what gets Cancel to ask.
    window.NextPart();
    ASSERT_TRUE(window.HasChanges());
    window.Cancel();
    EXPECT_EQ(Tarvik::MessageBox::CurrentMessageBox->MessageText->Text(),
              fmt::format(fmt::runtime(Tarvik::LC::T("cnofchnprice")), 600));
    Answer(1);
    // The purchase saves the progress, which keeps the window busy for a while; it still leaves.
    ASSERT_TRUE(RunUntil([&] { return !controller->HasHistory(); }));
    // 1000 - 600 = 400, and a single kit entry in Saved shows that buying from the back question
    // also saves the choice, once.
    EXPECT_EQ(InstanceSDK::Money, 400);
    EXPECT_EQ(window.Saved, std::vector<std::string>{"kit"});
}

TEST_F(PartWindowTest, ArrowsWrapOverUsableTilesAndAnEmptyListSelectsNothing) {
    ShopWindow& window = MakeWindow({Priced("a", 0), Priced("b", 0), Priced("c", 0)});
    ASSERT_EQ(window.CurrentItem(), window.PartItems[0].Get());
    window.PrevPart();
    EXPECT_EQ(window.CurrentItem(), window.PartItems[2].Get());
    window.NextPart();
    EXPECT_EQ(window.CurrentItem(), window.PartItems[0].Get());
    // A shorter list on the same pool: the hidden third tile is skipped.
    window.Items.pop_back();
    // Refilling selects the first tile again, so stepping back must now wrap to index 1, although
    // the pool still holds a tile at index 2.
    window.UpdateData();
    window.PrevPart();
    EXPECT_EQ(window.CurrentItem(), window.PartItems[1].Get());
    window.NextPart();
    EXPECT_EQ(window.CurrentItem(), window.PartItems[0].Get());

    window.Items.clear();
    window.UpdateData();
    EXPECT_EQ(window.CurrentItem(), nullptr);
    // With nothing selected, stepping and applying must both do nothing: no save, no message box
    // and still no current tile.
    window.NextPart();
    window.Apply();
    EXPECT_EQ(window.CurrentItem(), nullptr);
    EXPECT_TRUE(window.Saved.empty());
    EXPECT_EQ(Tarvik::MessageBox::CurrentMessageBox.Get(), nullptr);
    // Sets the bar up again for the empty list: there is nothing to apply, so only the way out is
    // offered.
    window.InitGeneralButtons();
    RunFrames(15);
    EXPECT_FALSE(BarShows(bar->ApplyButton));
    EXPECT_TRUE(BarShows(bar->CancelButton));
}

TEST_F(PartWindowTest, TileNamesReplaceTheirSuffix) {
    ShopWindow& window = MakeWindow({Priced("a", 0)});
    Engine::GameObject& labelObject = Engine::GameObject::Create("Name");
    auto& label = labelObject.AddComponent<Tarvik::LocalizationTMPro>();
    Tarvik::PartItem_UI* tile = window.PartItems[0].Get();
    tile->PartNameText = &label;
    // Init runs twice on the same tile; the second suffix must take the place of " 1" instead of
    // being added to it. Both calls pass a null unlockable.
    tile->Init(nullptr, nullptr, "engine", " 1", true);
    EXPECT_EQ(label.AdditionalString, " 1");
    tile->Init(nullptr, nullptr, "FWD", "", true);
    EXPECT_EQ(label.ID, "FWD");
    EXPECT_EQ(label.AdditionalString, "");
    // Without an unlockable the tile keeps the one it had.
    EXPECT_EQ(tile->Unlockable->ID(), "a");
}

}  // namespace
}  // namespace Testing
