#pragma once
// The seven configuration records of a car. The car class derives from CarControllerConfigs, so they are
// named CarController::EngineConfig and so on. Each part description holds a minimum and a maximum record;
// the car runs on their Lerp at the part's level x 0.01. Lerp returns a new record and clamps t to 0..1
// unless a field says otherwise; curves blend key by key.

#include "engine/math/AnimationCurve.h"
#include "game/Balance/WheelConfigs.h"

#include <cstdint>
#include <vector>

namespace Tarvik {

struct CarControllerConfigs {
    struct EngineConfig {
        // Power
        float MaxMotorTorque = 0;                        // N·m at the curve's peak
        Engine::AnimationCurve MotorTorqueFromRpmCurve;  // share of MaxMotorTorque by rpm
        float MaxRPM = 0;
        float MinRPM = 0;  // idle
        // Per-second factors by which the engine speed closes on its target: rising under throttle (and
        // toward TargetCutOffRPM during a cut), and in all other cases.
        float RPMEngineToRPMWheelsFast = 0;
        float RPMEngineToRPMWheelsSlow = 0;
        // Cut off
        float CutOffRPM = 0;
        float TargetCutOffRPM = 0;
        float CutOffTime = 0;  // seconds
        // Back fire
        float ProbabilityBackfire = 0;  // 0..1, per cut
        // Automatic change gear
        float RPMToNextGear = 0;
        float RPMToPrevGear = 0;

        static EngineConfig Lerp(const EngineConfig& a, const EngineConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("MaxMotorTorque", MaxMotorTorque);
            f("MotorTorqueFromRpmCurve", MotorTorqueFromRpmCurve);
            f("MaxRPM", MaxRPM);
            f("MinRPM", MinRPM);
            f("RPMEngineToRPMWheelsFast", RPMEngineToRPMWheelsFast);
            f("RPMEngineToRPMWheelsSlow", RPMEngineToRPMWheelsSlow);
            f("CutOffRPM", CutOffRPM);
            f("TargetCutOffRPM", TargetCutOffRPM);
            f("CutOffTime", CutOffTime);
            f("ProbabilityBackfire", ProbabilityBackfire);
            f("RPMToNextGear", RPMToNextGear);
            f("RPMToPrevGear", RPMToPrevGear);
        }
    };

    struct TurboConfig {
        bool EnableTurbo = false;
        float TurboIncreaseSpeed = 0;
        float TurboDecreaseSpeed = 0;
        float TurboAdditionalTorque = 0;  // at full pressure

        // EnableTurbo is b's once t (unclamped) passes 0.01.
        static TurboConfig Lerp(const TurboConfig& a, const TurboConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("EnableTurbo", EnableTurbo);
            f("TurboIncreaseSpeed", TurboIncreaseSpeed);
            f("TurboDecreaseSpeed", TurboDecreaseSpeed);
            f("TurboAdditionalTorque", TurboAdditionalTorque);
        }
    };

    struct BoostConfig {
        std::int32_t BoostCount = 0;  // charges per race, 0..5
        float BoostDuration = 0;      // seconds
        float BoostMultiplierPower = 0;

        bool EnableBoost() const { return BoostCount > 0; }

        // BoostCount is round-half-even(5 x t) whatever the two records hold.
        static BoostConfig Lerp(const BoostConfig& a, const BoostConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("BoostCount", BoostCount);
            f("BoostDuration", BoostDuration);
            f("BoostMultiplierPower", BoostMultiplierPower);
        }
    };

    // Steering, driving help and suspension of the suspension part.
    struct SteerConfig {
        // Steer settings
        float MaxSteerAngle = 0;  // degrees, front wheels
        bool EnableSteerLimit = false;
        Engine::AnimationCurve SteerLimitCurve;               // allowed share of the angle by forward speed
        Engine::AnimationCurve SteerChangeSpeed;              // by car speed
        Engine::AnimationCurve SteerChangeSpeedToVelocity;    // factor while turning toward the travel
        Engine::AnimationCurve SteerChangeSpeedFromVelocity;  // factor while turning away from it
        Engine::AnimationCurve ChangeSpeedHorizontal;         // of the steering input
        // Steer assistance
        float MaxVelocityAngleForHelp = 0;
        float MinSpeedForHelp = 0;
        float HelpDriftIntensity = 0;                // 0..1
        Engine::AnimationCurve HelpWhenChangeAngle;  // by the car's turn rate
        // Angular help
        Engine::AnimationCurve HandBrakeAngularHelpCurve;
        Engine::AnimationCurve DriftResistanceCurve;
        float MaxSpeedForMaxAngularHelp = 0;
        float DriftLimit = 0;
        // Wheels settings
        WheelSpring SpringConfig;
        WheelColliderConfig FrontWheelColliders;
        WheelColliderConfig RearWheelColliders;
        float MaxHeightOffset = 0;
        Engine::AnimationCurve StiffnessForceCurve;      // tyre stiffness by suspension position
        Engine::AnimationCurve StiffnessDependingCurve;  // weighting of that stiffness
        float AntiRollBar = 0;                           // 0..1
        float HeightOffsetCOM = 0;

