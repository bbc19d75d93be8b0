// Availability and purchase helpers of the content, carried by content classes and answered by the progress.

#include "game/Balance/CarConfig.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/UnlockableItem.h"
#include "game/core/OtherExtentions.h"
#include "game/progress/InstanceSDK.h"

// Free and Progress items count as available here without asking the progress; only Price items
// depend on a purchase.
bool OtherExtentions::IsAvailable(const Tarvik::IUnlockable& item, const std::string& carName) {
    switch (item.GetUnlockConfig().UnlockType) {
        case Tarvik::UnlockType::Free:
        case Tarvik::UnlockType::Progress:
            return true;
        case Tarvik::UnlockType::Price:
            // The car name is passed on only for items bought per car; for others it is left
            // empty, so the answer does not depend on the car.
            return Tarvik::InstanceSDK::ItemIsPurchased(item, item.UniqueForCars() ? carName : std::string());
    }
    return false;
}

bool OtherExtentions::IsAvailable(const Tarvik::IUnlockable& item, const Tarvik::CarConfig& carConfig) {
    // An invalid config counts as no car.
    return IsAvailable(item, carConfig.IsValid() ? carConfig.CarName : std::string());
}

bool OtherExtentions::TryBuy(const Tarvik::IUnlockable& item, const Tarvik::CarDescription* car) {
    return Tarvik::InstanceSDK::TryBuyItem(item, car, true);
}

namespace Tarvik {

// Makes the same call as OtherExtentions::TryBuy, with this item as the one to buy.
bool UnlockableItem::TryBuy(const CarDescription* car) const {
    return InstanceSDK::TryBuyItem(*this, car, true);
}

}  // namespace Tarvik
