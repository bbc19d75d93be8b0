#pragma once
// The human driver of one car: turns the actions of a driving set (player 1's or player 2's) into the car's
// five port values, switches gears and camera views, resets a stuck or wrong-way car, and follows which
// device the player uses. In split screen each player's devices are paired with that player, so a pad
// drives only its own car.
//
// The race set-up makes one per local human car and calls Initialize(car). The car may destroy it in
// mid-race (another driver takes over at the finish) while the camera still reads it, so everyone else
// holds it by handle.

#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputUser.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/scene/Event.h"
#include "game/race/InitializePlayer.h"
#include "game/vehicle/ICarControl.h"
#include "game/vehicle/ground/GroundConfig.h"

#include <array>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Engine {
class Gamepad;
}

namespace Tarvik {

class DrivingInput;

class UserInput : public InitializePlayerWithStatistics, public ICarControl {
    ENGINE_COMPONENT(UserInput)

public:
    using InputActionDelegate = std::function<void(const Engine::InputActionContext&)>;
    // Maps a raw steer value 0..1 to the steer amount for every device but a steering wheel; content sets
    // it, straight through unless it does.
    Engine::AnimationCurve HorizontalCurve = Engine::AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 1.0f}});

    float SteerLeft = 0;   // 0..1
    float SteerRight = 0;  // 0..1
    // The latest camera-rotation input, kept until the next update from the action or the rotating touch.
    Engine::Vector2 ViewDelta{};
    bool ManualCameraRotation = false;  // the player drags the view with the left mouse button or a touch
    int RotateTouchIndex = -1;

    Engine::Event<> OnChangeViewAction;                        // the camera switches its view
    Engine::Event<Engine::InputDevice*> OnChangeDeviceAction;  // after the active device changed

    // Devices belong to the input system and outlive every component, so plain pointers are safe here.
    Engine::InputDevice* ActiveDevice = nullptr;
    Engine::Gamepad* ActiveGamepad = nullptr;
    bool GamepadIsActive = false;
    bool SteeringWheelIsActive = false;
    bool FanatecDeviceIsActive = false;
    // False until one frame after the start; device switches are dropped meanwhile.
    bool InputIsInitialized = false;
    DrivingInput* PlayerInputActions = nullptr;
    Engine::InputUser User;                              // invalid in single-screen play
    std::vector<std::function<void()>> OnDestroyAction;  // undoes each action subscription
    float LastResetTime = 0;                             // seconds since the scene loaded

    // --- Rumble and force feedback ---
    float LowVibration = 0;  // impulse levels of the pad's two motors, 0 while no impulse runs
    float HighVibration = 0;
    int FrictionPower = 0;  // strengths of the wheel's force terms; 0 until the wheel set-up ran
    int ConstantWheelsDirectionPower = 0;
    int SuspensionForcePower = 0;
    int SurfaceEffectPower = 0;
    float CurrentConstantForce = 0;
    float CurrentSuspensionDiff = 0;  // -1..1
    float CurrentRoadNoise = 0;
    std::array<float, 1024> RoadNoiseMagnitudes{};
    int CurrentRoadNoiseMagnitudeIndex = 0;
    GroundConfig::ForceFeedbackPereodicConfig LeftWheelFFPereodic;
    GroundConfig::ForceFeedbackPereodicConfig RightWheelFFPereodic;
    // The change of the car's velocity angle over one step to the yaw term of the centring force.
    Engine::AnimationCurve SpeedToAngularRotationCurve;

    // --- The wheel's display ---
    enum class FanatecDigitType { Off = 0, Speed = 1, Gear = 2 };
    FanatecDigitType SelectedDIgitType = FanatecDigitType::Off;
    bool NeedLEDsUpdate = false;
    int CarSpeed = 0;  // last speed sent to the display
    static constexpr std::string_view GearChars = "RN123456789";

    // Extra pads of each player in split screen; the device-assignment window keeps a device in one set.
    static inline std::unordered_set<Engine::InputDevice*> AdditionalP1Devices;
    static inline std::unordered_set<Engine::InputDevice*> AdditionalP2Devices;

    bool Initialize(CarController* car) override;

    float Acceleration() const override { return acceleration_; }
    float BrakeReverse() const override { return brakeReverse_; }
    float Horizontal() const override { return SteerRight - SteerLeft; }
    bool HandBrake() const override { return handBrake_; }
    bool Boost() const override { return boost_; }

    // The steering entry of the touch and tilt controls.
    void SetHorizontal(float horizontal);

    // Rumble on while the setting is on and a pad is the active device.
    bool VibrationEnable() const;
    void SetVibratioLowImpulse(float impulse, float duration);
    void SetVibratioHighImpulse(float impulse, float duration);
    void InitSteeringWheel();
    void InitForces(float value);
    void FixedUpdateSteeringWheel();
    void OnDestroySteeringWheel();
    void InitFanatec();
    void OnChangeGear(int gear);
    void UpdateSteeringWheel();
    // Pairs a device plugged in during a split-screen race with player 1, unless the menus gave it to
    // player 2.
    void OnDeviceChange(Engine::InputDevice& device, Engine::InputDeviceChange change);

    template <class F>
    void Fields(F& f) {
        InitializePlayerWithStatistics::Fields(f);
        f("HorizontalCurve", HorizontalCurve);
        f("SpeedToAngularRotationCurve", SpeedToAngularRotationCurve);
    }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void AddAction(std::string_view name, InputActionDelegate actionDelegate, unsigned phases,
                   bool needChangeScheme);
    void OnChangeDevice(Engine::InputDevice* device);
    void OnResetCar();
    void OnSetPause(bool paused);
    void UpdateCameraRotation();
    float Steer(const Engine::InputActionContext& context) const;
    Engine::Routine WaitAndAdoptMenuDevice();
    Engine::Routine VibrationImpulse(float UserInput::*level, float impulse, float duration);
    void UpdateVibration();
    void UpdateRevLights();
    void UnsubscribeGear();

    float acceleration_ = 0;
    float brakeReverse_ = 0;
    bool handBrake_ = false;
    bool boost_ = false;
    bool listensToNoDevice_ = false;  // split screen without a paired device: the set is shut to all
    Engine::EventToken deviceChangeHook_;
    Engine::EventToken pauseHook_;
    Engine::EventToken collisionHook_;
    Engine::EventToken backFireHook_;
    Engine::EventToken gearHook_;
    std::vector<std::function<void()>> wheelSettingHooks_;  // undoes the wheel's setting subscriptions
    bool wheelSetUp_ = false;
};

}  // namespace Tarvik
