#pragma once
// The chase camera of one local player. It follows the car smoothly from behind, turns with the car's slide
// in a drift, looks back while reversing, follows the flight path while airborne, and widens its view with
// speed and boost.
//
// The camera is a small tree: the rig root (this component) sits at the car's target point and turns
// toward the follow direction; below it, nested in order, the yaw node `HorizontalRotation`, the pitch node
// `VerticalRotation` (which also takes the speed offset), the view node `CameraViewTransform` (the active
// preset's pose) and the shake node `CameraShakeTransform` with the camera itself.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/race/InitializePlayer.h"

#include <string>
#include <vector>

namespace Tarvik {

class UserInput;

// One view of the camera; authored in the camera's template.
struct CameraPreset {
    std::string ViewName;
    // Marker whose local pose is the view's pose; removed when the camera is created.
    Engine::Handle<Engine::GameObject> CameraLocalPosition;
    bool EnableRotation = false;          // the view turns with the car
    bool OnlyYRotation = false;           // the follow direction is the horizontal direction toward the car
    float MinDistanceForRotation = 0.1f;  // m/s: slower, an airborne car is followed by its heading
    float SetRotationSpeed = 5;
    float AdditionalRotationMultiplier = 0.5f;  // share of the slide angle the view turns by in a drift
    float StandardFOV = 60;
    float BoostFOV = 75;
    float SpeedFOVOffset = 30;
    float ChangeFovSpeed = 5;
    bool EnableVelocityOffset = true;
    Engine::Vector3 VelocityOffset;  // offset at full speed

    // The view's local pose, taken from the marker by Init.
    Engine::Vector3 LocalPosition;
    Engine::Quaternion LocalRotation;

    void Init();

    template <class F>
    void Fields(F& f) {
        f("ViewName", ViewName);
        f("CameraLocalPosition", CameraLocalPosition);
        f("EnableRotation", EnableRotation);
        f("OnlyYRotation", OnlyYRotation);
        f("MinDistanceForRotation", MinDistanceForRotation);
        f("SetRotationSpeed", SetRotationSpeed);
        f("AdditionalRotationMultiplier", AdditionalRotationMultiplier);
        f("StandardFOV", StandardFOV);
        f("BoostFOV", BoostFOV);
        f("SpeedFOVOffset", SpeedFOVOffset);
        f("ChangeFovSpeed", ChangeFovSpeed);
        f("EnableVelocityOffset", EnableVelocityOffset);
        f("VelocityOffset", VelocityOffset);
    }
};

class CameraController : public InitializePlayer {
    ENGINE_COMPONENT(CameraController)

public:
    std::vector<CameraPreset> CameraPresets;
    Engine::Handle<Engine::GameObject> HorizontalRotation;
    Engine::Handle<Engine::GameObject> VerticalRotation;
    Engine::Handle<Engine::GameObject> CameraViewTransform;
    Engine::Handle<Engine::GameObject> CameraShakeTransform;
    Engine::Handle<Engine::Camera> MainCamera;

    int ActivePresetIndex = -1;
    float SqrMinDistance = 0;
    Engine::Handle<Tarvik::UserInput> UserControl;  // the car's human driver; read by handle, it may go first
    float FovMultiplier = 1;
    float DriftPowerNorm = 0;          // 0..1, smoothed drift strength
    Engine::Vector3 LocalCameraPos;    // the view's local rest position
    Engine::Quaternion AdditionalRot;  // the drift and reverse turn of the follow direction
    Engine::Quaternion TargetHorizontalRotation;

    bool Initialize(CarController* car) override;
    // Makes preset ActivePresetIndex active; `fastCameraRotation` also puts the view into its pose at once.
    void UpdateActiveCamera(bool fastCameraRotation);
    const CameraPreset* ActivePreset() const;

    // The turn of the follow direction in degrees for a slide of `velocityAngle` degrees: a share of the
    // slide in a drift, the whole slide when the car goes backwards.
    static float DriftTurn(float velocityAngle, float multiplier);

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("CameraPresets", CameraPresets);
        f("HorizontalRotation", HorizontalRotation);
        f("VerticalRotation", VerticalRotation);
        f("CameraViewTransform", CameraViewTransform);
        f("CameraShakeTransform", CameraShakeTransform);
        f("MainCamera", MainCamera);
    }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    Engine::Routine StartUp();
    Engine::Vector3 TargetPoint() const;
    void OnResetCar();
    void Follow(CarController& car, const CameraPreset& preset, float blend);

    bool started_ = false;
};

}  // namespace Tarvik
