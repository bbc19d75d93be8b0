#pragma once
// The wheel colliders of one vehicle, stepped together. Internal to engine/physics.
//
// Each step a ray per wheel finds the ground plane. Then, in sub-steps of a private copy of the body's two
// velocities (gravity, drag and the forces game code added included), every wheel in contact pushes the
// body along the ground normal with its suspension and along the ground with its tyre; the copy is written
// back to the body before the rigid-body steps. Tyre forces are solved per axis implicitly, warm-started
// with those of the last sub-step, one wheel after the other; a braked wheel is tried locked first.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <vector>

namespace Engine {
class Rigidbody;
class WheelCollider;
}  // namespace Engine

namespace Engine::Detail {

struct Body;
struct ColliderEntry;
struct World;

class WheelSolver {
public:
    WheelSolver(World& world, Body& body);
    // The vehicle's sub-steps; the body's velocities are written back.
    void Step(float dt);
    // A kinematic vehicle: the wheels only find the ground.
    void Follow(float dt);

private:
    struct Wheel {
        WheelCollider* collider = nullptr;
        // Body-fixed geometry in the body's axes, about its centre of mass.
        Vector3 origin;  // the ray's start, one radius above the fully compressed wheel
        Vector3 up;
        Vector3 forward;
        Vector3 right;
        Vector3 forcePoint;
        float radius = 0;
        float travel = 0;
        float reach = 0;  // ray length
        float inertia = 0;
        Vector3 rayOrigin;  // world space, this step
        Vector3 rayDirection;
        bool hasGround = false;
        Vector3 groundPoint;
        Vector3 groundNormal;
        ColliderEntry* ground = nullptr;
        // The latest sub-step.
        bool contact = false;
        float compression = 0;
        float distance = 0;
        float cosine = 1;  // between the suspension and the ground normal
        float load = 0;
        Vector3 lever;
        Vector3 forwardDir;
        Vector3 sidewaysDir;
    };

    void Prepare(Wheel& w);
    void FindGround(Wheel& w);
    void SubStep(float h, Vector3 gravity, float sprungWeight, Vector3 force, Vector3 torque);
    void Contact(Wheel& w);
    float SuspensionLoad(const Wheel& w, float sprungWeight) const;
    void WarmStart(Wheel& w, float h);
    void Tyre(Wheel& w, float h);
    void Publish(float dt);
    Vector3 InverseInertia(Vector3 torque) const {
        return {Vector3::Dot(inverseInertiaRows_[0], torque), Vector3::Dot(inverseInertiaRows_[1], torque),
                Vector3::Dot(inverseInertiaRows_[2], torque)};
    }
    void Turned();
    float InverseMassAlong(Vector3 lever, Vector3 direction) const;
    void ApplyImpulse(Vector3 impulse, Vector3 lever);

    // A rotation as its three columns: cheaper than the quaternion where it turns many vectors.
    struct Basis {
        Vector3 x;
        Vector3 y;
        Vector3 z;
        static Basis Of(Quaternion q);
        Vector3 operator*(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
        Vector3 Transposed(Vector3 v) const {
            return {Vector3::Dot(x, v), Vector3::Dot(y, v), Vector3::Dot(z, v)};
        }
    };

    World& world_;
    Body& body_;
    Rigidbody& rb_;
    std::vector<Wheel> wheels_;
    // The private copy of the body's state.
    Vector3 com_;
    Quaternion rotation_;
    Basis basis_;
    Vector3 velocity_;
    Vector3 spin_;
    float inverseMass_ = 0;
    Vector3 inverseInertia_;  // principal, body axes
    Vector3 linearFactor_;
    Vector3 angularFactor_;
    // In world axes for the current rotation, frozen axes folded in.
    Vector3 inverseMasses_;
    Vector3 inverseInertiaRows_[3];
};

}  // namespace Engine::Detail
