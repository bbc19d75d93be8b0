/*
 * Blends the minimum and maximum record of a car part into a fresh one at the fraction t, changing
 * neither input. Each function starts from a default record and fills it field by field, so a
 * field added to a record but not here would come out with its default. Plain numbers go through
 * the file's Lerp, curves through LerpCurve, and the wheel records nested in SteerConfig through
 * their own Lerp. Flags and counts are picked by thresholds or rounding.
 */
#include "game/Balance/CarControllerConfigs.h"

#include "engine/math/Mathf.h"
#include "game/core/MathExtentions.h"
#include "game/core/OtherExtentions.h"

#include <algorithm>
#include <cstddef>

namespace Tarvik {

namespace {

// Inside the records the static member Lerp hides this function, so calls there must name it
// Tarvik::Lerp to compile.
float Lerp(float a, float b, float t) {
    return Engine::Mathf::Lerp(a, b, t);
}

Engine::AnimationCurve LerpCurve(const Engine::AnimationCurve& a, const Engine::AnimationCurve& b, float t) {
    return OtherExtentions::LerpAnimationCurve(a, b, t);
}

}  // namespace

using Configs = CarControllerConfigs;

Configs::EngineConfig Configs::EngineConfig::Lerp(const EngineConfig& a, const EngineConfig& b, float t) {
    EngineConfig r;
    // Torque and its curve blend separately, so the result is not the mean of the two engines: 200
    // at share 0.5 and 400 at share 1 give 300 x 0.75 = 225 at t = 0.5, not 250.
    r.MaxMotorTorque = Tarvik::Lerp(a.MaxMotorTorque, b.MaxMotorTorque, t);
    r.MotorTorqueFromRpmCurve = LerpCurve(a.MotorTorqueFromRpmCurve, b.MotorTorqueFromRpmCurve, t);
    // The rpm limits share one t, so an order that holds in both records, such as RPMToPrevGear
    // below RPMToNextGear, carries over to the blend.
    r.MaxRPM = Tarvik::Lerp(a.MaxRPM, b.MaxRPM, t);
    r.MinRPM = Tarvik::Lerp(a.MinRPM, b.MinRPM, t);
    r.RPMEngineToRPMWheelsFast = Tarvik::Lerp(a.RPMEngineToRPMWheelsFast, b.RPMEngineToRPMWheelsFast, t);
    r.RPMEngineToRPMWheelsSlow = Tarvik::Lerp(a.RPMEngineToRPMWheelsSlow, b.RPMEngineToRPMWheelsSlow, t);
    r.CutOffRPM = Tarvik::Lerp(a.CutOffRPM, b.CutOffRPM, t);
    r.TargetCutOffRPM = Tarvik::Lerp(a.TargetCutOffRPM, b.TargetCutOffRPM, t);
    r.CutOffTime = Tarvik::Lerp(a.CutOffTime, b.CutOffTime, t);
    r.ProbabilityBackfire = Tarvik::Lerp(a.ProbabilityBackfire, b.ProbabilityBackfire, t);
    r.RPMToNextGear = Tarvik::Lerp(a.RPMToNextGear, b.RPMToNextGear, t);
    r.RPMToPrevGear = Tarvik::Lerp(a.RPMToPrevGear, b.RPMToPrevGear, t);
    return r;
}

Configs::TurboConfig Configs::TurboConfig::Lerp(const TurboConfig& a, const TurboConfig& b, float t) {
    TurboConfig r;
    // The comparison is strict: level 1 gives t = 0.01 and keeps a's flag, level 2 takes b's.
    r.EnableTurbo = t > 0.01f ? b.EnableTurbo : a.EnableTurbo;
    r.TurboIncreaseSpeed = Tarvik::Lerp(a.TurboIncreaseSpeed, b.TurboIncreaseSpeed, t);
    r.TurboDecreaseSpeed = Tarvik::Lerp(a.TurboDecreaseSpeed, b.TurboDecreaseSpeed, t);
    r.TurboAdditionalTorque = Tarvik::Lerp(a.TurboAdditionalTorque, b.TurboAdditionalTorque, t);
    return r;
}

Configs::BoostConfig Configs::BoostConfig::Lerp(const BoostConfig& a, const BoostConfig& b, float t) {
    // Halves round to the even number: t = 0.5 gives 2.5 and so 2 charges. t is not clamped here,
    // so the count stays within 0..5 only while t is within 0..1.
    BoostConfig r;
    // Every boost part gives the same charges per level: none up to 0.1, five at 1.
    r.BoostCount = MathExtentions::RoundToInt(5.0f * t);
    r.BoostDuration = Tarvik::Lerp(a.BoostDuration, b.BoostDuration, t);
    r.BoostMultiplierPower = Tarvik::Lerp(a.BoostMultiplierPower, b.BoostMultiplierPower, t);
    return r;
}

Configs::SteerConfig Configs::SteerConfig::Lerp(const SteerConfig& a, const SteerConfig& b, float t) {
    SteerConfig r;
    // Both bounds belong to the middle band, where one record with the limit is enough: set only
    // in a, it lasts through t = 0.6; set only in b, it starts at t = 0.3.
    if (t < 0.3f) {
        r.EnableSteerLimit = a.EnableSteerLimit;
    } else if (t <= 0.6f) {
        r.EnableSteerLimit = a.EnableSteerLimit || b.EnableSteerLimit;
    } else {
        r.EnableSteerLimit = b.EnableSteerLimit;
    }
    r.MaxSteerAngle = Tarvik::Lerp(a.MaxSteerAngle, b.MaxSteerAngle, t);
    r.SteerLimitCurve = LerpCurve(a.SteerLimitCurve, b.SteerLimitCurve, t);
    r.SteerChangeSpeed = LerpCurve(a.SteerChangeSpeed, b.SteerChangeSpeed, t);
    r.SteerChangeSpeedToVelocity = LerpCurve(a.SteerChangeSpeedToVelocity, b.SteerChangeSpeedToVelocity, t);
    r.SteerChangeSpeedFromVelocity =
        LerpCurve(a.SteerChangeSpeedFromVelocity, b.SteerChangeSpeedFromVelocity, t);
    r.ChangeSpeedHorizontal = LerpCurve(a.ChangeSpeedHorizontal, b.ChangeSpeedHorizontal, t);
    r.MaxVelocityAngleForHelp = Tarvik::Lerp(a.MaxVelocityAngleForHelp, b.MaxVelocityAngleForHelp, t);
    r.MinSpeedForHelp = Tarvik::Lerp(a.MinSpeedForHelp, b.MinSpeedForHelp, t);
    r.HelpDriftIntensity = Tarvik::Lerp(a.HelpDriftIntensity, b.HelpDriftIntensity, t);
    r.HelpWhenChangeAngle = LerpCurve(a.HelpWhenChangeAngle, b.HelpWhenChangeAngle, t);
    r.HandBrakeAngularHelpCurve = LerpCurve(a.HandBrakeAngularHelpCurve, b.HandBrakeAngularHelpCurve, t);
    r.DriftResistanceCurve = LerpCurve(a.DriftResistanceCurve, b.DriftResistanceCurve, t);
    r.MaxSpeedForMaxAngularHelp = Tarvik::Lerp(a.MaxSpeedForMaxAngularHelp, b.MaxSpeedForMaxAngularHelp, t);
    r.DriftLimit = Tarvik::Lerp(a.DriftLimit, b.DriftLimit, t);
    r.SpringConfig = WheelSpring::Lerp(a.SpringConfig, b.SpringConfig, t);
    r.FrontWheelColliders = WheelColliderConfig::Lerp(a.FrontWheelColliders, b.FrontWheelColliders, t);
    r.RearWheelColliders = WheelColliderConfig::Lerp(a.RearWheelColliders, b.RearWheelColliders, t);
    r.MaxHeightOffset = Tarvik::Lerp(a.MaxHeightOffset, b.MaxHeightOffset, t);
    r.StiffnessForceCurve = LerpCurve(a.StiffnessForceCurve, b.StiffnessForceCurve, t);
    r.StiffnessDependingCurve = LerpCurve(a.StiffnessDependingCurve, b.StiffnessDependingCurve, t);
    r.AntiRollBar = Tarvik::Lerp(a.AntiRollBar, b.AntiRollBar, t);
    r.HeightOffsetCOM = Tarvik::Lerp(a.HeightOffsetCOM, b.HeightOffsetCOM, t);
    return r;
}

Configs::BrakesConfig Configs::BrakesConfig::Lerp(const BrakesConfig& a, const BrakesConfig& b, float t) {
    BrakesConfig r;
    r.FrontBrakeTorque = Tarvik::Lerp(a.FrontBrakeTorque, b.FrontBrakeTorque, t);
    r.RearBrakeTorque = Tarvik::Lerp(a.RearBrakeTorque, b.RearBrakeTorque, t);
    return r;
}

Configs::GearboxConfig Configs::GearboxConfig::Lerp(const GearboxConfig& a, const GearboxConfig& b, float t) {
    GearboxConfig r;
    r.TorqueToWheelsCurve = LerpCurve(a.TorqueToWheelsCurve, b.TorqueToWheelsCurve, t);
    r.MaxForwardSlipToBlockChangeGear =
        Tarvik::Lerp(a.MaxForwardSlipToBlockChangeGear, b.MaxForwardSlipToBlockChangeGear, t);
    r.MainRatio = Tarvik::Lerp(a.MainRatio, b.MainRatio, t);
    r.ReversGearRatio = Tarvik::Lerp(a.ReversGearRatio, b.ReversGearRatio, t);

    // The added 0.5 brings the next gear in earlier: 4 and 6 gears at t = 0.25 give 4.5 + 0.5 = 5,
    // and at t = 0.5 give 5.5, which rounds to 6.
    const float count =
        Tarvik::Lerp(static_cast<float>(a.GearsCount), static_cast<float>(b.GearsCount), t) + 0.5f;
    const int maxCount = std::max(a.GearsCount, b.GearsCount);
    // A 4-speed minimum beside a 6-speed maximum is natural content: never read past the shorter array.
    const int longerArray = static_cast<int>(std::max(a.GearsRatio.size(), b.GearsRatio.size()));
    // The clamp takes back what the added half overshoots: 5 and 5 gears give 5.5, round to 6 and
    // are cut to 5. The inner max keeps the upper bound from dropping below 0, which std::clamp
    // does not allow.
    r.GearsCount = std::clamp(MathExtentions::RoundToInt(count), 0, std::max(0, maxCount));
    r.GearsCount = std::min(r.GearsCount, longerArray);

    r.GearsRatio.resize(static_cast<std::size_t>(r.GearsCount));
    for (std::size_t i = 0; i < r.GearsRatio.size(); ++i) {
        const bool inA = i < a.GearsRatio.size();
        const bool inB = i < b.GearsRatio.size();
        if (inA && inB) {
            r.GearsRatio[i] = Tarvik::Lerp(a.GearsRatio[i], b.GearsRatio[i], t);
        } else {
            // GearsCount is at most the longer array's length, so a gear missing from a is present
            // in b. With 4 and 6 ratios and a count of 6, gears 5 and 6 come straight from b.
            r.GearsRatio[i] = inA ? a.GearsRatio[i] : b.GearsRatio[i];
        }
    }
    return r;
}

Configs::ClutchConfig Configs::ClutchConfig::Lerp(const ClutchConfig& a, const ClutchConfig& b, float t) {
    ClutchConfig r;
    r.ChangeUpGearTime = Tarvik::Lerp(a.ChangeUpGearTime, b.ChangeUpGearTime, t);
    r.ChangeDownGearTime = Tarvik::Lerp(a.ChangeDownGearTime, b.ChangeDownGearTime, t);
    return r;
}

}  // namespace Tarvik
