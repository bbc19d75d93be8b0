#pragma once
// The player's money in the main menu, kept current through the progress' money event, and a running price
// of chosen unlockable items for the selected car, coloured by whether the player can afford it.

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class TextLabel;
}

namespace Tarvik {

class UnlockableItem;

class MainMenuStatisticsUI final : public Singleton<MainMenuStatisticsUI> {
    ENGINE_COMPONENT(MainMenuStatisticsUI)
public:
    Engine::Handle<Engine::TextLabel> MoneyText;
    Engine::Handle<Engine::TextLabel> SelectedItemsPriceText;
    // The chosen items, each once, in the order they were added.
    std::vector<std::shared_ptr<UnlockableItem>> UnlockableItems;

    template <class F>
    void Fields(F& f) {
        Singleton::Fields(f);
        f("MoneyText", MoneyText);
        f("SelectedItemsPriceText", SelectedItemsPriceText);
    }

    std::int32_t CurrentSelectedItemsPrice() const { return _CurrentSelectedItemsPrice; }
    // Shows "${0}" in the affordable or the unaffordable colour.
    void SetCurrentSelectedItemsPrice(std::int32_t value);

    void AddUnlockableItem(const std::shared_ptr<UnlockableItem>& item);
    void RemoveUnlockableItem(const std::shared_ptr<UnlockableItem>& item);
    void ResetUnlockableItems();

    void OnChangeMoney(std::int32_t money);

    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitForProgress();
    // The item's price for the selected car when it is priced and not yet the player's; else 0.
    static std::int32_t CountedPrice(const UnlockableItem& item);

    std::int32_t _CurrentSelectedItemsPrice = 0;
    Engine::EventToken moneyToken_;
};

}  // namespace Tarvik
