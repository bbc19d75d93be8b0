/*
 * Holds the wheel's settings and inputs, the tyre friction curve and the readers for the results
 * of the last step; the suspension and tyre forces themselves are worked out by
 * Detail::WheelSolver, which is a friend and uses the private fields directly. Each setter refuses
 * non-finite input with an error and keeps the old value, then clamps where a range applies.
 * Sub-step settings are stored on the rigid body, because all its wheels share them.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

bool CurveIsFinite(const WheelFrictionCurve& c) {
    return std::isfinite(c.extremumSlip) && std::isfinite(c.extremumValue) &&
           std::isfinite(c.asymptoteSlip) && std::isfinite(c.asymptoteValue) && std::isfinite(c.stiffness);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    // The floor keeps the division below defined when extremumSlip is zero or negative.
    const float extremum = std::max(extremumSlip, 1e-4f);
    if (s < extremum) {
        const float t = s / extremum;
        // A parabola that starts at 0 and is level at the peak, so it joins the next part without
        // a kink. With the peak at slip 0.4 and value 1, slip 0.2 gives t = 0.5 and 0.75.
        return extremumValue * t * (2 - t);
    }
    if (s >= asymptoteSlip)
        return asymptoteValue;
    // Here extremum <= s < asymptoteSlip, so the divisor is above zero even for curves whose
    // points are out of order. The smoothstep is level at both ends: from (0.4, 1) to (0.8, 0.5),
    // slip 0.6 gives 0.75.
    const float t = (s - extremum) / (asymptoteSlip - extremum);
    return extremumValue + (asymptoteValue - extremumValue) * t * t * (3 - 2 * t);
}

bool WheelCollider::Accept(float value, const char* property) const {
    if (std::isfinite(value))
        return true;
    Log::Error("WheelCollider '{0}': {1} must be a finite number, not {2}", GetGameObject().Name(), property,
               value);
    return false;
}

void WheelCollider::SetCenter(Vector3 center) {
    // The checks stop at the first bad component, so one error is logged and no part of the vector
    // is stored.
    if (Accept(center.x, "center") && Accept(center.y, "center") && Accept(center.z, "center"))
        center_ = center;
}

void WheelCollider::SetRadius(float radius) {
    if (Accept(radius, "radius"))
        radius_ = std::max(radius, 0.0f);
}

void WheelCollider::SetMass(float kg) {
    if (Accept(kg, "mass"))
        mass_ = std::max(kg, MinMass);
}

void WheelCollider::SetSuspensionDistance(float metres) {
    if (Accept(metres, "suspensionDistance"))
        suspensionDistance_ = std::max(metres, 0.0f);
}

void WheelCollider::SetSuspensionSpring(JointSpring spring) {
    if (!Accept(spring.spring, "spring") || !Accept(spring.damper, "damper") ||
        !Accept(spring.targetPosition, "targetPosition"))
        return;
    suspensionSpring_ = {std::max(spring.spring, 0.0f), std::max(spring.damper, 0.0f),
                         Mathf::Clamp01(spring.targetPosition)};
}

void WheelCollider::SetWheelDampingRate(float rate) {
    if (Accept(rate, "wheelDampingRate"))
        wheelDampingRate_ = std::max(rate, 0.0f);
}

void WheelCollider::SetForceAppPointDistance(float metres) {
    if (Accept(metres, "forceAppPointDistance"))
        forceAppPointDistance_ = metres;
}

void WheelCollider::SetForwardFriction(WheelFrictionCurve curve) {
    if (!CurveIsFinite(curve)) {
        Log::Error("WheelCollider '{0}': the forward friction curve must be finite", GetGameObject().Name());
        return;
    }
    // Only stiffness is clamped, as a negative factor would turn the friction force round.
    curve.stiffness = std::max(curve.stiffness, 0.0f);
    forwardFriction_ = curve;
}

void WheelCollider::SetSidewaysFriction(WheelFrictionCurve curve) {
    if (!CurveIsFinite(curve)) {
        Log::Error("WheelCollider '{0}': the sideways friction curve must be finite", GetGameObject().Name());
        return;
    }
    curve.stiffness = std::max(curve.stiffness, 0.0f);
    sidewaysFriction_ = curve;
}

void WheelCollider::SetMotorTorque(float torque) {
    if (Accept(torque, "motorTorque"))
        motorTorque_ = torque;
}

void WheelCollider::SetBrakeTorque(float torque) {
    // The sign is dropped, so -300 brakes exactly like 300.
    if (Accept(torque, "brakeTorque"))
        brakeTorque_ = std::fabs(torque);
}

void WheelCollider::SetSteerAngle(float degrees) {
    if (Accept(degrees, "steerAngle"))
        steerAngle_ = degrees;
}

void WheelCollider::ResetSpin() {
    // spinAngle_ is left alone, so the drawn wheel stops where it is instead of jumping back to
    // angle 0.
    spin_ = 0;
    rpm_ = 0;
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold,
                                             int stepsAboveThreshold) {
    if (!Accept(speedThreshold, "speedThreshold"))
        return;
    Rigidbody* body = AttachedRigidbody();
    if (body == nullptr) {
        Log::Error("WheelCollider '{0}': no rigid body to configure", GetGameObject().Name());
        return;
    }
    // At least one sub-step is kept on either side of the threshold. The last wheel to call this
    // sets the values for the whole vehicle.
    body->substeps_ = {speedThreshold, std::max(1, stepsBelowThreshold), std::max(1, stepsAboveThreshold)};
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    hit = hit_;
    return grounded_;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    // travel_ counts compression, so the drop is what remains of the suspension: 0.3 m with 0.1 m
    // compressed puts the centre 0.2 m below center_.
    const Vector3 centre = center_ - Vector3::Up() * (suspensionDistance_ - travel_);
    position = t.TransformPoint(centre);
    // The product applies from right to left: spin about the axle, then steering, then the
    // object's rotation. Swapping the first two would tilt the steering axis with the rolling
    // wheel.
    rotation = t.Rotation() * Quaternion::AngleAxis(steerAngle_, Vector3::Up()) *
               Quaternion::AngleAxis(spinAngle_, Vector3::Right());
}

void WheelCollider::OnDisable() {
    Collider::OnDisable();
    // Clears the contact, compression and warm-start forces, so that no stale ground or force
    // carries over to when the wheel is enabled again. The spin and rpm are kept.
    grounded_ = false;
    hit_ = WheelHit{};
    travel_ = 0;
    forwardForce_ = 0;
    sidewaysForce_ = 0;
}

}  // namespace Engine
