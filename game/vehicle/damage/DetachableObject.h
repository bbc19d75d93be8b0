#pragma once
// A body piece (door, bumper, mirror) that works loose on hard hits, swings on a hinge and finally falls
// off. Attached -> loose (own rigid body, hinged to the car or free) -> detached (free, no parent); no way
// leads back.

#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/Layer.h"
#include "game/vehicle/damage/DamageableObject.h"
#include "game/vehicle/damage/PartJoint.h"

#include <vector>

namespace Tarvik {

class VehicleController;

class DetachableObject : public Engine::Component {
    ENGINE_COMPONENT(DetachableObject)
public:
    // Authored.
    float Mass = 0.1f;  // of the loose piece; taken off the car body
    float Drag = 0;
    float AngularDrag = 0.05f;
    float LooseForce = 1;           // damage force to work it loose; 0 loose from the start; below 0 never
    float BreakForce = 25;          // of the hinge
    std::vector<PartJoint> Joints;  // hinge set-ups to choose from at random
    std::vector<Engine::Vector3> DamageCheckPoints{
        Engine::Vector3()};     // local points where hits are measured
    bool UseLoseHealth = true;  // forces add up (true) or a single force must reach LooseForce
    bool SetNewLayerAfterDetach = false;
    Layer LayerAfterDetach;

    // Run time.
    bool ChildsIsDestroyed = false;
    std::vector<Engine::Handle<DamageableObject>> DestroyableChilds;
    std::vector<Engine::Handle<Engine::Collider>> Colliders;
    Engine::Handle<Engine::GameObject> TR;  // own object
    Engine::Handle<Engine::Rigidbody> RB;   // own body, once loose
    Engine::Handle<Engine::Rigidbody> ParentBody;
    Engine::Handle<Engine::Component> VehicleDamageController;
    Engine::Handle<VehicleController> Vehicle;  // the car
    Engine::Vector3 OnStartJointPos;
    float LooseHealth = 0;
    bool IsLoose = false;
    bool IsDetached = false;
    Engine::Handle<Engine::HingeJoint> Hinge;
    Engine::Vector3 InitialPos;
    PartJoint chosenJoint;
    float DetachTimer = 0;

    // A hit reached one of the check points with this force.
    void SetDamageForce(float force);

    template <class F>
    void Fields(F& f) {
        f("Mass", Mass);
        f("Drag", Drag);
        f("AngularDrag", AngularDrag);
        f("LooseForce", LooseForce);
        f("BreakForce", BreakForce);
        f("Joints", Joints);
        f("DamageCheckPoints", DamageCheckPoints);
        f("UseLoseHealth", UseLoseHealth);
        f("SetNewLayerAfterDetach", SetNewLayerAfterDetach);
        f("LayerAfterDetach", LayerAfterDetach);
    }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnJointBreak(float force) override;

private:
    void Loose();
    void Detach();
    // True when the hinge point has drifted too far from where it started on the car.
    bool HingeDrifted() const;
    VehicleController* GetVehicle() const;
};

}  // namespace Tarvik
