#pragma once
// The car: a vehicle with engine, gearbox, clutch, brakes, steering and handling help, and the set-up that
// turns a content description and a player's configuration into a drivable, painted car.
//
// Physics step order: the vehicle base step, engine, transmission, brakes, steering, then the steering-wheel
// mesh. The car writes motor torque and steer angle into its wheels; brake torque is stored in the wheel and
// pushed to its collider in the wheel's own step.
//
// Code is split by subject: CarController.cpp (life cycle, visibility, look-ups), CarEngine.cpp,
// CarTransmission.cpp (gearbox, clutch, brakes), CarSteering.cpp and CarSetup.cpp (configuration).

#include "game/Balance/CarConfig.h"
#include "game/Balance/CarControllerConfigs.h"
#include "game/Balance/CarDescription.h"
#include "game/Balance/ColorData.h"
#include "game/Balance/PartDescriptions.h"
#include "game/Balance/TechnicalPartDescription.h"
#include "game/Balance/TechnicalParts.h"
#include "game/vehicle/VehicleController.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class LODGroup;
}

namespace Tarvik {

class BodyCarPart;
class DamageableObject;
class PositioningAIControl;
class TrailerController;
class GameController;

// Orders handles by object id, for maps keyed by a component.
struct HandleOrder {
    template <class T>
    bool operator()(const ::Engine::Handle<T>& a, const ::Engine::Handle<T>& b) const {
        return a.Id() < b.Id();
    }
};

class CarController : public VehicleController, public CarControllerConfigs {
public:
    static constexpr std::string_view StaticTypeName = "CarController";
    std::string_view TypeName() const override { return StaticTypeName; }
    void Serialize(::Engine::Archive& ar) override;

    CarController();
    ~CarController() override;

    // --- Trailer, camera and steering-wheel mesh (authored) ---
    std::int32_t TrailerConnectorMask = 0;
    ::Engine::Handle<::Engine::GameObject> TrailerConnectorPosition;
    float SteerWheelMaxAngle = 0;  // degrees of mesh rotation at full lock
    ::Engine::Handle<::Engine::GameObject> SteerWheel;
    float cameraHeight = 0;
    std::vector<::Engine::Handle<::Engine::GameObject>> CarCameraPositions =
        std::vector<::Engine::Handle<::Engine::GameObject>>(3);
    float SteerWheelStartXAngle = 0;  // degrees, the mesh's initial tilt
    ::Engine::Event<> OnConnectTrailer;
    bool CanConnectTrailer = false;
    ::Engine::Handle<TrailerController> ConnectedTrailer;
    ::Engine::Handle<TrailerController> NearestTrailer;
    bool IsFinished = false;  // set by the race when the car has finished
    ::Engine::Handle<Tarvik::PositioningAIControl> PositioningAI;

    // --- Body, paint, detail levels ---
    std::vector<::Engine::Handle<BodyCarPart>> BodyParts;  // one per body kit of the model
    ::Engine::Handle<::Engine::LODGroup> CarLodGroup;
    ::Engine::Handle<::Engine::GameObject> _ParentForBodyParts;
    std::shared_ptr<Tarvik::CarDescription> _CarDescription;
    ColorData BodyColor = DefaultPaint();
    ColorData WheelsColor = DefaultPaint();
    std::array<DecalData, Tarvik::CarDescription::DecalSlots> Decals =
        Tarvik::CarDescription::DefaultDecalSlots();
    ::Engine::Handle<BodyCarPart> SelectedBody;
    float LastCheckVisibleTime = 0;
    bool _VehicleIsVisible = false;
    std::shared_ptr<WheelDescription> SelectedWheels;
    float MassMultiplier = 1;
    float DriveTypeAdditionalMass = 0;
    std::map<::Engine::Handle<Wheel>, float, HandleOrder> WheelsTorquePercent;  // share per drive wheel

