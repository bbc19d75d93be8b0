/*
 * Turns the minimum and maximum held by a part into the values for one level, with t as the
 * fraction between them. Each method reads just its own pair and returns a new value without
 * storing anything, so cars at different levels can use the same description.
 */
#include "game/Balance/TechnicalParts.h"

#include "engine/math/Mathf.h"

namespace Tarvik {

CarControllerConfigs::EngineConfig EngineDescription::EngineConfig(float t) const {
    return CarControllerConfigs::EngineConfig::Lerp(MinEngineConfig, MaxEngineConfig, t);
}

// Limits of 1.0 and 1.4 give 1.2 at t = 0.5.
float ECUDescription::AdditionalPowerMultiplier(float t) const {
    return Engine::Mathf::Lerp(MinAdditionalPowerMultiplier, MaxAdditionalPowerMultiplier, t);
}

CarControllerConfigs::TurboConfig TurboDescription::TurboConfig(float t) const {
    return CarControllerConfigs::TurboConfig::Lerp(MinTurboConfig, MaxTurboConfig, t);
}

CarControllerConfigs::BoostConfig BoostDescription::BoostConfig(float t) const {
    return CarControllerConfigs::BoostConfig::Lerp(MinBoostConfig, MaxBoostConfig, t);
}

CarControllerConfigs::GearboxConfig GearboxDescription::GearboxConfig(float t) const {
    return CarControllerConfigs::GearboxConfig::Lerp(MinGearboxConfig, MaxGearboxConfig, t);
}

CarControllerConfigs::ClutchConfig ClutchDescription::Clutch(float t) const {
    return CarControllerConfigs::ClutchConfig::Lerp(MinClutch, MaxClutch, t);
}

// The limits may also run downwards: from 1.0 to 0.8, t = 0.5 gives 0.9, a lighter car at a higher
// level.
float MassDescription::MassMultiplier(float t) const {
    return Engine::Mathf::Lerp(MinMassMultiplier, MaxMassMultiplier, t);
}

CarControllerConfigs::SteerConfig SuspensionDescription::SteerConfig(float t) const {
    return CarControllerConfigs::SteerConfig::Lerp(MinSteerConfig, MaxSteerConfig, t);
}

// Front and rear wheels have separate pairs, so one t can change the grip of the two axles by
// different amounts.
WheelFrictions TiresDescription::FrontWheels(float t) const {
    return WheelFrictions::Lerp(MinFrontWheels, MaxFrontWheels, t);
}

WheelFrictions TiresDescription::RearWheels(float t) const {
    return WheelFrictions::Lerp(MinRearWheels, MaxRearWheels, t);
}

CarControllerConfigs::BrakesConfig BrakesDescription::GetBrakesConfig(float t) const {
    return CarControllerConfigs::BrakesConfig::Lerp(MinBrakesConfig, MaxBrakesConfig, t);
}

}  // namespace Tarvik
