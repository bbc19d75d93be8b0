#pragma once
// The race camera of one local player. It offers a list of views (chase views at several distances, views
// from points fixed on the car), switched by the player's change-view input and remembered across races;
// it follows the car smoothly, turns with the car's slide in a drift, looks back while reversing, follows
// the flight path while airborne, lets the player orbit the view by mouse, touch or stick and brings it
// back behind the car afterwards, pushes the view with acceleration and braking, lifts it with vertical
// motion, widens the field of view with speed and boost, shakes at speed, turns the player's minimap and
// sets the viewports of split-screen play.
//
// The camera is a small tree: the rig root (this component) sits at the car's target point and turns
// toward the follow direction; below it, nested in order, the yaw node `HorizontalRotation`, the pitch node
// `VerticalRotation` (which also takes the speed offset), the view node `CameraViewTransform` (the active
// preset's pose plus the acceleration and vertical offsets) and the shake node `CameraShakeTransform` with
// the main camera. The display camera and the minimap camera sit under nodes of their own; the minimap
// camera draws into the player's texture of `MinimapTextures`, which the display's minimap picture shows.

#include "engine/audio/EventEmitter.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Image.h"
#include "game/race/InitializePlayer.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tarvik {

class UserInput;

// One view of the camera; authored in the camera's template.
struct CameraPreset {
    std::string ViewName;
    bool CarCameraPosition = false;  // the view sits at one of the car's camera points
    int IndexCameraPosition = 0;     // which one
    // Marker whose local pose is the view's pose; removed when the camera is created.
    Engine::Handle<Engine::GameObject> CameraLocalPosition;
    bool NeedCheckObstacles = true;

    // Acceleration pushes the view back, braking forward; the pitch follows `GForceAngle` (degrees by
    // smoothed speed change).
    bool EnableGForceOffset = false;
    float AccelerationGForceMultiplier = 20;
    float BrakeGForceMultiplier = 10;
    Engine::AnimationCurve GForceAngle;
    float GForceSmoothSpeed = 1;

    // Vertical motion lifts or lowers the view.
    bool EnableVerticalGForce = false;
    float VerticalOffsetMultiplier = 5;
    float ChangeVerticalOffsetSpeed = 2;
    float UpMaxOffset = 1;
    float DownMaxOffset = 0.3f;

    bool EnableVelocityOffset = true;
    Engine::Vector3 VelocityOffset;  // offset at full speed

    bool EnableRotation = false;   // the view turns with the car and can be orbited
    bool OnlyYRotation = false;    // the follow direction is the horizontal direction toward the car
    float MinVerticalAngle = -15;  // pitch orbit limits, degrees
    float MaxVerticalAngle = 40;
    float MinDistanceForRotation = 0.1f;  // m/s: slower, an airborne car is followed by its heading
    float SetRotationSpeed = 5;
    float AdditionalRotationMultiplier = 0.5f;  // share of the slide angle the view turns by in a drift
    float DriftRollRotation = 5;                // degrees of roll at full slide, with tilt in drift on

    float StandardFOV = 60;
    float BoostFOV = 75;
    float SpeedFOVOffset = 30;
    float ChangeFovSpeed = 5;

    bool EnableShake = true;
    Engine::Vector2 ShakeCameraRadius{0.08f, 0.08f};
    float ShakeSpeed = 1;
    float MinSpeedForStartShake = 15;  // m/s
    float MaxSpeedForMaxShake = 60;    // m/s

    // The view's local pose: zero for a car-point view, else the marker's, taken by Init.
    Engine::Vector3 LocalPosition;
    Engine::Quaternion LocalRotation;

    void Init();

