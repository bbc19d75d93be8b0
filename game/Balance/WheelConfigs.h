#pragma once
// The wheel records of the suspension and tyre parts: a tyre friction curve, the two curves of one axle,
// the suspension spring and per-axle wheel data. Every Lerp clamps t to 0..1.

#include "engine/physics/JointTypes.h"
#include "engine/physics/WheelCollider.h"

namespace Tarvik {

// Friction rises from zero slip to the extremum, then falls to the asymptote.
struct WheelFrictionCurve {
    float extremumSlip = 0;
    float extremumValue = 0;
    float asymptoteSlip = 0;
    float asymptoteValue = 0;

    static WheelFrictionCurve Lerp(const WheelFrictionCurve& a, const WheelFrictionCurve& b, float t);
    // The collider's curve: these four values and stiffness 1 (the wheel sets the stiffness every step).
    Engine::WheelFrictionCurve GetWheelFrictionCurve() const {
        return {extremumSlip, extremumValue, asymptoteSlip, asymptoteValue, 1};
    }

    template <class F>
    void Fields(F& f) {
        f("extremumSlip", extremumSlip);
        f("extremumValue", extremumValue);
        f("asymptoteSlip", asymptoteSlip);
        f("asymptoteValue", asymptoteValue);
    }
};

// The tyres of one axle.
struct WheelFrictions {
    WheelFrictionCurve ForwardFriction;   // along the direction of rolling
    WheelFrictionCurve SidewaysFriction;  // across it

    static WheelFrictions Lerp(const WheelFrictions& a, const WheelFrictions& b, float t);

    template <class F>
    void Fields(F& f) {
        f("ForwardFriction", ForwardFriction);
        f("SidewaysFriction", SidewaysFriction);
    }
};

// The suspension of every wheel.
struct WheelSpring {
    float WheelDampingRate = 0;
    float SuspensionDistance = 0;  // maximum extension, metres
    float spring = 0;              // N/m
    float damper = 0;              // N·s/m
    float targetPosition = 0;      // rest point along the suspension distance, 0..1

    static WheelSpring Lerp(const WheelSpring& a, const WheelSpring& b, float t);
    // The collider's suspension spring.
    Engine::JointSpring GetJointSpring() const { return {spring, damper, targetPosition}; }

    template <class F>
    void Fields(F& f) {
        f("WheelDampingRate", WheelDampingRate);
        f("SuspensionDistance", SuspensionDistance);
        f("spring", spring);
        f("damper", damper);
        f("targetPosition", targetPosition);
    }
};

// The wheels of one axle.
struct WheelColliderConfig {
    float Mass = 0;  // kg
    float CamberAngle = 0;
    float AdditionalRadius = 0;

    static WheelColliderConfig Lerp(const WheelColliderConfig& a, const WheelColliderConfig& b, float t);

    template <class F>
    void Fields(F& f) {
        f("Mass", Mass);
        f("CamberAngle", CamberAngle);
        f("AdditionalRadius", AdditionalRadius);
    }
};

}  // namespace Tarvik
