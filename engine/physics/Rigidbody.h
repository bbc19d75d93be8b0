#pragma once
// A rigid body: the object and its children's colliders move as one under forces, contacts and joints.
// Its origin in the physics world is the centre of mass; the object's own transform follows it after
// every step (or, with interpolation, shows a pose between the last two steps while frames are drawn).
//
// Every property can be read and written while the object is inactive: the values wait until it is
// simulated again. A body never sleeps.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace Engine {

namespace Detail {
struct Body;
struct World;
class WheelSolver;
}  // namespace Detail

enum class RigidbodyInterpolation { None, Interpolate };

// Axes that the body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)

public:
    // Lightest body: a mass of 0 would make the body immovable and divide by zero.
    static constexpr float MinMass = 1e-7f;

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }  // kg
    void SetMass(float kg);
    // Linear drag is a rate per second: each step divides the velocity by 1 + drag × step. It is the only
    // air resistance.
    float Drag() const { return drag_; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool on);
    // A kinematic body follows its transform and pushes others; forces and contacts do not move it.
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // The centre of mass in the object's axes, metres from its origin. Until it is set it is the centre of
    // the colliders' volumes.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Principal moments of inertia (kg·m²) about the centre of mass, in the object's axes. Until set they
    // come from the colliders' boxes and the mass.
    Vector3 InertiaTensor() const;
    void SetInertiaTensor(Vector3 moments);
    void ResetInertiaTensor();

    Vector3 Velocity() const;  // m/s, of the centre of mass
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;  // rad/s; positive y turns right, seen from above
    void SetAngularVelocity(Vector3 angularVelocity);
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // The object's pose as the body has it. The setters teleport the body (and move the transform).
    Vector3 Position() const;
    Quaternion Rotation() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);

    // Forces act over the next physics step and are then used up; an inactive body takes none.
    void AddForce(Vector3 force);                              // N, at the centre of mass
    void AddForceAtPosition(Vector3 force, Vector3 position);  // N, at a world point
    void AddTorque(Vector3 torque);                            // N·m

    template <class F>
    void Fields(F& f) {
        f("mass", mass_);
        f("drag", drag_);
        f("angularDrag", angularDrag_);
        f("useGravity", useGravity_);
        f("isKinematic", isKinematic_);
        f("interpolation", interpolation_);
        f("constraints", constraints_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct Detail::World;
    friend class Detail::WheelSolver;

    struct VehicleSubsteps {
        float speedThreshold = 40;  // m/s
        int stepsBelow = 13;
        int stepsAbove = 8;
    };
    friend class WheelCollider;

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::optional<Vector3> centerOfMass_;
    std::optional<Vector3> inertia_;
    VehicleSubsteps substeps_;
    // Held while the body is not simulated, and handed to the world when it is.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    // Forces gathered for the next step; the torque includes the lever of forces applied off the centre.
    Vector3 force_;
    Vector3 torque_;
    Detail::Body* body_ = nullptr;  // set by the world while the body is simulated
};

}  // namespace Engine
