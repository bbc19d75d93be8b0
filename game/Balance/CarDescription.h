#pragma once
// Everything known about one car model before the player changes anything: brand and name, model, rating
// figures, the level ranges of its parts, the per-car price multiplier, body kits, wheels, paints, decals
// and its technical part list. Configurations name their car by CarName.

#include "game/Balance/ColorData.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/TechnicalPartList.h"
#include "game/Balance/UnlockableItem.h"
#include "game/core/AssetReferences.h"
#include "game/core/Tags.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class CarDescription final : public UnlockableItem {
    ENGINE_ASSET(CarDescription)
public:
    // A body kit; bought per car, its identifier is BodyID as stored.
    struct BodyDescription : IUnlockable {
        std::string BodyID;
        Tarvik::UnlockConfig UnlockConfig;
        float AdditionalOffsetFrontWheels = 0;  // extra offset of the front wheels with this body
        float AdditionalOffsetRearWheels = 0;
        SpriteAssetRef PartIcon;  // the garage tile's picture: the car in this kit

        const std::string& ID() const override { return BodyID; }
        bool UniqueForCars() const override { return true; }
        Tarvik::UnlockConfig GetUnlockConfig() const override { return UnlockConfig; }

        template <class F>
        void Fields(F& f) {
            f("BodyID", BodyID);
            f("UnlockConfig", UnlockConfig);
            f("AdditionalOffsetFrontWheels", AdditionalOffsetFrontWheels);
            f("AdditionalOffsetRearWheels", AdditionalOffsetRearWheels);
            f("PartIcon", PartIcon);
        }
    };

    static constexpr int DecalSlots = 5;

    VehicleBrand CarBrand = VehicleBrand::BMG;
    std::string CarName;  // key of the configuration and of the description lookup
    GameObjectAssetRef CarPrefab;
    std::shared_ptr<Tarvik::EngineSoundsList> EngineSoundsList;
    SpriteAssetRef CarIcon;
    // Figures weighed by the car rating panel.
    float Mass = 0;
    float Aerodynamics = 0;
    float WheelsRadius = 0;
    float PriceMultiplier = 1;  // of per-car purchases
    // Level ranges, 1..100, of the power and control groups; the free group always spans 1..100.
    std::int32_t MinPowerLevel = 1;
    std::int32_t MaxPowerLevel = 1;
    std::int32_t MinControlLevel = 1;
    std::int32_t MaxControlLevel = 1;
    std::shared_ptr<TechnicalPartList> TechnicalParts;
    std::vector<BodyDescription> Bodies;  // by BodyPartsIndex
    std::vector<std::shared_ptr<WheelsList>> WheelsLists;
    std::int32_t DefaultWheelIndex = -1;  // into GetAllWheels
    ColorData DefaultColor = DefaultPaint();
    ColorData DefaultWheelColor = DefaultPaint();
    std::array<DecalData, DecalSlots> DefaultDecals = DefaultDecalSlots();
    std::vector<std::shared_ptr<DecalDescription>> UniqueDecals;     // decals only this car offers
    std::vector<std::shared_ptr<DecalDescription>> ExceptionDecals;  // common decals it does not offer

    int GetMinLevel(TechTag tag) const;
    int GetMaxLevel(TechTag tag) const;
    void GetMinMaxLevels(TechTag tag, int& minLevel, int& maxLevel) const;
    float GetMinLerpLevel(TechTag tag) const;
    float GetMaxLerpLevel(TechTag tag) const;
    void GetMinMaxLerpLevels(TechTag tag, float& minLevel, float& maxLevel) const;

    // The wheels of every list, in order: the indexes of a configuration's wheels. Built once.
    const std::vector<std::shared_ptr<WheelDescription>>& GetAllWheels() const;
    // The common decals minus the exceptions, then the unique ones. Built once.
    const std::vector<std::shared_ptr<DecalDescription>>& GetAllDecals() const;
    // The decal with the id; the first decal for -1 and, with an error, for an unknown id.
    std::shared_ptr<DecalDescription> GetDecalByID(int id) const;

    static std::array<DecalData, DecalSlots> DefaultDecalSlots();

    // Loads the car's object template; completes with none when the car has none or it fails to load.
    Engine::Operation<std::shared_ptr<Engine::ObjectTemplate>> LoadCarPrefab() { return CarPrefab.Load(); }
    // Releases the loaded car model: when the menu replaces the shown car or a car object goes.
    void UnloadCar() { CarPrefab.Unload(); }

    template <class F>
    void Fields(F& f) {
        UnlockableItem::Fields(f);
        f("CarBrand", CarBrand);
        f("CarName", CarName);
        f("CarPrefab", CarPrefab);
        f("EngineSoundsList", EngineSoundsList);
        f("CarIcon", CarIcon);
        f("Mass", Mass);
        f("Aerodynamics", Aerodynamics);
        f("WheelsRadius", WheelsRadius);
        f("PriceMultiplier", PriceMultiplier);
        f("MinPowerLevel", MinPowerLevel);
        f("MaxPowerLevel", MaxPowerLevel);
        f("MinControlLevel", MinControlLevel);
        f("MaxControlLevel", MaxControlLevel);
        f("TechnicalParts", TechnicalParts);
        f("Bodies", Bodies);
        f("WheelsLists", WheelsLists);
        f("DefaultWheelIndex", DefaultWheelIndex);
        f("DefaultColor", DefaultColor);
        f("DefaultWheelColor", DefaultWheelColor);
        f("DefaultDecals", DefaultDecals);
        f("UniqueDecals", UniqueDecals);
        f("ExceptionDecals", ExceptionDecals);
    }

private:
    mutable std::vector<std::shared_ptr<WheelDescription>> _AllWheels;
    mutable std::vector<std::shared_ptr<DecalDescription>> _AllDecals;
};

}  // namespace Tarvik
