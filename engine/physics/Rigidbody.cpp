/*
 * Keeps a body's settings in the component and passes them to the physics world while the body is
 * simulated. Setters store a checked value first and then tell the world, so a value set on an
 * inactive object is still there when OnEnable adds the body. Getters for pose and motion prefer
 * the live Bullet body and fall back to the stored values or the transform. Forces are only summed
 * here, in force_ and torque_. Bullet's origin is the centre of mass, so object positions are
 * converted with the body's com offset.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/detail/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace Engine {
namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// body_ can be set while its Bullet body is still empty, so both are tested. Null means that
// callers must use the component's own values.
btRigidBody* Simulated(Detail::Body* b) {
    return b != nullptr && b->body ? b->body.get() : nullptr;
}

}  // namespace

Rigidbody::Rigidbody() = default;

// OnDisable can leave the body in the world, so it is removed here at the latest, before body_ and
// the world's view of this object dangle. IfMade avoids creating a world just to remove nothing
// from it.
Rigidbody::~Rigidbody() {
    if (auto* world = Detail::World::IfMade())
        world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    Detail::World::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // A body has no switch of its own: only leaving the active tree or being destroyed takes it out.
    if (!IsDestroying() && GetGameObject().ActiveInHierarchy())
        return;
    Detail::World::Get().RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
    if (!std::isfinite(kg)) {
        Log::Error("Rigidbody '{0}': mass must be a finite number, not {1}", GetGameObject().Name(), kg);
        return;
    }
    // Zero and negative masses become MinMass, so later divisions by the mass stay defined. The
    // world is told because moments derived from the mass change with it.
    mass_ = std::max(kg, MinMass);
    if (auto* world = Detail::World::IfMade())
        world->BodyChanged(*this);
}

void Rigidbody::SetDrag(float perSecond) {
    if (!std::isfinite(perSecond)) {
        Log::Error("Rigidbody '{0}': drag must be a finite number, not {1}", GetGameObject().Name(),
                   perSecond);
        return;
    }
    drag_ = std::max(perSecond, 0.0f);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond)) {
        Log::Error("Rigidbody '{0}': angular drag must be a finite number, not {1}", GetGameObject().Name(),
                   perSecond);
        return;
    }
    angularDrag_ = std::max(perSecond, 0.0f);
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again returns early and so does not make the world process a change.
    if (isKinematic_ == kinematic)
        return;
    isKinematic_ = kinematic;
    if (auto* world = Detail::World::IfMade())
        world->BodyChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    // The flags are stored in any case; a live body gets them at once instead of waiting to be
    // added again.
    if (Simulated(body_) != nullptr)
        Detail::World::Get().ApplyConstraints(*body_);
}

Vector3 Rigidbody::CenterOfMass() const {
    // The live value includes a centre worked out from the colliders, which centerOfMass_ does not
    // hold. Without a Bullet body, an unset centre reads as the object's origin.
    if (body_ != nullptr && body_->body)
        return body_->com;
    return centerOfMass_.value_or(Vector3::Zero());
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (!Finite(local)) {
        Log::Error("Rigidbody '{0}': the centre of mass must be finite", GetGameObject().Name());
        return;
    }
    centerOfMass_ = local;
    if (auto* world = Detail::World::IfMade())
        world->BodyChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    // An empty optional means "derive it from the colliders", which differs from an explicit
    // centre of zero.
    centerOfMass_.reset();
    if (auto* world = Detail::World::IfMade())
        world->BodyChanged(*this);
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    if (const btRigidBody* b = Simulated(body_))
        return Detail::FromBt(b->getWorldTransform().getOrigin());
    return GetTransform().TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::InertiaTensor() const {
    if (body_ != nullptr && body_->body)
        return body_->inertia;
    // With neither a live body nor a set value, this is the moment of a solid cube with 1 m sides:
    // 1200 kg gives 200 kg·m² about each axis.
    return inertia_.value_or(Vector3::One() * (mass_ / 6));
}

void Rigidbody::SetInertiaTensor(Vector3 moments) {
    // All three moments must be above zero, since a body's turning response divides by them. One
    // bad axis refuses the whole vector.
    if (!Finite(moments) || !(moments.x > 0) || !(moments.y > 0) || !(moments.z > 0)) {
        Log::Error("Rigidbody '{0}': moments of inertia must be positive and finite", GetGameObject().Name());
        return;
    }
    inertia_ = moments;
    if (auto* world = Detail::World::IfMade())
        world->BodyChanged(*this);
}

void Rigidbody::ResetInertiaTensor() {
    inertia_.reset();
    if (auto* world = Detail::World::IfMade())
        world->BodyChanged(*this);
}

Vector3 Rigidbody::Velocity() const {
    if (const btRigidBody* b = Simulated(body_))
        return Detail::FromBt(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!Finite(velocity)) {
        Log::Error("Rigidbody '{0}': velocity must be finite", GetGameObject().Name());
        return;
    }
    // The copy serves Velocity() while there is no Bullet body; once there is one, the getter
    // reads Bullet instead.
    velocity_ = velocity;
    if (btRigidBody* b = Simulated(body_))
        b->setLinearVelocity(Detail::ToBt(velocity));
}

Vector3 Rigidbody::AngularVelocity() const {
    if (const btRigidBody* b = Simulated(body_))
        return Detail::FromBt(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    if (!Finite(angularVelocity)) {
        Log::Error("Rigidbody '{0}': angular velocity must be finite", GetGameObject().Name());
        return;
    }
    angularVelocity_ = angularVelocity;
    if (btRigidBody* b = Simulated(body_))
        b->setAngularVelocity(Detail::ToBt(angularVelocity));
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    // Adds the turning part, ω × r, with r measured from the centre of mass and not from the
    // object's origin. At ω = (0, 2, 0) and r = (0, 0, 3) it adds (6, 0, 0) m/s.
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

Vector3 Rigidbody::Position() const {
    if (const btRigidBody* b = Simulated(body_)) {
        const Quaternion rotation = Detail::FromBt(b->getWorldTransform().getRotation());
        // Goes from the centre of mass back to the object's origin. With com (0, 0.5, 0), no
        // rotation and Bullet's origin at (0, 2, 0), the result is (0, 1.5, 0). The offset is in
        // the object's axes, so it has to be rotated first.
        return Detail::FromBt(b->getWorldTransform().getOrigin()) - rotation * body_->com;
    }
    return GetTransform().Position();
}

Quaternion Rigidbody::Rotation() const {
    if (const btRigidBody* b = Simulated(body_))
        return Detail::FromBt(b->getWorldTransform().getRotation()).Normalized();
    return GetTransform().Rotation();
}

void Rigidbody::SetPosition(Vector3 position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody '{0}': position must be finite", GetGameObject().Name());
        return;
    }
    GetTransform().SetPosition(position);
    // A kinematic body follows its transform, so moving the transform is enough. A dynamic one is
    // teleported to the object's full pose, read back from the transform so that the rotation is
    // kept.
    if (Simulated(body_) != nullptr && !isKinematic_)
        Detail::World::Get().Teleport(*body_, {GetTransform().Position(), GetTransform().Rotation()});
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        Log::Error("Rigidbody '{0}': rotation must be finite", GetGameObject().Name());
        return;
    }
    GetTransform().SetRotation(rotation);
    if (Simulated(body_) != nullptr && !isKinematic_)
        Detail::World::Get().Teleport(*body_, {GetTransform().Position(), GetTransform().Rotation()});
}

void Rigidbody::AddForce(Vector3 force) {
    if (!Finite(force)) {
        Log::Error("Rigidbody '{0}': a force must be finite", GetGameObject().Name());
        return;
    }
    if (body_ != nullptr)  // an inactive body gathers nothing
        force_ += force;
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position) {
    if (!Finite(force) || !Finite(position)) {
        Log::Error("Rigidbody '{0}': a force and its point must be finite", GetGameObject().Name());
        return;
    }
    if (body_ == nullptr)
        return;
    force_ += force;
    // The lever runs from the centre of mass: 100 N upwards applied 2 m ahead of it, r = (0, 0,
    // 2), adds a torque of (-200, 0, 0) N·m. It is worked out now, with the body's current pose,
    // so later movement does not change it.
    torque_ += Vector3::Cross(position - WorldCenterOfMass(), force);
}

void Rigidbody::AddTorque(Vector3 torque) {
    if (!Finite(torque)) {
        Log::Error("Rigidbody '{0}': a torque must be finite", GetGameObject().Name());
        return;
    }
    if (body_ != nullptr)
        torque_ += torque;
}

}  // namespace Engine