    template <class F>
    void Fields(F& f) {
        f("ViewName", ViewName);
        f("CarCameraPosition", CarCameraPosition);
        f("IndexCameraPosition", IndexCameraPosition);
        f("CameraLocalPosition", CameraLocalPosition);
        f("NeedCheckObstacles", NeedCheckObstacles);
        f("EnableGForceOffset", EnableGForceOffset);
        f("AccelerationGForceMultiplier", AccelerationGForceMultiplier);
        f("BrakeGForceMultiplier", BrakeGForceMultiplier);
        f("GForceAngle", GForceAngle);
        f("GForceSmoothSpeed", GForceSmoothSpeed);
        f("EnableVerticalGForce", EnableVerticalGForce);
        f("VerticalOffsetMultiplier", VerticalOffsetMultiplier);
        f("ChangeVerticalOffsetSpeed", ChangeVerticalOffsetSpeed);
        f("UpMaxOffset", UpMaxOffset);
        f("DownMaxOffset", DownMaxOffset);
        f("EnableVelocityOffset", EnableVelocityOffset);
        f("VelocityOffset", VelocityOffset);
        f("EnableRotation", EnableRotation);
        f("OnlyYRotation", OnlyYRotation);
        f("MinVerticalAngle", MinVerticalAngle);
        f("MaxVerticalAngle", MaxVerticalAngle);
        f("MinDistanceForRotation", MinDistanceForRotation);
        f("SetRotationSpeed", SetRotationSpeed);
        f("AdditionalRotationMultiplier", AdditionalRotationMultiplier);
        f("DriftRollRotation", DriftRollRotation);
        f("StandardFOV", StandardFOV);
        f("BoostFOV", BoostFOV);
        f("SpeedFOVOffset", SpeedFOVOffset);
        f("ChangeFovSpeed", ChangeFovSpeed);
        f("EnableShake", EnableShake);
        f("ShakeCameraRadius", ShakeCameraRadius);
        f("ShakeSpeed", ShakeSpeed);
        f("MinSpeedForStartShake", MinSpeedForStartShake);
        f("MaxSpeedForMaxShake", MaxSpeedForMaxShake);
    }
};

class CameraController : public InitializePlayer {
    ENGINE_COMPONENT(CameraController)

public:
    // What the orbit reads of the human driver in one frame.
    struct ViewInput {
        Engine::Vector2 ViewDelta;          // degrees for mouse and touch, the stick's direction on a stick
        bool ManualCameraRotation = false;  // a mouse button or a touch drags the view
        bool Stick = false;                 // a gamepad or a steering wheel is in use
        bool SteeringWheel = false;
    };

    // Viewport, display and field-of-view multiplier of one player's cameras for a split-screen setting.
    struct SplitScreenView {
        Engine::ViewportRect Rect;
        int Display = 0;
        float FovMultiplier = 1;
    };

    // Template content.
    std::vector<CameraPreset> CameraPresets;
    float ChangeCameraSpeed = 5;   // speed of the soft move between views
    float TimeAfterMouseMove = 5;  // s a manual orbit takes to return behind the car
    std::uint32_t ObstacleMask = 0;
    std::string SpeedWindEmitter;  // the wind sound's event, with its parameter "Speed"
    Engine::ParameterId SpeedID;   // of "Speed"; none when the event lacks it
    float HorizontalSplitScreenFOVMultiplier = 0.8f;
    float VerticalSplitScreenFOVMultiplier = 1.3f;
    Engine::Handle<Engine::GameObject> HorizontalRotation;
    Engine::Handle<Engine::GameObject> VerticalRotation;
    Engine::Handle<Engine::GameObject> CameraViewTransform;
    Engine::Handle<Engine::GameObject> CameraShakeTransform;
    Engine::Handle<Engine::Camera> MainCamera;
    Engine::Handle<Engine::Camera> UICamera;
    Engine::Handle<Engine::Camera> CameraMinimap;
    Engine::Handle<Engine::GameObject> CameraMinimapParent;
    std::vector<std::shared_ptr<Engine::RenderTexture>> MinimapTextures;  // one per player index
    Engine::Handle<Engine::RawImage> MinimapImage;  // the display's minimap picture; none: no picture

    // Run-time state.
    int ActivePresetIndex = -1;
    float SqrMinDistance = 0;
    std::int64_t CurrentFrame = -1;                                       // frame of the cached target point
    float CurrentTimeAfterMouseMove = std::numeric_limits<float>::max();  // s since the last manual orbit
    Engine::Quaternion TargetHorizontalRotation;
    float TargetVerticalRotation = 0;  // degrees
    Engine::Quaternion LastManualHorizontalRotation;
    float LastManualVerticalRotation = 0;
    Engine::Handle<Tarvik::UserInput> UserControl;  // the car's human driver; read by handle, it may go first
    float FovMultiplier = 1;
    int Display = 0;          // the display the player's cameras draw on
    float CarSpeedDelta = 0;  // smoothed change of the car's speed per physics step
    float OldCarSpeedDeltaUnLerp = 0;
    float CarSpeedDeltaUnLerp = 0;
    float PrevCarSpeed = 0;
    float VerticalOffset = 0;
    float PrevTargetVerticalOffset = 0;
    float PrevVerticalVelocity = 0;
    float DriftPowerNorm = 0;  // 0..1, smoothed drift strength
    Engine::Vector3 TargetShakeCameraPos;
    Engine::Vector3 LocalCameraPos;    // the view's local rest position
    Engine::Quaternion AdditionalRot;  // the drift and reverse turn of the follow direction

