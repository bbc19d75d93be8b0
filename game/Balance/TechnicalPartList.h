#pragma once
// A car's technical parts: the common ones, its drive types, and suspension plus tyres for each vehicle
// type it can race as. For a race the grip set of the vehicle type is blended with the drift set by the
// player's grip tuning.

#include "engine/assets/Asset.h"
#include "game/Balance/TechnicalParts.h"
#include "game/core/Tags.h"

#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

struct UniquePartsForType {
    std::shared_ptr<SuspensionDescription> Suspension;
    std::shared_ptr<TiresDescription> Tires;

    bool IsValid() const { return Suspension != nullptr && Tires != nullptr; }

    template <class F>
    void Fields(F& f) {
        f("Suspension", Suspension);
        f("Tires", Tires);
    }
};

class TechnicalPartList final : public Engine::Asset {
    ENGINE_ASSET(TechnicalPartList)
public:
    // A step record of the same shape as the part descriptions' steps.
    using TechnicalPartsLevel = TechnicalPartDescription::TechnicalPartsLevel;

    // The chosen index is the car configuration's driveType level.
    std::vector<std::shared_ptr<DriveTypeDescription>> DriveTypes{nullptr};
    std::vector<std::shared_ptr<TechnicalPartDescription>> Parts;  // common to every vehicle type
    UniquePartsForType RaceParts;
    UniquePartsForType RallyParts;
    UniquePartsForType SUVParts;
    UniquePartsForType DriftParts;

    // race, rally, suv, drift: those whose unique parts are valid.
    const std::vector<VehicleTag>& GetCarTypes() const;
    bool HasPartsForType(VehicleTag type) const;
    // The first part with the tag in GetAllParts(); none (with an error) when there is none.
    std::shared_ptr<TechnicalPartDescription> GetPart(TechTag tag) const;
    // The parts independent of a race: the common ones, then the first valid unique set.
    std::vector<std::shared_ptr<TechnicalPartDescription>> GetAllParts() const;
    // The parts a car races with. grip 1 races on the vehicle type's grip set, 0 on the drift set, values
    // between on new blended descriptions. A missing suspension or tyres is never listed.
    std::vector<std::shared_ptr<TechnicalPartDescription>> GetAllParts(VehicleTag vehicleTag,
                                                                       float grip) const;
    // The grip set of the vehicle type (race parts for drift and race) and the drift set.
    void GetUniqueParts(VehicleTag vehicleTag, const UniquePartsForType*& gripTagParts,
                        const UniquePartsForType*& driftTagParts) const;
    void GetUniquePartsForCar(VehicleTag vehicleTag, const UniquePartsForType*& gripParts,
                              const UniquePartsForType*& driftParts) const {
        GetUniqueParts(vehicleTag, gripParts, driftParts);
    }

    template <class F>
    void Fields(F& f) {
        f("DriveTypes", DriveTypes);
        f("Parts", Parts);
        f("RaceParts", RaceParts);
        f("RallyParts", RallyParts);
        f("SUVParts", SUVParts);
        f("DriftParts", DriftParts);
    }

private:
    const UniquePartsForType* GripSet(VehicleTag vehicleTag) const;

    mutable std::vector<VehicleTag> _CarTypes;
};

struct TechnicalPartListForCarType {
    VehicleTag CarType = VehicleTag::race;
    std::vector<std::shared_ptr<TechnicalPartDescription>> Parts;

    template <class F>
    void Fields(F& f) {
        f("CarType", CarType);
        f("Parts", Parts);
    }
};

}  // namespace Tarvik