    // --- Engine ---
    EngineConfig Engine;
    TurboConfig Turbo;
    BoostConfig Boost;
    ::Engine::Handle<DamageableObject> EngineDamageableObject;
    float EngineRPM = 0;
    float TargetRPM = 0;
    float EngineLoad = 0;  // -1..1, negative while the engine is being slowed
    float TCSPower = 0;    // 0..1, 0 = traction control off
    ::Engine::Event<> BackFireAction;
    float LastBackfireTime = 0;
    float CutOffTimer = 0;
    bool InCutOff = false;
    float CurrentAcceleration = 0;  // effective throttle after pedal choice and engine health
    float CurrentTurbo = 0;         // boost pressure 0..1
    float ECUMultiplier = 1;
    float CurrentBrake = 0;  // effective brake pedal
    std::int32_t BoostCount = 0;
    float BoostTimer = 0;
    bool InBoost = false;
    float TCSMultiplayer = 1;  // traction-control torque factor

    // --- Steering and brakes ---
    SteerConfig Steer;
    BrakesConfig Brakes;
    float AbsPower = 0;  // 0..1, 0 = anti-lock braking off
    float PrevSteerAngle = 0;
    float CurrentSteerAngle = 0;                          // degrees, positive to the right
    std::vector<::Engine::Handle<Wheel>> SteeringWheels;  // the wheels flagged as steering, in order
    bool ABSIsActive = false;
    float TargetHorizontal = 0;  // steering value matching the slide (steering-wheel devices)

    // --- Gearbox and clutch ---
    GearboxConfig Gearbox;
    ClutchConfig Clutch;
    ::Engine::Event<int> OnChangeGearAction;  // the new gear, whenever it changes
    int _CurrentGear = 0;                     // -1 reverse, 0 neutral, 1..n forward
    std::vector<float> AllGearsRatio;         // by gear + 1: reverse (negative), neutral (0), forward gears
    float ChangeGearTimer = 0;                // s left of the running shift
    std::vector<::Engine::Handle<Wheel>> DriveWheels;
    float LastIncreaseGearTime = 0;

    // --- Properties ---
    // The content description: cached; else the first available car whose asset name occurs in this
    // object's name. None when nothing matches (looked up again next time).
    std::shared_ptr<Tarvik::CarDescription> CarDescription();
    int PlayerIndex() const;     // 0 for player 1's car and outside a race, else 1
    bool RaceIsStarted() const;  // of the race controller
    float MaxRPM() const { return Engine.MaxRPM; }
    float MinRPM() const { return Engine.MinRPM; }
    // Torque factor of the engine at its speed, with turbo, boost, traction control and ECU.
    float CurrentMotorTorque() const;
    float EngineHealth() const;       // 0..1 of the engine part, 1 without one
    bool InHandBrake() const;         // of the driver port
    float HorizontalControl() const;  // steering of the driver port, 0 without one
    int CurrentGear() const { return _CurrentGear; }
    void SetCurrentGear(int gear);  // raises OnChangeGearAction when the gear changes
    int CurrentGearIndex() const { return _CurrentGear + 1; }
    bool InChangeGear() const { return ChangeGearTimer > 0; }
    // Whether the gearbox shifts by itself: phones, the automatic setting, computer drivers.
    bool IsAutomaticGearbox() const;
    // The "View" child that holds the body kits; made when missing.
    ::Engine::Transform& ParentForBodyParts();

    // --- Operations ---
    void NextGear();
    void PrevGear();
    // Raises BackFireAction with the engine's probability, at most one draw per 0.2 s.
    void PlayBackfireWithProbability();
    virtual void TryConnectDisconnectTrailer();

    bool VehicleIsVisible() override;
    void ResetVehicle() override;

    // --- Set-up (CarSetup.cpp) ---
    void InitParts(const CarConfig& config);
    void InitParts();
    void SetBodyPart(int index);
    void SetWheelPart(std::shared_ptr<WheelDescription> wheel);
    void SetTechnicalPart(const TechnicalPartDescription& part, float lerpLevel);
    void SetDriveType(const DriveTypeDescription& driveType, float axisTorqueShare);
    void SetSuspensionHeight(float value);
    void SetFCamberPercent(float value);
    void SetRCamberPercent(float value);
    void SetColors(const CarConfig& config);
    void SetColors(const ColorData& body, const ColorData& wheels, std::span<const DecalData> decals);
    void SetColor(const ColorData& color);
    void SetWheelsColor(const ColorData& color);
    void SetDecal(int layer, const DecalData& decal, bool highlight);
    void SetEngineSFX(const std::string& engineEvent);  // audio event path
    void SetEngineConfig(const EngineConfig& config) { Engine = config; }
    void SetTurboConfig(const TurboConfig& config) { Turbo = config; }
    void SetGearboxConfig(const GearboxConfig& config);
    void SetBoostConfig(const BoostConfig& config);
    void UpdateTransmissionConfig();

