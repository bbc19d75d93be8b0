#include "game/race/CameraController.h"

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/input/UserInput.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

namespace Tarvik {

namespace {

Engine::Transform* Node(const Engine::Handle<Engine::GameObject>& handle) {
    Engine::GameObject* node = handle.Get();
    return node ? &node->GetTransform() : nullptr;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The rotation looking along `direction` flattened to the ground plane; identity when it is vertical.
Engine::Quaternion FlatLook(Engine::Vector3 direction) {
    direction.y = 0;
    if (direction.SqrMagnitude() < 1e-10f)
        return Engine::Quaternion::Identity();
    return Engine::Quaternion::LookRotation(direction.Normalized(), Engine::Vector3::Up());
}

}  // namespace

void CameraPreset::Init() {
    if (Engine::GameObject* marker = CameraLocalPosition.Get()) {
        LocalPosition = marker->GetTransform().LocalPosition();
        LocalRotation = marker->GetTransform().LocalRotation();
        Engine::Destroy(*marker);
    }
}

bool CameraController::Initialize(CarController* car) {
    return InitializePlayer::Initialize(car);
}

const CameraPreset* CameraController::ActivePreset() const {
    if (ActivePresetIndex < 0 || ActivePresetIndex >= static_cast<int>(CameraPresets.size()))
        return nullptr;
    return &CameraPresets[static_cast<std::size_t>(ActivePresetIndex)];
}

float CameraController::DriftTurn(float velocityAngle, float multiplier) {
    const float r = Clamp01((180 - std::fabs(velocityAngle)) / 90);
    return velocityAngle + r * (velocityAngle * multiplier - velocityAngle);
}

void CameraController::Awake() {
    InitializePlayer::Awake();
    for (CameraPreset& preset : CameraPresets)
        preset.Init();
    ActivePresetIndex = 0;
    UpdateActiveCamera(true);
}

void CameraController::UpdateActiveCamera(bool fastCameraRotation) {
    const CameraPreset* preset = ActivePreset();
    if (!preset)
        return;
    SqrMinDistance = preset->MinDistanceForRotation * preset->MinDistanceForRotation;
    if (!fastCameraRotation)
        return;
    if (preset->EnableRotation) {
        CarController* car = Car.Get();
        TargetHorizontalRotation =
            car ? FlatLook(car->GetTransform().Forward()) : Engine::Quaternion::Identity();
        if (Engine::Transform* yaw = Node(HorizontalRotation))
            yaw->SetRotation(TargetHorizontalRotation);
        if (Engine::Transform* pitch = Node(VerticalRotation))
            pitch->SetLocalRotation(Engine::Quaternion::Identity());
    }
    if (Engine::Transform* view = Node(CameraViewTransform)) {
        view->SetLocalPosition(preset->LocalPosition);
        view->SetLocalRotation(preset->LocalRotation);
    }
    LocalCameraPos = preset->LocalPosition;
}

void CameraController::Start() {
    InitializePlayer::Start();
    StartRoutine(StartUp());
}

Engine::Routine CameraController::StartUp() {
    while (!Car.Get())
        co_await Engine::Wait::NextFrame();
    CarController& car = *Car.Get();
    GetTransform().SetPositionAndRotation(TargetPoint(), car.GetTransform().Rotation());
    if (Engine::Transform* yaw = Node(HorizontalRotation))
        yaw->SetRotation(Engine::Quaternion::Identity());
    TargetHorizontalRotation = Engine::Quaternion::Identity();
    if (Engine::Transform* pitch = Node(VerticalRotation))
        pitch->SetLocalRotation(Engine::Quaternion::Identity());
    car.ResetVehicleAction.AddAction(
        *this, [this] { OnResetCar(); }, Order::Normal);
    while (Car.Get() && !Car->CarControl())
        co_await Engine::Wait::NextFrame();
    if (!Car.Get())
        co_return;
    UserControl = Car->UserInput;
    UpdateActiveCamera(true);
    started_ = true;
}

Engine::Vector3 CameraController::TargetPoint() const {
    const CarController* car = Car.Get();
    if (!car || !car->RB.Get())
        return GetTransform().Position();
    const Engine::Transform& t = car->GetTransform();
    return t.Position() + t.Up() * car->cameraHeight;
}

void CameraController::OnResetCar() {
    CarController* car = Car.Get();
    if (!car)
        return;
    GetTransform().SetPositionAndRotation(TargetPoint(), car->GetTransform().Rotation());
    if (Engine::Transform* yaw = Node(HorizontalRotation))
        yaw->SetRotation(Engine::Quaternion::Identity());
    if (Engine::Transform* pitch = Node(VerticalRotation))
        pitch->SetLocalRotation(Engine::Quaternion::Identity());
    const CameraPreset* preset = ActivePreset();
    if (preset && preset->EnableRotation)
        UpdateActiveCamera(true);
}

void CameraController::FixedUpdate() {
    const CarController* car = Car.Get();
    if (!car)
        return;
    float d = 0;
    if (car->VehicleIsGrounded) {
        const float slide = std::sin(std::fabs(car->VelocityAngle) * Engine::Mathf::Deg2Rad);
        d = Clamp01((slide - 0.3f) / 0.7f);
    }
    DriftPowerNorm += (d - DriftPowerNorm) * 0.02f;
}

void CameraController::Follow(CarController& car, const CameraPreset& preset, float blend) {
    Engine::Transform& root = GetTransform();
    const Engine::Transform& carTransform = car.GetTransform();
    Engine::Quaternion target;
    if (!preset.EnableRotation) {
        target = Engine::Quaternion::Identity();
    } else if (preset.OnlyYRotation) {
        const Engine::Vector3 direction =
            car.CurrentSpeed > 3 ? TargetPoint() - root.Position() : carTransform.Forward();
        TargetHorizontalRotation = FlatLook(direction);
        target = TargetHorizontalRotation;
    } else if (car.VehicleIsGrounded) {
        AdditionalRot = Engine::Quaternion::Identity();
        if (car.CurrentSpeed > 3) {
            const float turn = car.CurrentGear() < 0
                                   ? 180.0f
                                   : DriftTurn(car.VelocityAngle, preset.AdditionalRotationMultiplier);
            AdditionalRot = Engine::Quaternion::AngleAxis(turn, Engine::Vector3::Up());
        }
        target = carTransform.Rotation() * AdditionalRot;
    } else {
        Engine::Vector3 velocity;
        if (const Engine::Rigidbody* body = car.RB.Get())
            velocity = body->Velocity();
        const Engine::Vector3 flat{velocity.x, 0, velocity.z};
        target = flat.SqrMagnitude() >= SqrMinDistance && velocity.SqrMagnitude() > 1e-10f
                     ? Engine::Quaternion::LookRotation(velocity.Normalized(), Engine::Vector3::Up())
                     : FlatLook(carTransform.Forward());
    }
    root.SetRotation(Engine::Quaternion::Slerp(root.Rotation(), target, blend));
}

void CameraController::LateUpdate() {
    CarController* car = Car.Get();
    const CameraPreset* preset = ActivePreset();
    if (!started_ || !car || !preset)
        return;
    const float dt = Engine::Time::DeltaTime();
    const float blend = Clamp01(preset->SetRotationSpeed * dt);

    // The view sits behind the car: no orbit yet, so the yaw and pitch nodes ease back to rest.
    if (Engine::Transform* yaw = Node(HorizontalRotation))
        yaw->SetLocalRotation(
            Engine::Quaternion::Slerp(yaw->LocalRotation(), Engine::Quaternion::Identity(), blend));
    if (Engine::Transform* pitch = Node(VerticalRotation))
        pitch->SetLocalRotation(
            Engine::Quaternion::Slerp(pitch->LocalRotation(), Engine::Quaternion::Identity(), blend));

    Follow(*car, *preset, blend);
    GetTransform().SetPosition(TargetPoint());

    const float s = Clamp01(car->CurrentSpeedNorm + DriftPowerNorm * 0.5f);
    if (preset->EnableVelocityOffset) {
        if (Engine::Transform* pitch = Node(VerticalRotation))
            pitch->SetLocalPosition(preset->VelocityOffset * s);
    }
    if (Engine::Camera* camera = MainCamera.Get()) {
        const float fov = FovMultiplier * ((car->InBoost ? preset->BoostFOV : preset->StandardFOV) +
                                           s * preset->SpeedFOVOffset);
        const float k = Clamp01(preset->ChangeFovSpeed * dt);
        camera->SetFieldOfView(camera->FieldOfView() + (fov - camera->FieldOfView()) * k);
    }
    if (Engine::Transform* view = Node(CameraViewTransform))
        view->SetLocalPosition(LocalCameraPos);
}

}  // namespace Tarvik
