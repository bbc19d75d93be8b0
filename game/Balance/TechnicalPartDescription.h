#pragma once
// Base of the eleven technical part descriptions. A part holds a minimum and a maximum configuration; the
// car runs on their blend at its level x 0.01 (level 0 is the minimum, 100 the maximum). For each car a
// part also offers a few upgrade steps with prices.

#include "game/Balance/UnlockableItem.h"
#include "game/core/Tags.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarvik {

class TechnicalPartDescription : public UnlockableItem {
    ENGINE_ABSTRACT_ASSET(TechnicalPartDescription)
public:
    // One upgrade step of a part for one car; bought per car.
    struct TechnicalPartsLevel : IUnlockable {
        std::string PartsID;
        Tarvik::UnlockConfig UnlockConfig;

        TechnicalPartsLevel() = default;
        // Free for a price of 0 or less.
        TechnicalPartsLevel(std::string id, std::int32_t price);

        const std::string& ID() const override { return PartsID; }
        bool UniqueForCars() const override { return true; }
        Tarvik::UnlockConfig GetUnlockConfig() const override { return UnlockConfig; }
    };

    // Rating values at fraction 0 and 1 (speed, acceleration, control).
    float MinSpeedState = 0;
    float MinAccelerationState = 0;
    float MinControlState = 0;
    float MaxSpeedState = 0;
    float MaxAccelerationState = 0;
    float MaxControlState = 0;

    virtual TechTag Tag() const = 0;
    virtual bool HasLevel() const { return true; }

    // The step of this part for `car` that a stored level falls on. The steps of a car are built on first
    // request, with the car's range and prices of that moment, and kept. A part without levels gives a new
    // step on every call, whatever the level.
    TechnicalPartsLevel GetTechnicalPartLevel(const CarDescription& car, int level) const;

    // min + (max - min) x clamp01(fraction) of the rating pair; the maximum for a part without levels and
    // for the overloads without a fraction.
    float SpeedState(float partLerpLevel) const;
    float AccelerationState(float partLerpLevel) const;
    float ControlState(float partLerpLevel) const;
    float SpeedState() const { return MaxSpeedState; }
    float AccelerationState() const { return MaxAccelerationState; }
    float ControlState() const { return MaxControlState; }

    template <class F>
    void Fields(F& f) {
        UnlockableItem::Fields(f);
        f("MinSpeedState", MinSpeedState);
        f("MinAccelerationState", MinAccelerationState);
        f("MinControlState", MinControlState);
        f("MaxSpeedState", MaxSpeedState);
        f("MaxAccelerationState", MaxAccelerationState);
        f("MaxControlState", MaxControlState);
    }

private:
    std::vector<TechnicalPartsLevel> StepsFor(const CarDescription& car) const;
    float Rate(float min, float max, float partLerpLevel) const;

    // Steps per car, by the car's identity; an entry whose car is gone is never matched again.
    mutable std::vector<std::pair<std::weak_ptr<const Engine::Asset>, std::vector<TechnicalPartsLevel>>>
        _UnlocableTechLevels;
};

}  // namespace Tarvik
