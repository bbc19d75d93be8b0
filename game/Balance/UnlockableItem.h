#pragma once
// Everything the player can buy or that the game unlocks: an identifier for purchase keys, whether a
// purchase belongs to one car, the unlock configuration and the price for a car.

#include "engine/assets/Asset.h"

#include <cstdint>
#include <string>

namespace Tarvik {

class CarDescription;

enum class UnlockType : std::int32_t { Free = 0, Price = 1, Progress = 2 };

struct UnlockConfig {
    Tarvik::UnlockType UnlockType = Tarvik::UnlockType::Free;
    std::int32_t Price = 0;  // money units

    // Price unchanged without a car; with one, PriceMultiplier x Price cut down to whole hundreds.
    std::int32_t GetPriceForCar(const CarDescription* car) const;

    template <class F>
    void Fields(F& f) {
        f("UnlockType", UnlockType);
        f("Price", Price);
    }
};

class IUnlockable {
public:
    virtual ~IUnlockable() = default;
    // The identifier used in purchase keys.
    virtual const std::string& ID() const = 0;
    // True when a purchase is made for one car only: its key is the car's name followed by ID().
    virtual bool UniqueForCars() const = 0;
    virtual Tarvik::UnlockConfig GetUnlockConfig() const = 0;
    virtual std::int32_t GetPriceForCar(const CarDescription* car) const {
        return GetUnlockConfig().GetPriceForCar(car);
    }
};

// Base of the content assets that can be unlocked (cars, decals, wheels, parts, tracks).
class UnlockableItem : public Engine::Asset, public IUnlockable {
    ENGINE_ABSTRACT_ASSET(UnlockableItem)
public:
    Tarvik::UnlockConfig UnlockConfig;

    // The MD5 GUID of the asset name, computed once. Renaming an asset therefore orphans its purchases.
    const std::string& ID() const override;
    bool UniqueForCars() const override { return false; }
    Tarvik::UnlockConfig GetUnlockConfig() const override { return UnlockConfig; }
    // Localization id of the name; empty unless a subclass fills it.
    virtual const std::string& NameID() const { return _NameID; }
    // Pays the price (for the car when the item is unique per car), records the item and saves; the
    // progress answers it.
    bool TryBuy(const CarDescription* car) const;

    template <class F>
    void Fields(F& f) {
        f("UnlockConfig", UnlockConfig);
    }

protected:
    mutable std::string _NameID;

private:
    mutable std::string _ID;
};

}  // namespace Tarvik
