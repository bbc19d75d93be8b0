/*
 * Couples a trailer to a car and tends the coupling at each physics step. ConnectVehicle records
 * the car, passes it to the lamps, builds the joint and picks the support leg's goal; FixedUpdate
 * then moves the leg, shrinks the joint's linear limit to zero and sets wheel torque and brake.
 * ConnectedToCar and ConfigurableJoint are the state they share: the step compares the two, and
 * when just one is set it acts to drop the other.
 */
#include "game/vehicle/TrailerController.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Time.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "game/vehicle/lights/CarLighting.h"
#include "game/vehicle/lights/CarLightingOld.h"

namespace Tarvik {

void TrailerController::Serialize(Engine::Archive& ar) {
    Engine::SerializeFields(ar, *this);
}

void TrailerController::Awake() {
    VehicleController::Awake();
    if (!TrailerSupportObject)
        Engine::Log::Error("[{0}] trailer without TrailerSupportObject", GetGameObject().Name());
    SupportTargetPos = DisconnectedSupportPosition;
    if (!CarLighting)
        CarLighting = GetGameObject().GetComponent<Tarvik::CarLighting>();
}

// Passing null does not remove the joint here. It empties ConnectedToCar, and the next FixedUpdate
// destroys the joint when it finds no car.
void TrailerController::ConnectVehicle(CarController* car) {
    CarController* previous = ConnectedToCar.Get();
    ConnectedToCar = car;
    // The trailer's lamps follow the towing car's brake and gear.
    CarLightingOld* lamps = GetGameObject().GetComponent<CarLightingOld>();
    if (lamps != nullptr)
        lamps->SetCar(car);
    if (previous != nullptr) {
        if (Tarvik::CarLighting* lights = CarLighting.Get())
            lights->SwithOffAllLights();
        if (lamps != nullptr)
            lamps->SwithOffAllLights();
    }
    if (car != nullptr)
        CreateJoint(*car);
    SupportTargetPos = car != nullptr ? ConnectedSupportPosition : DisconnectedSupportPosition;
}

void TrailerController::CreateJoint(CarController& car) {
    Engine::Rigidbody* carBody = car.RB.Get();
    const Engine::GameObject* own = TrailerConnectorPosition.Get();
    const Engine::GameObject* other = car.TrailerConnectorPosition.Get();
    // ConnectedToCar is already set on this return, so with no joint in place the next FixedUpdate
    // takes its lost-joint branch and undoes the coupling.
    if (carBody == nullptr || own == nullptr || other == nullptr) {
        Engine::Log::Error("[{0}] cannot couple: a connector point or the car's body is missing",
                           GetGameObject().Name());
        return;
    }
    // The joint is built at the next step, in line with the car: its angular limits count from the trailer
    // standing straight behind the car, whatever angle it was hitched at.
    Engine::ConfigurableJoint& joint = GetGameObject().AddComponent<Engine::ConfigurableJoint>();
    ConfigurableJoint = &joint;
    joint.SetAlignedRest(true);
    joint.SetConnectedBody(carBody);
    joint.SetAutoConfigureConnectedAnchor(false);
    // Both anchors are local positions used in body space, which is right only while each
    // connector is a direct child of its vehicle's root.
    joint.SetConnectedAnchor(other->GetTransform().LocalPosition());
    joint.SetAnchor(own->GetTransform().LocalPosition());
    joint.SetAxis(JointConfig.Axis);
    joint.SetXMotion(JointConfig.XMotion);
    joint.SetYMotion(JointConfig.YMotion);
    joint.SetZMotion(JointConfig.ZMotion);
    joint.SetAngularXMotion(JointConfig.AngularXMotion);
    joint.SetAngularYMotion(JointConfig.AngularYMotion);
    joint.SetAngularZMotion(JointConfig.AngularZMotion);
    joint.SetHighAngularXLimit({JointConfig.HighAngularXLimit, 0});
    joint.SetLowAngularXLimit({JointConfig.LowAngularXLimit, 0});
    joint.SetAngularYLimit({JointConfig.AngularYLimit, 0});
    joint.SetAngularZLimit({JointConfig.AngularZLimit, 0});
    // The gap at this moment is the free length that the trailer's steps pull in.
    const float gap = (own->GetTransform().Position() - other->GetTransform().Position()).Magnitude();
    // Starting at the present gap keeps the stiff limit spring slack when the joint is made; a
    // limit of zero here would have it pull the whole gap shut at once.
    joint.SetLinearLimit({gap, 0});
    joint.SetLinearLimitSpring({10000000, 0});
    joint.SetBreakForce(JointConfig.BrakeForce);
    joint.SetBreakTorque(JointConfig.BreakTorque);
    joint.SetEnableCollision(true);
    joint.SetEnableCollision(false);
}

void TrailerController::FixedUpdate() {
    VehicleController::FixedUpdate();
    const float dt = Engine::Time::FixedDeltaTime();

    if (Engine::GameObject* support = TrailerSupportObject.Get()) {
        Engine::Transform& t = support->GetTransform();
        const Engine::Vector3 to = SupportTargetPos - t.LocalPosition();
        // The leg moves one unit per second, so a 0.02 s step covers 0.02. Once the rest is no
        // longer than that it lands exactly on the goal, which prevents overshoot, and the
        // threshold keeps the division away from a zero length.
        if (to.SqrMagnitude() >= 1e-10f) {
            const float length = to.Magnitude();
            t.SetLocalPosition(length <= dt ? SupportTargetPos : t.LocalPosition() + to * (dt / length));
        }
    }

    Engine::ConfigurableJoint* joint = ConfigurableJoint.Get();
    // The physics removed a joint that carried more than it can: the car lets go.
    if (joint == nullptr && ConnectedToCar) {
        if (CarController* car = ConnectedToCar.Get())
            car->TryConnectDisconnectTrailer();
        else
            ConnectVehicle(nullptr);
    }
    // Clearing the local pointer as well keeps the code below from shortening the limit of a joint
    // that is being destroyed.
    if (joint != nullptr && !ConnectedToCar) {
        Engine::Destroy(joint);
        ConfigurableJoint = nullptr;
        joint = nullptr;
    }

    float motor = 0;
    float brake = 0;
    if (joint != nullptr && joint->LinearLimit().limit > 0) {
        Engine::SoftJointLimit limit = joint->LinearLimit();
        // Each step removes the share dt * ConnectSpeed: at 0.02 s and speed 2 that is 4%, so 1
        // becomes 0.96, then 0.9216. Such shrinking only creeps toward zero, so anything under
        // 0.01 is set to 0, which ends the pull-in phase.
        limit.limit = limit.limit < 0.01f
                          ? 0.0f
                          : Engine::Mathf::Lerp(limit.limit, 0, Engine::Mathf::Clamp01(dt * ConnectSpeed));
        joint->SetLinearLimit(limit);
        motor = 1e-7f;
    } else if (const CarController* car = ConnectedToCar.Get()) {
        // The car's brake reaches the trailer only after the limit has come down to zero; during
        // the pull-in the wheels roll unbraked.
        brake = car->CurrentBrake;
        motor = car->CurrentGear() == 0 ? 0.0f : 1e-7f;
    }
    for (const auto& handle : Wheels) {
        if (Wheel* wheel = handle.Get()) {
            wheel->SetMotorTorque(motor, true);
            wheel->SetBrakeTorque(brake);
        }
    }
}

}  // namespace Tarvik