    template <class F>
    void Fields(F& f) {
        VehicleController::Fields(f);
        f("TrailerConnectorMask", TrailerConnectorMask);
        f("TrailerConnectorPosition", TrailerConnectorPosition);
        f("SteerWheelMaxAngle", SteerWheelMaxAngle);
        f("SteerWheel", SteerWheel);
        f("cameraHeight", cameraHeight);
        f("CarCameraPositions", CarCameraPositions);
        f("SteerWheelStartXAngle", SteerWheelStartXAngle);
        f("BodyParts", BodyParts);
        f("CarLodGroup", CarLodGroup);
        f("EngineDamageableObject", EngineDamageableObject);
        f("Engine", Engine);
        f("Turbo", Turbo);
        f("Boost", Boost);
        f("Steer", Steer);
        f("Brakes", Brakes);
        f("Gearbox", Gearbox);
        f("Clutch", Clutch);
    }

    // --- Pure pieces of the steps, exposed for their tests ---
    // The speed of the driven wheels that matches the engine in a gear of `ratio`; 0 in neutral.
    static float EngineMatchedWheelRPM(float engineRPM, float ratio);
    // Top-gear limiter fade: 1 up to 300 rpm below the cut-off, 0 at it.
    static float CutOffTorqueFactor(float engineRPM, float cutOffRPM);
    // Traction-control target from the largest spinning slip and the driven wheels' mean |rpm|.
    static float TCSTarget(float tcsPower, float maxSlip, float meanAbsRPM);
    // Drift-assist yaw factor for a slide of |angle| degrees against `driftLimit`.
    static float DriftAssistFactor(float absVelocityAngle, float driftLimit);
    // Steering-wheel device: how far the player's wheel `h` has moved from `target` toward the end stop.
    static float DeviceSteerOffset(float h, float target);
    // Steer angle (degrees, positive right) of a front wheel `lateral` m right of the car's centre line and
    // `wheelbase` m ahead of the rear axle, turning round the same centre as the front axle's middle does at
    // `angle`: the wheel on the inside of the turn steers more than the outer one, so neither scrubs.
    static float AckermannAngle(float angle, float lateral, float wheelbase);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(::Engine::Collider& other) override;
    void OnTriggerExit(::Engine::Collider& other) override;

private:
    void EngineStep();
    void TransmissionStep();
    void BrakeStep();
    void SteeringStep();
    void StandardSteering(::Engine::Vector3& angularVelocity, bool inHelpWindow, bool steerGrounded);
    void DeviceSteering(::Engine::Vector3& angularVelocity, bool inHelpWindow, bool steerGrounded);
    ::Engine::Vector3 YawHelp(::Engine::Vector3 angularVelocity, float steer);
    bool SteeringWheelDeviceActive() const;  // the player drives with a steering-wheel device
    void UpdateSteerWheelMesh();
    void SetWheelSteerAngles();  // every steering wheel's angle from CurrentSteerAngle
    void OnChangeShadowSettings(int level);
    void ApplyCarLODHeights();  // the car's screen heights on every detail-level group below it
    // A fresh pull of the hand brake at rest next to a trailer couples or uncouples it.
    void TrailerHandBrakeStep();
    bool trailerHandBrake_ = false;
    ::Engine::Routine OnStartRace();
    bool HasGearTable() const { return !AllGearsRatio.empty(); }
    float GearRatio(int gear) const;  // 0 outside the table
    int TopGear() const { return static_cast<int>(AllGearsRatio.size()) - 2; }
    float MeanDriveWheelRPM() const;

    ::Engine::EventToken shadowToken_;
};

}  // namespace Tarvik
