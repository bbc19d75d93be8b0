/*
 * Puts together the parts of a car from the common list and one pair of suspension and tyres.
 * Outside a race the pair comes from the first complete set in a fixed order. For a race it comes
 * from the vehicle type's grip set, the drift set or a blend of both. Each result starts as a copy
 * of the common list, so adding to it leaves the asset alone, but the parts in it are shared
 * unless they were blended.
 */
#include "game/Balance/TechnicalPartList.h"

#include "engine/platform/Log.h"

namespace Tarvik {

namespace {

void AppendSet(std::vector<std::shared_ptr<TechnicalPartDescription>>& parts, const UniquePartsForType& set) {
    // An incomplete set contributes what it has: an absent part is never handed to the car set-up.
    if (set.Suspension) {
        parts.push_back(set.Suspension);
    }
    if (set.Tires) {
        parts.push_back(set.Tires);
    }
}

// Drift is the first end of the blend, so t runs from 0 for drift to 1 for grip. The minimum and
// maximum are blended separately, which leaves the result with a range of its own that the part's
// level can still be applied to afterwards. What is not assigned here keeps the value of a new
// description.
std::shared_ptr<SuspensionDescription> BlendSuspension(const SuspensionDescription& drift,
                                                       const SuspensionDescription& grip, float t) {
    auto blended = std::make_shared<SuspensionDescription>();
    blended->MinSteerConfig =
        CarControllerConfigs::SteerConfig::Lerp(drift.MinSteerConfig, grip.MinSteerConfig, t);
    blended->MaxSteerConfig =
        CarControllerConfigs::SteerConfig::Lerp(drift.MaxSteerConfig, grip.MaxSteerConfig, t);
    return blended;
}

std::shared_ptr<TiresDescription> BlendTires(const TiresDescription& drift, const TiresDescription& grip,
                                             float t) {
    auto blended = std::make_shared<TiresDescription>();
    // A flag has no value halfway, so one off-road set is enough to make the blend off-road at any
    // t.
    blended->IsOffRoadTires = drift.IsOffRoadTires || grip.IsOffRoadTires;
    blended->MinFrontWheels = WheelFrictions::Lerp(drift.MinFrontWheels, grip.MinFrontWheels, t);
    blended->MaxFrontWheels = WheelFrictions::Lerp(drift.MaxFrontWheels, grip.MaxFrontWheels, t);
    blended->MinRearWheels = WheelFrictions::Lerp(drift.MinRearWheels, grip.MinRearWheels, t);
    blended->MaxRearWheels = WheelFrictions::Lerp(drift.MaxRearWheels, grip.MaxRearWheels, t);
    return blended;
}

}  // namespace

const std::vector<VehicleTag>& TechnicalPartList::GetCarTypes() const {
    // An empty list doubles as the mark for "not built yet". Once a type has been found, the list
    // is kept and later changes to the sets don't show in it; while no set is complete, the sets
    // are checked again on each call.
    if (!_CarTypes.empty()) {
        return _CarTypes;
    }
    if (RaceParts.IsValid()) {
        _CarTypes.push_back(VehicleTag::race);
    }
    if (RallyParts.IsValid()) {
        _CarTypes.push_back(VehicleTag::rally);
    }
    if (SUVParts.IsValid()) {
        _CarTypes.push_back(VehicleTag::suv);
    }
    if (DriftParts.IsValid()) {
        _CarTypes.push_back(VehicleTag::drift);
    }
    return _CarTypes;
}

bool TechnicalPartList::HasPartsForType(VehicleTag type) const {
    switch (type) {
        case VehicleTag::suv:
            return SUVParts.IsValid();
        case VehicleTag::rally:
            return RallyParts.IsValid();
        // Drift is judged by its own set here, whereas GripSet answers drift with the race set.
        case VehicleTag::drift:
            return DriftParts.IsValid();
        case VehicleTag::race:
            return RaceParts.IsValid();
    }
    return false;
}

std::shared_ptr<TechnicalPartDescription> TechnicalPartList::GetPart(TechTag tag) const {
    for (const auto& part : GetAllParts()) {
        // The common list may hold null entries, so the pointer is tested before its tag is read.
        // Common parts come first in the search and win over a suspension or tyres with the same
        // tag.
        if (part && part->Tag() == tag) {
            return part;
        }
    }
    Engine::Log::Error("Parts for tag [{0}] not found", ToString(tag));
    return nullptr;
}

std::vector<std::shared_ptr<TechnicalPartDescription>> TechnicalPartList::GetAllParts() const {
    std::vector<std::shared_ptr<TechnicalPartDescription>> parts = Parts;
    for (const UniquePartsForType* set : {&RaceParts, &RallyParts, &SUVParts, &DriftParts}) {
        if (set->IsValid()) {
            AppendSet(parts, *set);
            // Stops after one set; going on would list a second suspension and second tyres for a
            // car that has several sets.
            break;
        }
    }
    return parts;
}

const UniquePartsForType* TechnicalPartList::GripSet(VehicleTag vehicleTag) const {
    switch (vehicleTag) {
        case VehicleTag::suv:
            return &SUVParts;
        case VehicleTag::rally:
            return &RallyParts;
        // A drift car shares the race set as its grip end, so its tuning runs between drift and
        // race parts.
        case VehicleTag::drift:
        case VehicleTag::race:
            return &RaceParts;
    }
    return nullptr;
}

void TechnicalPartList::GetUniqueParts(VehicleTag vehicleTag, const UniquePartsForType*& gripTagParts,
                                       const UniquePartsForType*& driftTagParts) const {
    // Both pointers lead into this asset and are valid only while it lives. The grip pointer is
    // null for a tag GripSet doesn't know, and either set may be incomplete.
    gripTagParts = GripSet(vehicleTag);
    driftTagParts = &DriftParts;
}

std::vector<std::shared_ptr<TechnicalPartDescription>> TechnicalPartList::GetAllParts(VehicleTag vehicleTag,
                                                                                      float grip) const {
    std::vector<std::shared_ptr<TechnicalPartDescription>> parts = Parts;
    const UniquePartsForType* gripSet = GripSet(vehicleTag);
    const bool gripValid = gripSet != nullptr && gripSet->IsValid();
    // A drift-only car tuned to full grip has no grip set to fall back on: it keeps racing on drift parts.
    const bool useDrift = DriftParts.IsValid() && (grip != 1.0f || !gripValid);
    if (useDrift) {
        // Blending reads all four parts, so both sets must be complete: useDrift vouches for the
        // drift set, gripValid for the other. With both complete, grip 0.3 blends, grip 0 lists
        // the drift parts themselves without making new ones, and grip 1 goes to the grip set
        // below.
        if (gripValid && grip != 0.0f) {
            parts.push_back(BlendSuspension(*DriftParts.Suspension, *gripSet->Suspension, grip));
            parts.push_back(BlendTires(*DriftParts.Tires, *gripSet->Tires, grip));
        } else {
            AppendSet(parts, DriftParts);
        }
    } else if (gripSet != nullptr) {
        // Without a complete drift set the car gets its grip set whatever the tuning, even at grip
        // 0. This set may lack a part, in which case AppendSet adds the other one alone.
        AppendSet(parts, *gripSet);
    }
    return parts;
}

}  // namespace Tarvik
