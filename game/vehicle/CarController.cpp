#include "game/vehicle/CarController.h"

#include "engine/physics/Collider.h"
#include "engine/render/LODGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/race/GameController.h"
#include "game/vehicle/BodyCarPart.h"

namespace Tarvik {

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::Serialize(::Engine::Archive& ar) {
    ::Engine::SerializeFields(ar, *this);
}

std::shared_ptr<Tarvik::CarDescription> CarController::CarDescription() {
    return _CarDescription;
}

int CarController::PlayerIndex() const {
    auto* game = GameController::Instance();
    return !game || game->Player1Car.Get() == this ? 0 : 1;
}

bool CarController::RaceIsStarted() const {
    auto* game = GameController::Instance();
    return game && game->RaceIsStarted;
}

float CarController::CurrentMotorTorque() const {
    return 0;
}

float CarController::EngineHealth() const {
    return 1;
}

bool CarController::InHandBrake() const {
    auto* port = CarControl();
    return port && port->HandBrake();
}

float CarController::HorizontalControl() const {
    auto* port = CarControl();
    return port ? port->Horizontal() : 0.0f;
}

void CarController::SetCurrentGear(int gear) {
    if (gear == _CurrentGear)
        return;
    _CurrentGear = gear;
    OnChangeGearAction.SafeInvoke(gear);
}

bool CarController::IsAutomaticGearbox() const {
    return IsAI;
}

::Engine::Transform& CarController::ParentForBodyParts() {
    return GetTransform();
}

void CarController::NextGear() {}
void CarController::PrevGear() {}
void CarController::PlayBackfireWithProbability() {}
void CarController::TryConnectDisconnectTrailer() {}

bool CarController::VehicleIsVisible() {
    return _VehicleIsVisible;
}

void CarController::ResetVehicle() {
    VehicleController::ResetVehicle();
    EngineRPM = Engine.MinRPM;
    SetCurrentGear(0);
}

float CarController::EngineMatchedWheelRPM(float engineRPM, float ratio) {
    return ratio != 0 ? engineRPM / ratio : 0.0f;
}

float CarController::CutOffTorqueFactor(float engineRPM, float cutOffRPM) {
    (void)engineRPM;
    (void)cutOffRPM;
    return 1;
}

float CarController::TCSTarget(float tcsPower, float maxSlip, float meanAbsRPM) {
    (void)tcsPower;
    (void)maxSlip;
    (void)meanAbsRPM;
    return 1;
}

float CarController::DriftAssistFactor(float absVelocityAngle, float driftLimit) {
    (void)absVelocityAngle;
    (void)driftLimit;
    return 1;
}

float CarController::DeviceSteerOffset(float h, float target) {
    (void)h;
    (void)target;
    return 0;
}

void CarController::Awake() {
    VehicleController::Awake();
}

void CarController::Start() {
    VehicleController::Start();
}

void CarController::FixedUpdate() {
    VehicleController::FixedUpdate();
}

void CarController::OnDestroy() {}

void CarController::OnTriggerEnter(::Engine::Collider& other) {
    VehicleController::OnTriggerEnter(other);
}

void CarController::OnTriggerExit(::Engine::Collider& other) {
    VehicleController::OnTriggerExit(other);
}

}  // namespace Tarvik
