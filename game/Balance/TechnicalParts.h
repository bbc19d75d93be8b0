/*
 * Holds the tuning data of a car's technical parts and ties each class to one part kind through
 * Tag(). A levelled part carries complete records for fraction 0 and fraction 1, and its blend
 * operation turns the fraction into one result between them. Fields walks the shared base fields
 * and then the part's own, handing each to a visitor under its member name. The drive type is the
 * exception: it has single values, no blend and no level.
 */
#pragma once
// The eleven technical part kinds. Each interpolating operation takes the fraction (level x 0.01) and
// blends the part's minimum and maximum record.

#include "game/Balance/CarControllerConfigs.h"
#include "game/Balance/TechnicalPartDescription.h"
#include "game/Balance/WheelConfigs.h"
#include "game/core/AssetReferences.h"

#include <cstdint>

namespace Tarvik {

class EngineDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(EngineDescription)
public:
    // The record at fraction 0, with MaxEngineConfig at fraction 1: level 50 gives 0.5, and level
    // 100 reaches the maximum. Min and Max name the ends of the level range; nothing here requires
    // a field to be larger in the second record.
    CarControllerConfigs::EngineConfig MinEngineConfig;
    CarControllerConfigs::EngineConfig MaxEngineConfig;

    TechTag Tag() const override { return TechTag::engine; }
    // The result is returned by value, so a caller gets a record of its own and the part keeps
    // both ends as they were.
    CarControllerConfigs::EngineConfig EngineConfig(float t) const;

    template <class F>
    void Fields(F& f) {
        // This Fields hides the one in the base class, so the base fields are visited only through
        // this explicit call. Members are passed as they are, not as copies, so a visitor that
        // takes references can fill them as well as read them.
        TechnicalPartDescription::Fields(f);
        f("MinEngineConfig", MinEngineConfig);
        f("MaxEngineConfig", MaxEngineConfig);
    }
};

class ECUDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(ECUDescription)
public:
    // The two defaults differ, so a part that sets neither still has a range, from the neutral 1
    // up to 1.2.
    float MinAdditionalPowerMultiplier = 1;
    float MaxAdditionalPowerMultiplier = 1.2f;

    TechTag Tag() const override { return TechTag::ecu; }
    float AdditionalPowerMultiplier(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinAdditionalPowerMultiplier", MinAdditionalPowerMultiplier);
        f("MaxAdditionalPowerMultiplier", MaxAdditionalPowerMultiplier);
    }
};

class TurboDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(TurboDescription)
public:
    CarControllerConfigs::TurboConfig MinTurboConfig;
    CarControllerConfigs::TurboConfig MaxTurboConfig;

    TechTag Tag() const override { return TechTag::turbo; }
    CarControllerConfigs::TurboConfig TurboConfig(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        // The strings repeat the member names by hand. A member added to the class needs its own
        // line here, or no visitor sees it.
        f("MinTurboConfig", MinTurboConfig);
        f("MaxTurboConfig", MaxTurboConfig);
    }
};

class BoostDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(BoostDescription)
public:
    // Boost is a kind apart from the turbo, with its own tag and record type, so a change to one
    // leaves the other's data alone.
    CarControllerConfigs::BoostConfig MinBoostConfig;
    CarControllerConfigs::BoostConfig MaxBoostConfig;

    TechTag Tag() const override { return TechTag::boost; }
    CarControllerConfigs::BoostConfig BoostConfig(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinBoostConfig", MinBoostConfig);
        f("MaxBoostConfig", MaxBoostConfig);
    }
};

class GearboxDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(GearboxDescription)
public:
    CarControllerConfigs::GearboxConfig MinGearboxConfig;
    CarControllerConfigs::GearboxConfig MaxGearboxConfig;

    TechTag Tag() const override { return TechTag::gearbox; }
    CarControllerConfigs::GearboxConfig GearboxConfig(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinGearboxConfig", MinGearboxConfig);
        f("MaxGearboxConfig", MaxGearboxConfig);
    }
};

class ClutchDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(ClutchDescription)
public:
    // These members drop the Config ending that the other record pairs have, and the strings in
    // Fields follow the shorter names.
    CarControllerConfigs::ClutchConfig MinClutch;
    CarControllerConfigs::ClutchConfig MaxClutch;

    TechTag Tag() const override { return TechTag::clutch; }
    CarControllerConfigs::ClutchConfig Clutch(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinClutch", MinClutch);
        f("MaxClutch", MaxClutch);
    }
};

class MassDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(MassDescription)
public:
    // Both ends start at 0, so there is no span to blend until the asset supplies its values.
    float MinMassMultiplier = 0;
    float MaxMassMultiplier = 0;

    TechTag Tag() const override { return TechTag::mass; }
    float MassMultiplier(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinMassMultiplier", MinMassMultiplier);
        f("MaxMassMultiplier", MaxMassMultiplier);
    }
};

class SuspensionDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(SuspensionDescription)
public:
    // This part blends a SteerConfig although its kind is suspension, so a change to that record's
    // fields reaches suspension parts.
    CarControllerConfigs::SteerConfig MinSteerConfig;
    CarControllerConfigs::SteerConfig MaxSteerConfig;

    TechTag Tag() const override { return TechTag::suspension; }
    CarControllerConfigs::SteerConfig SteerConfig(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinSteerConfig", MinSteerConfig);
        f("MaxSteerConfig", MaxSteerConfig);
    }
};

class TiresDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(TiresDescription)
public:
    // One flag for the whole part, with no minimum and maximum: the level changes the friction,
    // not the type of tyre.
    bool IsOffRoadTires = false;
    // Four records, one for each axle at each end of the range. Front and rear are stored apart so
    // that the axles can differ in grip at the same level.
    WheelFrictions MinFrontWheels;
    WheelFrictions MinRearWheels;
    WheelFrictions MaxFrontWheels;
    WheelFrictions MaxRearWheels;

    TechTag Tag() const override { return TechTag::tires; }
    // One fraction gives two results, one per axle, so a caller that needs the whole car asks for
    // both with the same t.
    WheelFrictions FrontWheels(float t) const;
    WheelFrictions RearWheels(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("IsOffRoadTires", IsOffRoadTires);
        f("MinFrontWheels", MinFrontWheels);
        f("MinRearWheels", MinRearWheels);
        f("MaxFrontWheels", MaxFrontWheels);
        f("MaxRearWheels", MaxRearWheels);
    }
};

class BrakesDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(BrakesDescription)
public:
    CarControllerConfigs::BrakesConfig MinBrakesConfig;
    CarControllerConfigs::BrakesConfig MaxBrakesConfig;

    TechTag Tag() const override { return TechTag::brakes; }
    CarControllerConfigs::BrakesConfig GetBrakesConfig(float t) const;

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("MinBrakesConfig", MinBrakesConfig);
        f("MaxBrakesConfig", MaxBrakesConfig);
    }
};

// A drive type is chosen, not levelled: the car configuration stores its index in the part list.
class DriveTypeDescription final : public TechnicalPartDescription {
    ENGINE_ASSET(DriveTypeDescription)
public:
    // The member has the same name as its enum and hides it inside the class, so the type has to
    // be written with Tarvik in front.
    Tarvik::DriveType DriveType = Tarvik::DriveType::FWD;
    // No added mass and a torque factor of 1 are the neutral values for a sum and a product.
    std::int32_t AdditionalMass = 0;  // kg
    float MultiplierTorque = 1;       // 0..1
    SpriteAssetRef DriveTypeIcon;     // the garage tile's picture

    TechTag Tag() const override { return TechTag::driveType; }
    // The ten other kinds inherit HasLevel from the base; this is the one override.
    bool HasLevel() const override { return false; }

    template <class F>
    void Fields(F& f) {
        TechnicalPartDescription::Fields(f);
        f("DriveType", DriveType);
        f("AdditionalMass", AdditionalMass);
        f("MultiplierTorque", MultiplierTorque);
        f("DriveTypeIcon", DriveTypeIcon);
    }
};

}  // namespace Tarvik
