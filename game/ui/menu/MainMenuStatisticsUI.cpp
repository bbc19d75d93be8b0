/*
 * Shows the money and keeps a running total for the chosen items. WaitForProgress holds back the
 * first money text and the event subscription until the progress is loaded. Adding or removing an
 * item asks CountedPrice what it is worth at that moment, and the changed total goes through
 * SetCurrentSelectedItemsPrice, which updates number, text and colour together.
 */
#include "game/ui/menu/MainMenuStatisticsUI.h"

#include "engine/ui/TextLabel.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/UnlockableItem.h"
#include "game/Balance/VisualSettings.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/InstanceSDK.h"
#include "game/ui/MainMenuController.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tarvik {

void MainMenuStatisticsUI::Start() {
    StartRoutine(WaitForProgress());
}

Engine::Routine MainMenuStatisticsUI::WaitForProgress() {
    while (!InstanceSDK::ProgressIsLoaded())
        co_await Engine::Wait::NextFrame();
    moneyToken_ = InstanceSDK::OnChangeMoney.Add(*this, [this](std::int32_t money) { OnChangeMoney(money); });
    // The event reports later changes, so the present amount is shown by hand once.
    OnChangeMoney(InstanceSDK::Money);
}

void MainMenuStatisticsUI::OnDestroy() {
    InstanceSDK::OnChangeMoney.Remove(moneyToken_);
    moneyToken_ = {};
}

void MainMenuStatisticsUI::OnChangeMoney(std::int32_t money) {
    if (Engine::TextLabel* text = MoneyText.Get())
        text->SetText(fmt::format("${0}", money));
}

void MainMenuStatisticsUI::SetCurrentSelectedItemsPrice(std::int32_t value) {
    _CurrentSelectedItemsPrice = value;
    Engine::TextLabel* text = SelectedItemsPriceText.Get();
    if (!text)
        return;
    text->SetText(fmt::format("${0}", value));
    const auto& visual = B::VisualSettings();
    // A total equal to the money still counts as affordable: with 500 in hand, 500 is positive and
    // 501 negative.
    text->SetColor(InstanceSDK::Money < value ? visual.NegativeColor : visual.PositiveColor);
}

std::int32_t MainMenuStatisticsUI::CountedPrice(const UnlockableItem& item) {
    if (item.GetUnlockConfig().UnlockType != UnlockType::Price)
        return 0;
    const MainMenuController* menu = MainMenuController::Instance();
    const CarConfig& car = menu ? menu->SelectedCarConfig : CarConfig::Empty;
    if (OtherExtentions::IsAvailable(item, car.CarName))
        return 0;
    // Without a valid car the description stays null, and the item is priced with no car given.
    const auto description = car.IsValid() ? car.CarDescription() : nullptr;
    return item.GetPriceForCar(description.get());
}

void MainMenuStatisticsUI::AddUnlockableItem(const std::shared_ptr<UnlockableItem>& item) {
    if (!item || std::find(UnlockableItems.begin(), UnlockableItems.end(), item) != UnlockableItems.end())
        return;
    UnlockableItems.push_back(item);
    // A zero price leaves total and label untouched; with 300 counted, an item of 200 makes it
    // 500.
    if (const std::int32_t price = CountedPrice(*item))
        SetCurrentSelectedItemsPrice(_CurrentSelectedItemsPrice + price);
}

void MainMenuStatisticsUI::RemoveUnlockableItem(const std::shared_ptr<UnlockableItem>& item) {
    const auto found = std::find(UnlockableItems.begin(), UnlockableItems.end(), item);
    if (!item || found == UnlockableItems.end())
        return;
    UnlockableItems.erase(found);
    if (const std::int32_t price = CountedPrice(*item))
        SetCurrentSelectedItemsPrice(_CurrentSelectedItemsPrice - price);
}

void MainMenuStatisticsUI::ResetUnlockableItems() {
    UnlockableItems.clear();
    // The total is set to zero outright, not by subtracting item after item, so it does not depend
    // on their present prices.
    SetCurrentSelectedItemsPrice(0);
}

}  // namespace Tarvik