    // Binds the car; connecting or disconnecting a trailer then moves the view softly to its pose again.
    bool Initialize(CarController* car) override;
    // Switches to the next view the car can serve, trying each view once at most, and stores it.
    void SetNextCamera();
    // Takes over the active preset and moves the view softly to its pose.
    void SoftMoveCamera();
    // Makes preset ActivePresetIndex active; `fastCameraRotation` also puts the view into its pose at once.
    void UpdateActiveCamera(bool fastCameraRotation);
    const CameraPreset& ActivePreset() const { return activePreset_; }
    bool IsSoftMoving() const { return softMove_.IsRunning(); }
    // Applies a value of the split-screen setting to this player's cameras.
    void OnSelectSplitScreen(int value);

    // A car-point view needs that point on the car; every other view is usable.
    static bool IsUsable(const CameraPreset& preset, const CarController* car);
    // The first usable view from `from` on, wrapping, each tried once; -1 when none is usable.
    int FindUsablePreset(int from) const;
    // The turn of the follow direction in degrees for a slide of `velocityAngle` degrees: a share of the
    // slide in a drift, the whole slide when the car goes backwards.
    static float DriftTurn(float velocityAngle, float multiplier);
    // The yaw in degrees a stick pointing along `direction` looks to: up ahead, right 90, down back.
    static float StickYaw(Engine::Vector2 direction);
    // The cameras' layout for split-screen setting `value` (0 and 1 two displays, else a horizontal or
    // vertical split; 2 horizontal, 3 vertical) with `displays` displays.
    static SplitScreenView SplitScreenLayout(int value, int playerIndex, int displays, float horizontalFov,
                                             float verticalFov);
    // The displays the players can spread over for split-screen setting `value`: with two displays or more
    // and a setting for two displays, the second is activated (1 when it cannot be), else 1.
    static int SplitScreenDisplays(int value);
    // Puts both of this player's cameras, the main one and the display camera, on the view's display and
    // viewport and takes its field-of-view multiplier.
    void ApplySplitScreenView(const SplitScreenView& view);
    // One frame of the orbit targets; `input` is none without a human driver.
    void UpdateOrbitTargets(const ViewInput* input, float carSpeed, float deltaTime);

    template <class F>
    void Fields(F& f) {
        InitializePlayer::Fields(f);
        f("CameraPresets", CameraPresets);
        f("ChangeCameraSpeed", ChangeCameraSpeed);
        f("TimeAfterMouseMove", TimeAfterMouseMove);
        f("ObstacleMask", ObstacleMask);
        f("SpeedWindEmitter", SpeedWindEmitter);
        f("HorizontalSplitScreenFOVMultiplier", HorizontalSplitScreenFOVMultiplier);
        f("VerticalSplitScreenFOVMultiplier", VerticalSplitScreenFOVMultiplier);
        f("HorizontalRotation", HorizontalRotation);
        f("VerticalRotation", VerticalRotation);
        f("CameraViewTransform", CameraViewTransform);
        f("CameraShakeTransform", CameraShakeTransform);
        f("MainCamera", MainCamera);
        f("UICamera", UICamera);
        f("CameraMinimap", CameraMinimap);
        f("CameraMinimapParent", CameraMinimapParent);
        f("MinimapTextures", MinimapTextures);
        f("MinimapImage", MinimapImage);
    }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Handle<Engine::EventEmitter> windEmitter_;
    Engine::Routine StartUp();
    Engine::Routine SoftMove();
    Engine::Vector3 TargetPoint();
    void OnResetCar();
    // The minimap camera draws into the player's texture and the display's picture shows it; without a
    // texture for the player the minimap camera is switched off rather than drawn over the view.
    void UseMinimapTexture(int playerIndex);
    void ApplyGForce(bool applyRotation);
    void UpdateEffects(const CarController& car, float deltaTime);
    void Follow(CarController& car, float blend);

    CameraPreset activePreset_;
    Engine::Vector3 targetPoint_;
    Engine::RoutineHandle softMove_;
    Engine::EventToken trailerHook_;
    Engine::EventToken changeViewHook_;
    Engine::EventToken splitScreenHook_;
    bool started_ = false;
    std::uint64_t shakeState_ = 0x9e3779b97f4a7c15ull;  // the shake's own generator, see UpdateEffects
};

}  // namespace Tarvik
