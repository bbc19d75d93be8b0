/*
 * Blends wheel records field by field, from a at t = 0 to b at t = 1; a field left out of a blend
 * would stay at its default of 0.
 */
#include "game/Balance/WheelConfigs.h"

#include "engine/math/Mathf.h"

namespace Tarvik {

WheelFrictionCurve WheelFrictionCurve::Lerp(const WheelFrictionCurve& a, const WheelFrictionCurve& b,
                                            float t) {
    WheelFrictionCurve r;
    // One t for all four values keeps their order: slips of 0.2 and 0.5 blended halfway with 0.4
    // and 0.8 give 0.3 and 0.65, so the extremum still comes before the asymptote.
    r.extremumSlip = Engine::Mathf::Lerp(a.extremumSlip, b.extremumSlip, t);
    r.extremumValue = Engine::Mathf::Lerp(a.extremumValue, b.extremumValue, t);
    r.asymptoteSlip = Engine::Mathf::Lerp(a.asymptoteSlip, b.asymptoteSlip, t);
    r.asymptoteValue = Engine::Mathf::Lerp(a.asymptoteValue, b.asymptoteValue, t);
    return r;
}

WheelFrictions WheelFrictions::Lerp(const WheelFrictions& a, const WheelFrictions& b, float t) {
    // Clamped once for both curves: 1.3 becomes 1 and gives b.
    const float clamped = Engine::Mathf::Clamp01(t);
    WheelFrictions r;
    r.ForwardFriction = WheelFrictionCurve::Lerp(a.ForwardFriction, b.ForwardFriction, clamped);
    r.SidewaysFriction = WheelFrictionCurve::Lerp(a.SidewaysFriction, b.SidewaysFriction, clamped);
    return r;
}

WheelSpring WheelSpring::Lerp(const WheelSpring& a, const WheelSpring& b, float t) {
    WheelSpring r;
    r.WheelDampingRate = Engine::Mathf::Lerp(a.WheelDampingRate, b.WheelDampingRate, t);
    r.SuspensionDistance = Engine::Mathf::Lerp(a.SuspensionDistance, b.SuspensionDistance, t);
    r.spring = Engine::Mathf::Lerp(a.spring, b.spring, t);
    r.damper = Engine::Mathf::Lerp(a.damper, b.damper, t);
    // Stays within 0..1 when both ends do.
    r.targetPosition = Engine::Mathf::Lerp(a.targetPosition, b.targetPosition, t);
    return r;
}

WheelColliderConfig WheelColliderConfig::Lerp(const WheelColliderConfig& a, const WheelColliderConfig& b,
                                              float t) {
    WheelColliderConfig r;
    r.Mass = Engine::Mathf::Lerp(a.Mass, b.Mass, t);
    // A plain blend with no wrap-around: -3 and 3 meet at 0 halfway.
    r.CamberAngle = Engine::Mathf::Lerp(a.CamberAngle, b.CamberAngle, t);
    r.AdditionalRadius = Engine::Mathf::Lerp(a.AdditionalRadius, b.AdditionalRadius, t);
    return r;
}

}  // namespace Tarvik
