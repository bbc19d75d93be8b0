/*
 * Takes a body piece from attached to loose to detached. Start gathers the child parts, the
 * colliders and the car's body; hits then wear down LooseHealth or are measured singly against
 * LooseForce until Loose gives the piece its own rigid body and, given a car body and joint
 * set-ups, a hinge. Update works only between loose and detached: it kills the child parts,
 * adjusts the hinge spring to the car's speed and decides when to call Detach. The IsLoose and
 * IsDetached flags let each step happen only once.
 */
#include "game/vehicle/damage/DetachableObject.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Time.h"
#include "game/vehicle/VehicleController.h"

#include <limits>

namespace Tarvik {

VehicleController* DetachableObject::GetVehicle() const {
    return Vehicle.Get();
}

void DetachableObject::Start() {
    Engine::GameObject& own = GetGameObject();
    TR = &own;
    DestroyableChilds.clear();
    for (DamageableObject* part : own.GetComponentsInChildren<DamageableObject>(true))
        DestroyableChilds.emplace_back(part);
    Colliders.clear();
    for (Engine::Collider* collider : own.GetComponentsInChildren<Engine::Collider>(true))
        Colliders.emplace_back(collider);

    // The body of the top-most ancestor that has one: the car, not a sub-body between.
    ParentBody = nullptr;
    for (Engine::Transform* t = own.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (Engine::Rigidbody* body = t->GetGameObject().GetComponent<Engine::Rigidbody>())
            ParentBody = body;
    }
    Vehicle = own.GetComponentInParent<VehicleController>(true);

    // Read while the piece still sits in its place, since Loose builds the hinge's connected
    // anchor from it.
    InitialPos = own.GetTransform().LocalPosition();
    LooseHealth = LooseForce;
    // Has to come last: Loose needs the colliders, the parent body and the initial position
    // collected above.
    if (LooseForce == 0)
        Loose();
}

void DetachableObject::SetDamageForce(float force) {
    // Written as !(force > 0) so that NaN is turned away too; it would otherwise spoil LooseHealth
    // for good.
    if (IsLoose || LooseForce <= 0 || !(force > 0))
        return;
    // With LooseForce 10, hits of 4, 4 and 3 add up to 11 and loosen the piece; in the other mode
    // none of them would.
    if (UseLoseHealth) {
        LooseHealth -= force;
        if (LooseHealth <= 0)
            Loose();
    } else if (force >= LooseForce) {
        Loose();
    }
}

void DetachableObject::Loose() {
    if (IsLoose)
        return;
    IsLoose = true;
    Engine::GameObject& own = GetGameObject();
    Engine::Rigidbody& rb = own.AddComponent<Engine::Rigidbody>();
    RB = &rb;
    rb.SetMass(Mass);
    rb.SetDrag(Drag);
    rb.SetAngularDrag(AngularDrag);
    for (const Engine::Handle<Engine::Collider>& collider : Colliders) {
        if (Engine::Collider* c = collider.Get())
            c->SetEnabled(true);
    }

    Engine::Rigidbody* parentBody = ParentBody.Get();
    // Without a car body there is nothing to hinge to. IsDetached stays false here, and the next
    // Update finishes the job because a missing hinge counts as drifted.
    if (parentBody == nullptr) {
        own.GetTransform().SetParent(nullptr, true);
        return;
    }
    rb.SetInterpolation(parentBody->Interpolation());
    // The mass moves from car to piece, so the total stays the same: a body of 15 losing a piece
    // of 0.1 keeps 14.9.
    parentBody->SetMass(parentBody->Mass() - Mass);
    // The velocity at this point includes the car's rotation, so the piece starts out moving with
    // the car instead of being jerked along by the hinge.
    rb.SetVelocity(parentBody->GetPointVelocity(own.GetTransform().Position()));
    rb.SetAngularVelocity(parentBody->AngularVelocity());

    if (Joints.empty())
        return;
    chosenJoint = Joints[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Joints.size())))];

    Engine::HingeJoint& hinge = own.AddComponent<Engine::HingeJoint>();
    Hinge = &hinge;
    hinge.SetAutoConfigureConnectedAnchor(false);
    hinge.SetConnectedBody(parentBody);
    hinge.SetAnchor(chosenJoint.hingeAnchor);
    hinge.SetAxis(chosenJoint.hingeAxis);
    hinge.SetConnectedAnchor(InitialPos + chosenJoint.hingeAnchor);
    hinge.SetEnableCollision(false);
    hinge.SetUseLimits(chosenJoint.useLimits);
    hinge.SetLimits({chosenJoint.minLimit, chosenJoint.maxLimit, chosenJoint.bounciness});
    hinge.SetUseSpring(chosenJoint.useSpring);
    hinge.SetSpring({chosenJoint.springForce, chosenJoint.springDamper, chosenJoint.springTargetPosition});
    hinge.SetBreakForce(BreakForce);
    // Only force can break the hinge, never torque.
    hinge.SetBreakTorque(std::numeric_limits<float>::infinity());

    // Kept in the parent's space so that the mark travels with the car and HingeDrifted can
    // compare against it later.
    if (const Engine::Transform* parent = own.GetTransform().Parent())
        OnStartJointPos =
            parent->InverseTransformPoint(own.GetTransform().TransformPoint(chosenJoint.hingeAnchor));
}

