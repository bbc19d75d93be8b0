#pragma once
// A wheel with suspension and tyre, on an object below a rigid body (the car). It is no shape: each step
// one ray per wheel finds the ground, and the suspension and tyre forces act on the body in sub-steps (13
// below 40 m/s, else 8, per vehicle). It raises no contact events and ignores triggers and its own body.
//
// Geometry, in the wheel object's space (read every step, so the object may move and tilt): the wheel
// centre travels from `Center` (fully compressed) down to `Center` - `SuspensionDistance` along y (fully
// extended, also in the air). It rolls along z and steers about y; a positive steer angle turns right.
//
// Signs: a positive motor torque drives forwards, a negative one backwards; the brake torque is a
// magnitude that can lock the wheel but never turn it backwards. Forward slip is positive while the wheel
// spins faster than the ground passes (wheel spin), -1 when locked going forwards; sideways slip is
// positive while the tyre slides to its right. Both are within ±1, forward slip within ±2 while spinning
// against the travel.
//
// Inputs persist until overwritten; outputs describe the last finished physics step.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/JointTypes.h"

namespace Engine {

namespace Detail {
class WheelSolver;
}

// Tyre grip over slip: 0 at no slip, rising to (extremumSlip, extremumValue), easing down (or up) to
// (asymptoteSlip, asymptoteValue), then flat; times stiffness. The force is the load times this.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1;

    // The curve at |slip|, without stiffness.
    float Evaluate(float slip) const;

    template <class F>
    void Fields(F& f) {
        f("extremumSlip", extremumSlip);
        f("extremumValue", extremumValue);
        f("asymptoteSlip", asymptoteSlip);
        f("asymptoteValue", asymptoteValue);
        f("stiffness", stiffness);
    }
};

// The wheel's contact in the last step; all zero (and no collider) when it had none.
struct WheelHit {
    Vector3 point;        // where the tyre touches the ground
    Vector3 normal;       // ground normal
    Vector3 forwardDir;   // rolling direction along the ground
    Vector3 sidewaysDir;  // to the wheel's right along the ground
    float force = 0;      // suspension load, N
    float forwardSlip = 0;
    float sidewaysSlip = 0;
    Handle<Collider> collider;  // the ground
};

class WheelCollider : public Collider {
    ENGINE_COMPONENT(WheelCollider)

public:
    // Lightest wheel: its spin inertia is half its mass times the radius squared.
    static constexpr float MinMass = 1e-3f;

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    float Radius() const { return radius_; }  // m
    void SetRadius(float radius);
    float Mass() const { return mass_; }  // kg
    void SetMass(float kg);
    float SuspensionDistance() const { return suspensionDistance_; }  // m of travel
    void SetSuspensionDistance(float metres);
    // spring N/m, damper N·s/m, targetPosition 0..1: where along the travel the wheel rests (0 extended).
    JointSpring SuspensionSpring() const { return suspensionSpring_; }
    void SetSuspensionSpring(JointSpring spring);
    float WheelDampingRate() const { return wheelDampingRate_; }  // N·m per rad/s of spin
    void SetWheelDampingRate(float rate);
    // Height of the point where the forces act, above the bottom of the fully compressed wheel.
    float ForceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float metres);
    WheelFrictionCurve ForwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(WheelFrictionCurve curve);
    WheelFrictionCurve SidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(WheelFrictionCurve curve);

    float MotorTorque() const { return motorTorque_; }  // N·m
    void SetMotorTorque(float torque);
    float BrakeTorque() const { return brakeTorque_; }  // N·m, a magnitude
    void SetBrakeTorque(float torque);
    float SteerAngle() const { return steerAngle_; }  // degrees
    void SetSteerAngle(float degrees);

    // Stops the wheel's spin (rpm 0); the vehicle keeps moving.
    void ResetSpin();

    // Sub-steps of the whole vehicle this wheel belongs to.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);

    float Rpm() const { return rpm_; }  // signed, positive forwards; also in the air
    bool IsGrounded() const { return grounded_; }
    // Fills `hit` (a zeroed record without ground) and tells whether the wheel is on the ground.
    bool GetGroundHit(WheelHit& hit) const;
    // The wheel centre at its current travel, and its rotation with steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    template <class F>
    void Fields(F& f) {
        Collider::Fields(f);
        f("center", center_);
        f("radius", radius_);
        f("mass", mass_);
        f("suspensionDistance", suspensionDistance_);
        f("suspensionSpring", suspensionSpring_);
        f("wheelDampingRate", wheelDampingRate_);
        f("forceAppPointDistance", forceAppPointDistance_);
        f("forwardFriction", forwardFriction_);
        f("sidewaysFriction", sidewaysFriction_);
        f("motorTorque", motorTorque_);
        f("brakeTorque", brakeTorque_);
        f("steerAngle", steerAngle_);
    }

protected:
    void OnDisable() override;

private:
    friend class Detail::WheelSolver;
    bool Accept(float value, const char* property) const;

    Vector3 center_;
    float radius_ = 0.5f;
    float mass_ = 20;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_{35000, 4500, 0.5f};
    float wheelDampingRate_ = 0.25f;
    float forceAppPointDistance_ = 0;
    WheelFrictionCurve forwardFriction_{0.4f, 1, 0.8f, 0.5f, 1};
    WheelFrictionCurve sidewaysFriction_{0.2f, 1, 0.5f, 0.75f, 1};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // Solver state, kept between steps.
    float spin_ = 0;          // rad/s
    float spinAngle_ = 0;     // degrees, for the pose
    float travel_ = 0;        // compression 0..suspensionDistance
    float forwardForce_ = 0;  // N, the tyre forces of the last sub-step (warm start)
    float sidewaysForce_ = 0;
    // Outputs.
    float rpm_ = 0;
    bool grounded_ = false;
    WheelHit hit_;
};

}  // namespace Engine
