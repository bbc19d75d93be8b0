#pragma once
// One wheel of a car. It sits on the object of the engine's wheel collider and measures what the
// drivetrain and the effects need: smoothed and normalised slip, suspension travel, tyre heat, the surface
// under the tyre and the wheel speed. Every physics step it sets the tyre grip from the suspension, the
// surface, the hand brake and the slip, pushes the stored brake torque into the collider and pushes
// against its partner on the axle (anti-roll). Once a frame it places the visible wheel model. Damage
// bends it, and its death makes it fall off the car.
//
// In the main menu (no race controller) it disables itself at creation; the menu controller then drives
// its view once a frame.
//
// The car writes into it through SetMotorTorque, SetBrakeTorque, SetHandBrake and SetSteerAngle; the car's
// set-up configures it through the operations of the "set-up" group below (WheelSetup.cpp).

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "game/Balance/WheelConfigs.h"
#include "game/vehicle/damage/MoveableDO.h"
#include "game/vehicle/ground/GroundConfig.h"

#include <memory>
#include <vector>

namespace Tarvik {

class CarController;
class VehicleController;
class BodyCarPart;

class Wheel : public MoveableDO {
public:
    static constexpr std::string_view StaticTypeName = "Wheel";
    std::string_view TypeName() const override { return StaticTypeName; }
    void Serialize(Engine::Archive& ar) override;

    // Authored in the car's content.
    bool SteeringWheel = false;
    bool DriveWheel = false;   // driven by default; the car re-derives its drive wheels from the drive type
    float MaxBrakeTorque = 0;  // N·m at full pedal
    bool HandBrakeWheel = false;                   // the hand brake acts on this wheel
    Engine::Handle<Engine::GameObject> WheelView;  // parent of the visible wheel model
    Engine::Handle<Engine::GameObject> WheelHub;   // hub model shown in the menu (made at creation)
    float MaxVisualDamageAngle = 5;                // degrees of bend per full health of damage
    float MaxSuspensionWheelAngle = 0;             // degrees of tilt over the suspension travel
    bool DependentSuspension = false;              // the model tilts with its partner as one axle

    Engine::Handle<Engine::WheelCollider> WheelCollider;  // on the wheel's own object, found at creation

    float RPM = 0;                 // collider wheel speed; 0 when it is not a number
    float CurrentForwardSlip = 0;  // smoothed absolute slip
    float CurrentSidewaysSlip = 0;
    float SlipNormalized = 0;         // the larger of the two below
    float ForwardSlipNormalized = 0;  // slip / the curve's extremum slip: 1 at the grip peak
    float SidewaysSlipNormalized = 0;
    float SuspensionPos = 0;                              // 0 fully extended, 1 fully compressed
    float SuspensionPosDiff = 0;                          // change since the previous step
    float WheelTemperature = 0;                           // 0..1, tyre heat from sliding
    Engine::Vector3 HitPoint;                             // last ground contact point
    bool StopEmitFX = false;                              // suppresses the wheel's particles
    bool IsOffRoadTire = false;                           // the fitted tyres are off-road tyres
    GroundConfig::ColliderModificator GroundModificator;  // tyre modifier of the current surface
    Engine::Handle<Wheel> AntiRollWheel;                  // partner on the same axle, set by the car
    bool InHandBrake = false;
    std::shared_ptr<GroundConfig> _CurrentGroundConfig;  // surface under the tyre
    Engine::Handle<Tarvik::BodyCarPart> BodyCarPart;     // paintable part of the wheel model
    std::vector<Engine::Handle<Engine::Renderer>> RendererChilds;
    std::vector<Engine::Handle<Engine::GameObject>> WheelViewObjects;  // direct children of WheelView
    Engine::Handle<Engine::GameObject> BrakeDisck;
    Engine::Handle<Engine::LODGroup> LODGroup;
    Engine::Vector3 OriginalWheelCenter;  // collider set-up taken at creation
    float OriginalWheelRadius = 0;
    Engine::Vector3 OriginalWheelLocalPosition;
    Engine::Quaternion OriginalWheelLocalRotation;
    float AdditionalBodyOffset = 0;      // m outwards for wider body kits
    float AdditionalCamberOffset = 0;    // m outwards from the camber tilt
    WheelColliderConfig ColliderConfig;  // last applied collider set-up
    Engine::Vector3 Position;            // collider world pose
    Engine::Quaternion Rotation;
    Engine::Vector3 LocalPosition;                         // pose position in the wheel object's space
    Engine::Handle<CarController> Car;                     // none under a trailer
    Engine::Handle<VehicleController> Vehicle;             // the car or the trailer above
    Engine::WheelHit Hit;                                  // last ground hit of the collider
    float CurrentRotateAngle = 0;                          // degrees of spin of the wheel model
    static constexpr float TemperatureChangeSpeed = 0.1f;  // per second
    float CurrentBrakeTorque = 0;  // N·m, pushed into the collider in the physics step
    float PrevSuspensionPos = 0;
    float WheelDistance = 0;     // m/s of tyre surface per rpm
    float TargetWheelSpeed = 0;  // RPM * WheelDistance, m/s

