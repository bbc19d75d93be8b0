#pragma once
// Base of every driven body (the car, a towed trailer): it sits next to the rigid body on the vehicle's root
// object, owns the wheel list, measures speed, slide angle and ground contact every physics step, steers the
// body in flight, lowers its drag in another car's slipstream, announces contacts, puts the vehicle back on
// its wheels on reset and holds the driver port.
//
// In the main menu (no race controller) the component disables itself: the car only settles vertically on
// its suspension and none of the steps below run.
//
// Fields hold handles to components of other libraries by forward declaration, so this header stays light;
// the field list is serialised in the .cpp, where those types are complete.

#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/ActionsWithOrder.h"
#include "game/vehicle/ICarControl.h"

#include <vector>

namespace Engine {
class Rigidbody;
struct Collision;
class Collider;
}  // namespace Engine

namespace Tarvik {

class Wheel;
class UserInput;

class VehicleController : public Engine::Component {
public:
    static constexpr std::string_view StaticTypeName = "VehicleController";
    std::string_view TypeName() const override { return StaticTypeName; }
    void Serialize(Engine::Archive& ar) override;

    VehicleController();
    ~VehicleController() override;

    // Authored.
    bool ShowBoundsGizmo = false;
    std::vector<Engine::Handle<Wheel>> Wheels;  // on a car: 0, 1 the front pair, 2, 3 the rear pair
    Engine::Handle<Engine::GameObject> COM;     // its local position is the centre of mass

    Engine::Event<VehicleController&, const Engine::Collision&> CollisionAction;      // every contact begin
    Engine::Event<VehicleController&, const Engine::Collision&> CollisionStayAction;  // every contact stay
    ActionsWithOrder ResetVehicleAction;  // run phase by phase by ResetVehicle

    bool IsAI = false;  // the current driver is a computer driver
    Engine::Handle<Engine::Rigidbody> RB;
    float AwakeMass = 0;    // kg, taken at creation
    float AwakeDrag = 0;    // linear drag taken at creation; the slipstream scales it
    Engine::Bounds Bounds;  // union of the mesh boxes; centre in the vehicle's local space
    float Size = 0;         // largest extent of Bounds
    Engine::Handle<Tarvik::UserInput> UserInput;  // the human driver when the port is one
    Engine::InterfaceHandle<ICarControl> _CarControl;

    bool VehicleIsGrounded = false;
    float CurrentSpeed = 0;       // m/s
    float CurrentSpeedNorm = 0;   // CurrentSpeed / 100, clamped to 0..1
    float VelocityAngle = 0;      // degrees -180..180, positive when moving to the right of the nose
    float PrevVelocityAngle = 0;  // of the previous step
    float LastCollisionTime = 0;  // s since the scene loaded
    float LastGroundedTime = 0;
    float SlipStreamDragUpdateTimer = 0;  // s since the last slipstream probe
    Engine::RaycastHit SlipStreamHit;     // of the last probe; no collider when it hit nothing

    // The driver port. Setting another one destroys the old port's component (a player's input or a
    // computer driver) and keeps IsAI and UserInput in step.
    ICarControl* CarControl() const;
    void SetCarControl(ICarControl* port);

    // Lift above a start point that puts the car on its wheels.
    Engine::Vector3 SpawnOffset() const;
    // CurrentSpeed in km/h or mph, by the measurement setting.
    float SpeedInHour() const;
    // 0 below 1 m/s; +1 moving forwards, -1 backwards.
    int VehicleDirection() const;

    // Whether any renderer of the vehicle is on screen; the base knows no renderers.
    virtual bool VehicleIsVisible();
    // Stops and uprights the vehicle 2 m higher, keeping its compass heading, then runs the reset hooks.
    virtual void ResetVehicle();

    template <class F>
    void Fields(F& f) {
        f("ShowBoundsGizmo", ShowBoundsGizmo);
        f("Wheels", Wheels);
        f("COM", COM);
    }

    // Pure helpers of the step, exposed for their tests.
    // Signed horizontal angle in degrees from `forward` to `velocity` (y ignored), positive clockwise seen
    // from above; 0 below 1 m/s of horizontal speed, exactly backwards gives -180.
    static float HorizontalVelocityAngle(Engine::Vector3 velocity, Engine::Vector3 forward);
    // Drag factor behind a car `hitDistance` ahead at `speed`: 0.5 right behind, 1 at one second's travel.
    static float SlipStreamDragFactor(float hitDistance, float speed);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionStay(const Engine::Collision& collision) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    void AirControl();
    void SlipStream();
    void MeasureBounds();
    bool AnyWheelGrounded() const;  // a dead wheel never is
};

}  // namespace Tarvik
