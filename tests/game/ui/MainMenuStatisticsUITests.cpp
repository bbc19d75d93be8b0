// The menu's money and running price: shown once the progress has loaded, following every change, each item
// counted once and only while the player still has to pay for it.

#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/Balance/B.h"
#include "game/Balance/TrackDescription.h"
#include "game/Balance/VisualSettings.h"
#include "game/ui/menu/MainMenuStatisticsUI.h"
#include "tests/game/ui/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Tarvik;

// Builds a money and price panel by hand in the menu scene and checks its texts, sum and color
// against the player's progress. Panel() also fills the two label pointers, so a test must call it
// before reading them. Its order with StartFacade() matters: the first test builds the panel
// before any progress exists, the other two start the progress first.
class MainMenuStatisticsUITest : public Testing::MenuTest {
protected:
    MainMenuStatisticsUI& Panel() {
        Engine::GameObject& canvas = Engine::GameObject::Create("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        money = &Label(canvas, "Money");
        price = &Label(canvas, "Price");
        auto& panel = Engine::GameObject::Create("Stats").AddComponent<MainMenuStatisticsUI>();
        panel.MoneyText = money;
        panel.SelectedItemsPriceText = price;
        return panel;
    }
    static Engine::TextLabel& Label(Engine::GameObject& canvas, const char* name) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.GetTransform().SetParent(&canvas.GetTransform());
        return object.AddComponent<Engine::TextLabel>();
    }
    // A track stands in for any unlockable item; each call returns a new object, so two items are
    // never the same one.
    static std::shared_ptr<UnlockableItem> Item(const std::string& name, UnlockType type, int price) {
        auto item = std::make_shared<TrackDescription>();
        item->SetName(name);
        item->UnlockConfig = {type, price};
        return item;
    }

    Engine::TextLabel* money = nullptr;
    Engine::TextLabel* price = nullptr;
};

TEST_F(MainMenuStatisticsUITest, MoneyIsShownOnceTheProgressHasLoadedAndFollowsEveryChange) {
    Panel();
    RunFrames(3);
    EXPECT_EQ(money->Text(), "") << "nothing before the progress";
    StartFacade();
    RunFrames(1);
    EXPECT_EQ(money->Text(), fmt::format("${0}", B::GameSettings().StartMoney));
    ASSERT_TRUE(InstanceSDK::TryAddMoney(1250));
    // No frame runs between the payment and this check, so the text has to change within the call
    // itself.
    EXPECT_EQ(money->Text(), fmt::format("${0}", B::GameSettings().StartMoney + 1250));
}

TEST_F(MainMenuStatisticsUITest, EachItemCountsOnceAndOnlyWhileItMustBePaidFor) {
    StartFacade();
    MainMenuStatisticsUI& panel = Panel();
    RunFrames(1);
    const auto priced = Item("PricedThing", UnlockType::Price, 1200);
    const auto free = Item("FreeThing", UnlockType::Free, 900);
    const auto earned = Item("EarnedThing", UnlockType::Progress, 900);
    const auto bought = Item("BoughtThing", UnlockType::Price, 700);
    // Bought before it is added: its type still says it has a price of 700, but the purchase takes
    // it out of the sum.
    ASSERT_TRUE(InstanceSDK::TryAddPurchasedItem(*bought, std::string()));

    panel.AddUnlockableItem(priced);
    panel.AddUnlockableItem(priced);
    for (const auto& item : {free, earned, bought})
        panel.AddUnlockableItem(item);
    EXPECT_EQ(panel.CurrentSelectedItemsPrice(), 1200);
    EXPECT_EQ(price->Text(), "$1200");
    // Five adds leave four entries: the repeated one is dropped, while items that cost nothing are
    // still listed.
    EXPECT_EQ(panel.UnlockableItems.size(), 4u);

    // Removing an item that was never added must not subtract its 500, which would leave 700.
    panel.RemoveUnlockableItem(Item("NeverAdded", UnlockType::Price, 500));
    EXPECT_EQ(panel.CurrentSelectedItemsPrice(), 1200);
    panel.RemoveUnlockableItem(priced);
    // A second removal changes nothing; subtracting again would give -1200.
    panel.RemoveUnlockableItem(priced);
    EXPECT_EQ(panel.CurrentSelectedItemsPrice(), 0);

    panel.AddUnlockableItem(priced);
    panel.ResetUnlockableItems();
    EXPECT_TRUE(panel.UnlockableItems.empty());
    EXPECT_EQ(price->Text(), "$0");
}

TEST_F(MainMenuStatisticsUITest, ThePriceTurnsNegativeOnlyAboveTheMoney) {
    StartFacade();
    MainMenuStatisticsUI& panel = Panel();
    // Brings the money to exactly 5000 whatever the starting amount, so that 5000 and 5001 sit on
    // either side of the limit.
    ASSERT_TRUE(InstanceSDK::TryAddMoney(5000 - InstanceSDK::Money));
    const auto& visual = B::VisualSettings();
    // With equal colors in the balance the checks below could not tell the two cases apart.
    ASSERT_FALSE(visual.PositiveColor == visual.NegativeColor);
    panel.SetCurrentSelectedItemsPrice(5000);
    EXPECT_EQ(price->Color(), visual.PositiveColor);
    panel.SetCurrentSelectedItemsPrice(5001);
    EXPECT_EQ(price->Color(), visual.NegativeColor);
    EXPECT_EQ(price->Text(), "$5001");
}

}  // namespace