bool DetachableObject::HingeDrifted() const {
    const Engine::HingeJoint* hinge = Hinge.Get();
    if (hinge == nullptr)
        return true;
    const Engine::Transform& own = GetTransform();
    const Engine::Transform* parent = own.Parent();
    if (parent == nullptr)
        return false;
    const Engine::Vector3 start = parent->TransformPoint(OnStartJointPos);
    const Engine::Vector3 anchor = own.TransformPoint(hinge->Anchor());
    // The limit is squared: 0.25 means half a unit, so a drift of 0.4 (0.16) holds and one of 0.6
    // (0.36) does not.
    return (start - anchor).SqrMagnitude() > 0.25f;
}

void DetachableObject::Update() {
    if (!IsLoose || IsDetached)
        return;
    if (!ChildsIsDestroyed) {
        // Lamps and glass on a piece that works loose break with it.
        for (const Engine::Handle<DamageableObject>& child : DestroyableChilds) {
            if (DamageableObject* part = child.Get())
                part->Kill();
        }
        ChildsIsDestroyed = true;
    }
    const bool drifted = HingeDrifted();
    Engine::HingeJoint* hinge = Hinge.Get();
    if (hinge != nullptr && chosenJoint.UseDetachSpeed) {
        const VehicleController* vehicle = GetVehicle();
        const float speed = vehicle ? vehicle->CurrentSpeed : 0.0f;
        float t = 0;
        // The product reaches 1 only when both directions have the same sign; otherwise t stays 0
        // and the spring keeps its basic values.
        if (vehicle != nullptr && vehicle->VehicleDirection() * chosenJoint.carDirection >= 1 &&
            chosenJoint.maxDetachSpeed != 0)
            t = Engine::Mathf::Clamp01(speed / chosenJoint.maxDetachSpeed);
        Engine::JointSpring spring = hinge->Spring();
        // A force of 10 with 50 at full speed gives 30 at half of maxDetachSpeed.
        spring.spring =
            chosenJoint.springForce + (chosenJoint.springForceMaxSpeed - chosenJoint.springForce) * t;
        spring.targetPosition =
            chosenJoint.springTargetPosition +
            (chosenJoint.springTargetPositionMaxSpeed - chosenJoint.springTargetPosition) * t;
        hinge->SetSpring(spring);
        if (speed > chosenJoint.maxDetachSpeed) {
            DetachTimer += Engine::Time::DeltaTime();
            if (drifted || DetachTimer >= chosenJoint.DetachTime)
                Detach();
        } else {
            // Dropping to maxDetachSpeed or below restarts the count, so DetachTime must be
            // reached in one unbroken stretch.
            DetachTimer = 0;
            if (drifted)
                Detach();
        }
    } else if (drifted) {
        Detach();
    }
}

void DetachableObject::Detach() {
    // Both Update and a breaking joint lead here, so the second call must do nothing.
    if (IsDetached)
        return;
    IsDetached = true;
    Engine::GameObject& own = GetGameObject();
    if (SetNewLayerAfterDetach)
        own.SetLayer(LayerAfterDetach);
    // The velocity is halved only when a hinge is still there to remove; a piece that never had
    // one keeps its full speed.
    if (Engine::HingeJoint* hinge = Hinge.Get()) {
        Engine::Destroy(hinge);
        Hinge = nullptr;
        if (Engine::Rigidbody* rb = RB.Get())
            rb->SetVelocity(rb->Velocity() * 0.5f);
    }
    own.GetTransform().SetParent(nullptr, true);
}

void DetachableObject::OnJointBreak(float) {
    Detach();
}

void DetachableObject::OnCollisionEnter(const Engine::Collision& collision) {
    // A hanging piece still belongs to the car: its hits are the car's hits.
    if (!IsLoose || IsDetached)
        return;
    if (Engine::Component* vehicle = GetVehicle())
        vehicle->OnCollisionEnter(collision);
}

void DetachableObject::OnCollisionStay(const Engine::Collision& collision) {
    if (!IsLoose || IsDetached)
        return;
    if (Engine::Component* vehicle = GetVehicle())
        vehicle->OnCollisionStay(collision);
}

}  // namespace Tarvik
