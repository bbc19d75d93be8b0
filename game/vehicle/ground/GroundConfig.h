#pragma once
// What one kind of surface does to a car: tyre grip and damping, the rolling sound, the dust or spray
// and the shaking of pads and wheels. Authored inline in the scene's GroundDetection. Configurations are
// shared and compared by identity: every wheel on one surface holds the same object, and the sound layer
// keeps one emitter per object, so they live behind shared pointers with stable addresses.

#include "engine/assets/Asset.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/ground/GroundType.h"

#include <string>

namespace Tarvik {

class GroundConfig final : public Engine::Asset {
    ENGINE_ASSET(GroundConfig)
public:
    // What a surface does to the tyres of a wheel that enters it.
    struct ColliderModificator {
        float ForwardWheelStiffness = 1;
        float SidewaysWheelStiffness = 1;
        float WheelDampingRate = 0.25f;

        bool operator==(const ColliderModificator&) const = default;

        template <class F>
        void Fields(F& f) {
            f("ForwardWheelStiffness", ForwardWheelStiffness);
            f("SidewaysWheelStiffness", SidewaysWheelStiffness);
            f("WheelDampingRate", WheelDampingRate);
        }
    };

    // The periodic force-feedback effect of the surface under the front wheels.
    struct ForceFeedbackPereodicConfig {
        float MaxMagnitude = 0;
        float MinPeriod = 0;  // at MaxSpeed and above
        float MaxPeriod = 0;  // at standstill
        float MaxSpeed = 0;   // m/s

        // MaxPeriod + clamp01(speed / MaxSpeed) * (MinPeriod - MaxPeriod); MaxPeriod when MaxSpeed is 0.
        float Period(float speed) const;

        template <class F>
        void Fields(F& f) {
            f("MaxMagnitude", MaxMagnitude);
            f("MinPeriod", MinPeriod);
            f("MaxPeriod", MaxPeriod);
            f("MaxSpeed", MaxSpeed);
        }
    };

    std::string Caption;  // label for authors
    Tarvik::GroundType GroundType = Tarvik::GroundType::Default;
    std::string EventRef;                              // rolling and slip sound event
    Engine::Handle<Engine::GameObject> IdleParticles;  // under a wheel rolling without slip
    Engine::Handle<Engine::GameObject> SlipParticles;  // under a slipping wheel
    bool TemperatureDependent = false;                 // particle size follows the tyre temperature
    bool SpeedDependent = false;                       // particle size follows the speed
    bool VibrtationSpeedDependent = false;             // pad rumble grows with speed
    ColliderModificator RoadTiresMod;
    ColliderModificator OffRoadTiresMod;
    ForceFeedbackPereodicConfig FFPeriodicConfig;

    template <class F>
    void Fields(F& f) {
        f("Caption", Caption);
        f("GroundType", GroundType);
        f("EventRef", EventRef);
        f("IdleParticles", IdleParticles);
        f("SlipParticles", SlipParticles);
        f("TemperatureDependent", TemperatureDependent);
        f("SpeedDependent", SpeedDependent);
        f("VibrtationSpeedDependent", VibrtationSpeedDependent);
        f("RoadTiresMod", RoadTiresMod);
        f("OffRoadTiresMod", OffRoadTiresMod);
        f("FFPeriodicConfig", FFPeriodicConfig);
    }
};

}  // namespace Tarvik
