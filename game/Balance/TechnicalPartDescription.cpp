/*
 * Works out which upgrade step a car's stored level falls on and what that step costs, and turns a
 * level fraction into rating values. A lookup maps the level into the car's own range for the
 * part's tag, then picks from a list of steps that is built once per car and kept in the part.
 * Prices come from the balance settings at the time of building, so a later change there does not
 * reach a car whose steps are already kept.
 */
#include "game/Balance/TechnicalPartDescription.h"

#include "engine/math/Mathf.h"
#include "game/Balance/B.h"
#include "game/Balance/CarDescription.h"
#include "game/core/ArrayExtensions.h"
#include "game/core/MathExtentions.h"

#include <fmt/format.h>

namespace Tarvik {

TechnicalPartDescription::TechnicalPartsLevel::TechnicalPartsLevel(std::string id, std::int32_t price)
    : PartsID(std::move(id)) {
    UnlockConfig.UnlockType = price < 1 ? UnlockType::Free : UnlockType::Price;
    UnlockConfig.Price = price;
}

std::vector<TechnicalPartDescription::TechnicalPartsLevel> TechnicalPartDescription::StepsFor(
    const CarDescription& car) const {
    for (const auto& [owner, steps] : _UnlocableTechLevels) {
        // Lock gives null for a car that is gone, and null never equals the address of a live car.
        // A new car placed at the same address therefore can't pick up the old one's steps.
        if (owner.lock().get() == &car) {
            return steps;
        }
    }
    const int steps = B::CarTuningSettings().TechnicalLevelsForOneCar;
    const auto& prices = B::GameSettings().PartPrices;
    const auto price = prices.find(Tag());
    // A tag without an entry in the price table counts as a base price of 0.
    const float basePrice = price != prices.end() ? static_cast<float>(price->second) : 0.0f;
    const float maxLevel = static_cast<float>(car.GetMaxLevel(Tag()));
    std::vector<TechnicalPartsLevel> built;
    // With a maximum level of 100 and a base price of 5000, step 3 passes 1 x 5000 x 0.3 x 0.01 =
    // 15 to the rounding. Step 0 passes 0.
    for (int i = 0; i < steps; ++i) {
        // In 32-bit floats and in this order, so the prices match the shipped ones.
        const float hundreds = maxLevel * 0.01f * basePrice * (static_cast<float>(i) * 0.1f) * 0.01f;
        built.emplace_back(fmt::format("{0}_Level_{1}", Name(), i), MathExtentions::RoundHundreds(hundreds));
    }
    // Entries of cars that are gone are dropped; a car not held by a shared pointer is not remembered.
    std::erase_if(_UnlocableTechLevels, [](const auto& entry) { return entry.first.expired(); });
    std::weak_ptr<const Engine::Asset> owner = car.weak_from_this();
    if (!owner.expired()) {
        _UnlocableTechLevels.emplace_back(owner, built);
    }
    return built;
}

TechnicalPartDescription::TechnicalPartsLevel TechnicalPartDescription::GetTechnicalPartLevel(
    const CarDescription& car, int level) const {
    if (!HasLevel()) {
        // Just the price is handed on; the constructor derives the step's unlock type from it
        // again.
        const std::int32_t price = UnlockConfig.Price;
        return TechnicalPartsLevel(Name(), price);
    }
    int minLevel = 0;
    int maxLevel = 0;
    car.GetMinMaxLevels(Tag(), minLevel, maxLevel);
    // Equal limits would divide by zero, so they select the first step. For a range of 20 to 60,
    // level 30 gives 10 / 40 = 0.25, which among five steps is index 1. Levels outside the range
    // are clamped to the first or last step.
    const float fraction = minLevel == maxLevel
                               ? 0.0f
                               : Engine::Mathf::Clamp01(static_cast<float>(level - minLevel) /
                                                        static_cast<float>(maxLevel - minLevel));
    return ArrayExtensions::GetFromPercent(StepsFor(car), fraction);
}

float TechnicalPartDescription::Rate(float min, float max, float partLerpLevel) const {
    // A minimum of 20 and a maximum of 60 give 30 at fraction 0.25.
    return HasLevel() ? Engine::Mathf::Lerp(min, max, partLerpLevel) : max;
}

float TechnicalPartDescription::SpeedState(float partLerpLevel) const {
    return Rate(MinSpeedState, MaxSpeedState, partLerpLevel);
}

float TechnicalPartDescription::AccelerationState(float partLerpLevel) const {
    return Rate(MinAccelerationState, MaxAccelerationState, partLerpLevel);
}

float TechnicalPartDescription::ControlState(float partLerpLevel) const {
    return Rate(MinControlState, MaxControlState, partLerpLevel);
}

}  // namespace Tarvik