        // EnableSteerLimit (t unclamped): a's below 0.3, either's up to 0.6, b's above.
        static SteerConfig Lerp(const SteerConfig& a, const SteerConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("MaxSteerAngle", MaxSteerAngle);
            f("EnableSteerLimit", EnableSteerLimit);
            f("SteerLimitCurve", SteerLimitCurve);
            f("SteerChangeSpeed", SteerChangeSpeed);
            f("SteerChangeSpeedToVelocity", SteerChangeSpeedToVelocity);
            f("SteerChangeSpeedFromVelocity", SteerChangeSpeedFromVelocity);
            f("ChangeSpeedHorizontal", ChangeSpeedHorizontal);
            f("MaxVelocityAngleForHelp", MaxVelocityAngleForHelp);
            f("MinSpeedForHelp", MinSpeedForHelp);
            f("HelpDriftIntensity", HelpDriftIntensity);
            f("HelpWhenChangeAngle", HelpWhenChangeAngle);
            f("HandBrakeAngularHelpCurve", HandBrakeAngularHelpCurve);
            f("DriftResistanceCurve", DriftResistanceCurve);
            f("MaxSpeedForMaxAngularHelp", MaxSpeedForMaxAngularHelp);
            f("DriftLimit", DriftLimit);
            f("SpringConfig", SpringConfig);
            f("FrontWheelColliders", FrontWheelColliders);
            f("RearWheelColliders", RearWheelColliders);
            f("MaxHeightOffset", MaxHeightOffset);
            f("StiffnessForceCurve", StiffnessForceCurve);
            f("StiffnessDependingCurve", StiffnessDependingCurve);
            f("AntiRollBar", AntiRollBar);
            f("HeightOffsetCOM", HeightOffsetCOM);
        }
    };

    struct BrakesConfig {
        float FrontBrakeTorque = 0;  // N·m
        float RearBrakeTorque = 0;

        static BrakesConfig Lerp(const BrakesConfig& a, const BrakesConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("FrontBrakeTorque", FrontBrakeTorque);
            f("RearBrakeTorque", RearBrakeTorque);
        }
    };

    struct GearboxConfig {
        Engine::AnimationCurve TorqueToWheelsCurve;  // share of torque passed to the wheels
        // Automatic gearbox
        float MaxForwardSlipToBlockChangeGear = 0;
        // Ratio
        std::int32_t GearsCount = 0;    // forward gears
        std::vector<float> GearsRatio;  // first gear first
        float MainRatio = 0;            // final drive
        float ReversGearRatio = 0;

        // GearsCount is round-half-even(lerp of the counts + 0.5), at most the larger count and never more
        // than the longer ratio array; where only one array has a gear, its ratio is taken as it is.
        static GearboxConfig Lerp(const GearboxConfig& a, const GearboxConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("TorqueToWheelsCurve", TorqueToWheelsCurve);
            f("MaxForwardSlipToBlockChangeGear", MaxForwardSlipToBlockChangeGear);
            f("GearsCount", GearsCount);
            f("GearsRatio", GearsRatio);
            f("MainRatio", MainRatio);
            f("ReversGearRatio", ReversGearRatio);
        }
    };

    struct ClutchConfig {
        float ChangeUpGearTime = 0;  // seconds
        float ChangeDownGearTime = 0;

        static ClutchConfig Lerp(const ClutchConfig& a, const ClutchConfig& b, float t);

        template <class F>
        void Fields(F& f) {
            f("ChangeUpGearTime", ChangeUpGearTime);
            f("ChangeDownGearTime", ChangeDownGearTime);
        }
    };
};

}  // namespace Tarvik
