#include "game/progress/InstanceSDK.h"

#include "engine/platform/Log.h"
#include "game/core/C.h"

#include <fmt/format.h>
#include <algorithm>

namespace Tarvik {

std::string InstanceSDK::ID() {
    return std::string(C::LocalPlayerId);
}

bool InstanceSDK::TryAddPurchasedItem(const std::string& id) {
    if (!ProgressIsLoaded()) {
        Engine::Log::Error("Progress is not loaded: [{0}] not recorded as bought", id);
        return false;
    }
    if (!Progress.PurchasedItems) {
        Progress.PurchasedItems.emplace();
    }
    auto& list = Progress.PurchasedItems->List;
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.push_back(id);
    }
    return true;
}

bool InstanceSDK::TryAddPurchasedItem(const IUnlockable& item, const std::string& forCar) {
    return TryAddPurchasedItem(forCar + item.ID());
}

bool InstanceSDK::ItemIsPurchased(const IUnlockable& item, const std::string& forCar) {
    if (!Progress.IsValid() || !Progress.PurchasedItems) {
        return false;
    }
    const std::string key = item.UniqueForCars() ? forCar + item.ID() : item.ID();
    const auto& list = Progress.PurchasedItems->List;
    return std::find(list.begin(), list.end(), key) != list.end();
}

bool InstanceSDK::GetTrackRecord(const TrackData& trackData,
                                 const GameBalance::GameSettings::TrackGroup& group, TrackStatsSav& record) {
    return GetTrackRecord(fmt::format("{0}_{1}", group.GroupIndex(), trackData.ID()), record);
}

bool InstanceSDK::GetTrackRecord(const std::string& trackID, TrackStatsSav& record) {
    record = TrackStatsSav{};
    if (!Progress.IsValid() || !Progress.TracksRecordList) {
        return false;
    }
    for (const TrackStatsSav& candidate : Progress.TracksRecordList->TracksRecords) {
        if (candidate.TrackID == trackID) {
            record = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace Tarvik
