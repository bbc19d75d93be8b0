/*
 * Answers what one car allows: the level range of each part tag and the wheels and decals to
 * choose from. The level getters all rest on GetMinMaxLevels. The two lists are joined on first
 * request and kept in the description, so later changes to their sources do not show once a list
 * is filled.
 */
#include "game/Balance/CarDescription.h"

#include "engine/platform/Log.h"
#include "game/Balance/B.h"
#include "game/core/OtherExtentions.h"

#include <algorithm>

namespace Tarvik {

// Writes both outputs for whatever tag is given; one in neither group gets 1..100 regardless of
// the car.
void CarDescription::GetMinMaxLevels(TechTag tag, int& minLevel, int& maxLevel) const {
    if (OtherExtentions::TagIsPowerGroup(tag)) {
        minLevel = MinPowerLevel;
        maxLevel = MaxPowerLevel;
    } else if (OtherExtentions::TagIsControlGroup(tag)) {
        minLevel = MinControlLevel;
        maxLevel = MaxControlLevel;
    } else {
        minLevel = 1;
        maxLevel = 100;
    }
}

int CarDescription::GetMinLevel(TechTag tag) const {
    int minLevel = 0;
    int maxLevel = 0;
    GetMinMaxLevels(tag, minLevel, maxLevel);
    return minLevel;
}

int CarDescription::GetMaxLevel(TechTag tag) const {
    int minLevel = 0;
    int maxLevel = 0;
    GetMinMaxLevels(tag, minLevel, maxLevel);
    return maxLevel;
}

void CarDescription::GetMinMaxLerpLevels(TechTag tag, float& minLevel, float& maxLevel) const {
    int minInt = 0;
    int maxInt = 0;
    GetMinMaxLevels(tag, minInt, maxInt);
    minLevel = static_cast<float>(minInt) * 0.01f;
    maxLevel = static_cast<float>(maxInt) * 0.01f;
}

float CarDescription::GetMinLerpLevel(TechTag tag) const {
    return static_cast<float>(GetMinLevel(tag)) * 0.01f;
}

float CarDescription::GetMaxLerpLevel(TechTag tag) const {
    return static_cast<float>(GetMaxLevel(tag)) * 0.01f;
}

const std::vector<std::shared_ptr<WheelDescription>>& CarDescription::GetAllWheels() const {
    // An empty list means not built yet. Saved wheel indexes point into the joined order, so
    // reordering WheelsLists or their wheels changes what a stored index selects.
    if (!_AllWheels.empty()) {
        return _AllWheels;
    }
    for (const auto& list : WheelsLists) {
        if (list) {
            _AllWheels.insert(_AllWheels.end(), list->Wheels.begin(), list->Wheels.end());
        }
    }
    return _AllWheels;
}

const std::vector<std::shared_ptr<DecalDescription>>& CarDescription::GetAllDecals() const {
    if (!_AllDecals.empty()) {
        return _AllDecals;
    }
    for (const auto& decal : B::CarTuningSettings().CarDecals) {
        // Shared pointers compare by object, so an exception must be the same decal, not one with
        // an equal DecalID.
        if (std::find(ExceptionDecals.begin(), ExceptionDecals.end(), decal) == ExceptionDecals.end()) {
            _AllDecals.push_back(decal);
        }
    }
    _AllDecals.insert(_AllDecals.end(), UniqueDecals.begin(), UniqueDecals.end());
    return _AllDecals;
}

std::shared_ptr<DecalDescription> CarDescription::GetDecalByID(int id) const {
    const auto& decals = GetAllDecals();
    if (decals.empty()) {
        Engine::Log::Error("Decal with ID [{0}] not found", id);
        return nullptr;
    }
    // -1 asks for the first decal and logs nothing; an unknown ID also gets the first, but with an
    // error. Only an empty list returns null.
    if (id == -1) {
        return decals.front();
    }
    for (const auto& decal : decals) {
        if (decal && decal->DecalID == id) {
            return decal;
        }
    }
    Engine::Log::Error("Decal with ID [{0}] not found", id);
    return decals.front();
}

std::array<DecalData, CarDescription::DecalSlots> CarDescription::DefaultDecalSlots() {
    std::array<DecalData, DecalSlots> slots;
    for (auto& slot : slots) {
        slot.DID = 0;
        slot.CD = DefaultPaint();
    }
    return slots;
}

}  // namespace Tarvik
