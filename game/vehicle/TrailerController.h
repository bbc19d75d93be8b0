#pragma once
// A towed vehicle. A car couples it with a six-axis joint between the two connector points, pulls the
// joint's free length in over time and passes its brake on to the trailer's wheels; the support leg folds
// up while coupled. Uncoupling, or a joint that breaks under load, removes the joint and lowers the leg.

#include "engine/math/Vector.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/JointTypes.h"
#include "engine/scene/GameObject.h"
#include "game/vehicle/VehicleController.h"

namespace Tarvik {

class CarController;
class CarLighting;

struct ConfigurableJointConfig {
    Engine::Vector3 Axis{0, 1, 0};
    Engine::ConfigurableJointMotion XMotion = Engine::ConfigurableJointMotion::Locked;
    Engine::ConfigurableJointMotion YMotion = Engine::ConfigurableJointMotion::Limited;
    Engine::ConfigurableJointMotion ZMotion = Engine::ConfigurableJointMotion::Locked;
    Engine::ConfigurableJointMotion AngularXMotion = Engine::ConfigurableJointMotion::Limited;
    Engine::ConfigurableJointMotion AngularYMotion = Engine::ConfigurableJointMotion::Limited;
    Engine::ConfigurableJointMotion AngularZMotion = Engine::ConfigurableJointMotion::Limited;
    float HighAngularXLimit = 100;  // degrees
    float LowAngularXLimit = -100;
    float AngularYLimit = 20;
    float AngularZLimit = 13;
    float BrakeForce = 5000000;   // N at which the coupling breaks
    float BreakTorque = 5000000;  // N·m

    template <class F>
    void Fields(F& f) {
        f("Axis", Axis);
        f("XMotion", XMotion);
        f("YMotion", YMotion);
        f("ZMotion", ZMotion);
        f("AngularXMotion", AngularXMotion);
        f("AngularYMotion", AngularYMotion);
        f("AngularZMotion", AngularZMotion);
        f("HighAngularXLimit", HighAngularXLimit);
        f("LowAngularXLimit", LowAngularXLimit);
        f("AngularYLimit", AngularYLimit);
        f("AngularZLimit", AngularZLimit);
        f("BrakeForce", BrakeForce);
        f("BreakTorque", BreakTorque);
    }
};

class TrailerController : public VehicleController {
public:
    static constexpr std::string_view StaticTypeName = "TrailerController";
    std::string_view TypeName() const override { return StaticTypeName; }
    void Serialize(Engine::Archive& ar) override;

    Engine::Handle<Engine::GameObject> TrailerConnectorPosition;  // a direct child of the trailer's root
    Engine::Handle<Engine::GameObject> TrailerSupportObject;
    Engine::Vector3 ConnectedSupportPosition;
    Engine::Vector3 DisconnectedSupportPosition;
    float ConnectSpeed = 2;  // per second
    ConfigurableJointConfig JointConfig;
    Engine::Handle<Tarvik::CarLighting> CarLighting;
    Engine::Handle<CarController> ConnectedToCar;
    Engine::Handle<Engine::ConfigurableJoint> ConfigurableJoint;
    Engine::Vector3 SupportTargetPos;

    // Couples to `car`, or uncouples with none.
    void ConnectVehicle(CarController* car);

    // The trailer is drawn whenever it is in the scene; its wheels place their models every frame.
    bool VehicleIsVisible() override { return true; }

    template <class F>
    void Fields(F& f) {
        VehicleController::Fields(f);
        f("TrailerConnectorPosition", TrailerConnectorPosition);
        f("TrailerSupportObject", TrailerSupportObject);
        f("ConnectedSupportPosition", ConnectedSupportPosition);
        f("DisconnectedSupportPosition", DisconnectedSupportPosition);
        f("ConnectSpeed", ConnectSpeed);
        f("JointConfig", JointConfig);
        f("CarLighting", CarLighting);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void CreateJoint(CarController& car);
};

}  // namespace Tarvik