    // Driving inputs.
    void SetMotorTorque(float torque, bool force = false);
    void SetBrakeTorque(float input);  // 0..1 of MaxBrakeTorque
    void SetHandBrake(bool on);
    void SetSteerAngle(float angle);  // degrees

    bool IsGrounded() const;
    float Radius() const;
    float CurrentMaxSlip() const;
    bool HasForwardSlip() const;
    bool HasSideSlip() const;
    const std::shared_ptr<GroundConfig>& CurrentGroundConfig() const { return _CurrentGroundConfig; }
    void SetCurrentGroundConfig(const std::shared_ptr<GroundConfig>& config);
    static std::shared_ptr<GroundConfig> DefaultGroundConfig();
    const Engine::WheelHit& GetHit() const { return Hit; }

    // Set-up, from the car's parts and the player's choices. Never called inside a physics step.
    void SetColliderConfig(const WheelColliderConfig& config);
    void SetCamber(float angle);  // degrees
    void SetAdditionalBodyOffset(float offset);
    void SetSpringConfig(const WheelSpring& config);
    void SetSuspensionHeight(float height);  // m; positive lowers the wheel, raising the car
    void SetTiresConfig(const WheelFrictions& config, bool isOffRoad);
    void SetBrakeConfig(float maxBrakeTorque);
    // Replaces the visible wheel model with a copy of `wheelModel` (a template root), mirrored for the
    // right-hand wheels.
    void SetWheelView(const Engine::GameObject& wheelModel, bool mirror);

    // Damage bends the model; death drops the wheel off the car.
    void SetDamage(float damage) override;
    void DoDeath() override;

    // Compression 0..1 of a wheel centre at local height `y` for a collider centre height `centerY` and
    // travel `distance`; 0 without travel.
    static float SuspensionPosition(float y, float centerY, float distance);
    // Grip factors of the physics step: forward and sideways friction stiffness.
    struct Stiffness {
        float Forward = 0;
        float Sideways = 0;
    };
    static Stiffness GripStiffness(float suspensionGrip, float carSpeed, float carSpeedNorm, bool inHandBrake,
                                   float hitForwardSlip, float forwardSlipNormalized,
                                   const GroundConfig::ColliderModificator& modificator);

    template <class F>
    void Fields(F& f) {
        MoveableDO::Fields(f);
        f("SteeringWheel", SteeringWheel);
        f("DriveWheel", DriveWheel);
        f("MaxBrakeTorque", MaxBrakeTorque);
        f("HandBrakeWheel", HandBrakeWheel);
        f("WheelView", WheelView);
        f("WheelHub", WheelHub);
        f("MaxVisualDamageAngle", MaxVisualDamageAngle);
        f("MaxSuspensionWheelAngle", MaxSuspensionWheelAngle);
        f("DependentSuspension", DependentSuspension);
    }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ResetWheel();
    void UpdateView();
    void MenuUpdateView();
    void UpdateGrip();
    void ApplyAntiRoll();
    void CreateHub();
    void ReadPose();
    void PlaceAtOriginal(bool withRotation, float camberAngle);
    Engine::WheelCollider* FindCollider();
    static float Side(const Engine::Transform& t) { return t.LocalPosition().x >= 0 ? 1.0f : -1.0f; }

    float temperatureTarget_ = 0;
    // The body the anti-roll bar pushes, found again when the wheel moves to another parent.
    Engine::Handle<Engine::Rigidbody> antiRollBody_;
    const Engine::Transform* antiRollParent_ = nullptr;
    float camberAngle_ = 0;
    bool inMenu_ = false;
    bool dead_ = false;
    Engine::EventToken menuToken_;
    // The levels of the LOD group as authored: every model replacement starts from them, so a model with
    // fewer levels does not shorten the group for the next one.
    std::vector<Engine::LOD> authoredLODs_;
    bool authoredLODsTaken_ = false;
};

}  // namespace Tarvik
