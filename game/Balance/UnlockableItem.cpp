/*
 * Works out what an item costs for a given car, and derives an item's identifier from its asset
 * name on first use.
 */
#include "game/Balance/UnlockableItem.h"

#include "engine/storage/Crypto.h"
#include "game/Balance/CarDescription.h"
#include "game/core/MathExtentions.h"

#include <limits>

namespace Tarvik {

std::int32_t UnlockConfig::GetPriceForCar(const CarDescription* car) const {
    if (car == nullptr) {
        return Price;
    }
    // 32-bit floats and truncation, as stored prices were made: 2.1 x 3000 gives 6200, 99 x 1 gives 0.
    const float hundreds = car->PriceMultiplier * static_cast<float>(Price) / 100.0f;
    // Widened before the multiplication: 21474837 hundreds make 2147483700, past the 32-bit
    // maximum. Such a price is capped at 2147483647, which is no longer a whole hundred.
    const std::int64_t price = static_cast<std::int64_t>(MathExtentions::TruncateToInt(hundreds)) * 100;
    if (price > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (price < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(price);
}

const std::string& UnlockableItem::ID() const {
    // Empty means not computed yet.
    if (_ID.empty()) {
        _ID = Engine::Crypto::Md5Guid(Name());
    }
    return _ID;
}

}  // namespace Tarvik
