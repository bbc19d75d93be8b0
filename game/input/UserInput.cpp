/*
 * Feeds one car from the action set that Initialize picks for its player. Handlers subscribed
 * through AddAction store pedal, steering and button state, which the car reads through its
 * ICarControl getters, and several of them also report the device used to OnChangeDevice. The
 * flags set there decide who gets feedback: Update mixes the pad's rumble, while FixedUpdate
 * computes the wheel's forces and rev lights. Start opens device switching one frame late.
 * OnDestroy has to undo the subscriptions, because the action set and its events live on after the
 * component.
 */
#include "game/input/UserInput.h"

#include "game/input/InputHelper.h"

#include "engine/input/Gamepad.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/core/MathExtentions.h"
#include "game/input/DrivingInput.h"
#include "game/input/MenuInputController.h"
#include "game/input/SteeringWheelDevice.h"
#include "game/input/WheelPlugins.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tarvik {

namespace {

// Bits for AddAction's phases argument. HandBrake, for example, passes kStarted | kCanceled, which
// is 5, and so gets its delegate on press and on release but not in between.
constexpr unsigned kStarted = 1;
constexpr unsigned kPerformed = 2;
constexpr unsigned kCanceled = 4;
constexpr unsigned kAllPhases = kStarted | kPerformed | kCanceled;

bool IsSteeringWheel(const Engine::InputDevice* device) {
    return dynamic_cast<const SteeringWheelDevice*>(device) != nullptr;
}

// ActiveGamepad is null whenever the active device is not a pad, so callers can pass it without
// testing it first.
void StopMotors(Engine::Gamepad* pad) {
    if (pad)
        pad->SetMotorSpeeds(0, 0);
}

}  // namespace

bool UserInput::Initialize(CarController* car) {
    // Mobile counts as single screen even if the split-screen flag is set, so no user is created
    // there. A null car is treated as player 0.
    const bool splitScreen = WorldLoading::IsSplitScreen && !SettingsProfile::IsMobilePlatform();
    const int playerIndex = car ? car->PlayerIndex() : 0;
    bool hookDevices = true;
    if (!splitScreen) {
        // Every connected device drives the set: nothing is paired and there is no user.
        PlayerInputActions = SettingsProfile::Control::P1Input();
        if (SteeringWheelDevice::current())
            InitSteeringWheel();
    } else if (playerIndex == 1) {
        PlayerInputActions = SettingsProfile::Control::P2Input();
        if (Engine::Keyboard* keyboard = Engine::Keyboard::Current())
            User = Engine::InputUser::PerformPairingWithDevice(*keyboard, User);
        // User is handed back in with each call and replaced by the result, so the keyboard and
        // the extra pads all end up with the same user.
        for (Engine::InputDevice* device : AdditionalP2Devices)
            User = Engine::InputUser::PerformPairingWithDevice(*device, User);
        // Leaves newly connected devices to player 1's component. If both players hooked the
        // event, both would try to pair the same device.
        hookDevices = false;
    } else {
        PlayerInputActions = SettingsProfile::Control::P1Input();
        // The wheel is offered to player 1 only. Player 2's branch pairs just the keyboard and the
        // devices in AdditionalP2Devices.
        if (SteeringWheelDevice* wheel = SteeringWheelDevice::current()) {
            User = Engine::InputUser::PerformPairingWithDevice(*wheel, User);
            InitSteeringWheel();
        }
        if (Engine::Keyboard* keyboard = Engine::Keyboard::Current())
            User = Engine::InputUser::PerformPairingWithDevice(*keyboard, User);
        if (Engine::Mouse* mouse = Engine::Mouse::Current())
            User = Engine::InputUser::PerformPairingWithDevice(*mouse, User);
        for (Engine::InputDevice* device : AdditionalP1Devices)
            User = Engine::InputUser::PerformPairingWithDevice(*device, User);
    }
    if (hookDevices) {
        deviceChangeHook_ = Engine::InputSystem::OnDeviceChange().Add(
            *this, [this](Engine::InputDevice& device, Engine::InputDeviceChange change) {
                OnDeviceChange(device, change);
            });
    }
    if (splitScreen && PlayerInputActions) {
        if (User.Valid()) {
            User.AssociateActionsWithUser(&PlayerInputActions->asset());
        } else {
            // A player without a device of its own drives with none, not with the other player's.
            PlayerInputActions->asset().SetDevices(std::vector<Engine::InputDevice*>{});
            // Remembered for OnDestroy, which lifts the empty device list again. Without that the
            // shared set would stay deaf in the next race.
            listensToNoDevice_ = true;
        }
    }

    if (car) {
        collisionHook_ =
            car->CollisionAction.Add(*this, [this](VehicleController&, const Engine::Collision& collision) {
                // A hit kicks the low motor by how hard it was.
                if (!VibrationEnable())
                    return;
                // A relative velocity of 15 gives 0.5, so the low motor runs at half strength for
                // 0.25 seconds. From 30 upwards it is full strength for 0.5 seconds.
                const float i = Engine::Mathf::Clamp01(collision.relativeVelocity.Magnitude() / 30.0f);
                SetVibratioLowImpulse(i, i * 0.5f);
            });
        backFireHook_ = car->BackFireAction.Add(*this, [this] { SetVibratioLowImpulse(1, 0.17f); });
    }
    if (PlayerInputActions)
        PlayerInputActions->Enable();

    // The handler keeps a reference to a member, so it must not outlive this component. It needs
    // all three phases: the performed calls follow a pedal as it moves, and the canceled call
    // brings the value back when it is let go.
    const auto value = [](float& target) {
        return [&target](const Engine::InputActionContext& c) { target = c.ReadFloat(); };
    };
    // Stores true on the start of a press and false on its cancel, which is why HandBrake and
    // Boost subscribe to exactly those two phases.
    const auto held = [](bool& target) {
        return [&target](const Engine::InputActionContext& c) { target = c.Started(); };
    };
    // Looks the car up through its handle at each press instead of capturing the pointer, so a key
    // pressed after the car is gone does nothing.
    const auto onCar = [this](void (CarController::*operation)()) {
        return [this, operation](const Engine::InputActionContext&) {
            if (CarController* c = Car.Get())
                (c->*operation)();
        };
    };
    const auto nothing = [](const Engine::InputActionContext&) {};
    AddAction("Acceleration", value(acceleration_), kAllPhases, true);
    AddAction("BrakeReverse", value(brakeReverse_), kAllPhases, true);
    // Steering passes false for needChangeScheme, so it never switches the active device. Steer
    // therefore works with the SteeringWheelIsActive value left by the last pedal, gear or other
    // switching action, or by the menu's device.
    AddAction(
        "SteerLeft", [this](const Engine::InputActionContext& c) { SteerLeft = Steer(c); }, kAllPhases,
        false);
    AddAction(
        "SteerRight", [this](const Engine::InputActionContext& c) { SteerRight = Steer(c); }, kAllPhases,
        false);
    AddAction("NextGear", onCar(&CarController::NextGear), kStarted, true);
    AddAction("PrevGear", onCar(&CarController::PrevGear), kStarted, true);
    // The car's lamps light only for braking: the lights key switches nothing and, like the signal and alarm
    // keys, only switches the device.
    AddAction("Lights", nothing, kStarted, true);
    AddAction("LeftTurnSignal", nothing, kStarted, true);
    AddAction("RightTurnSignal", nothing, kStarted, true);
    AddAction("Alarm", nothing, kStarted, true);
    AddAction(
        "ResetCar", [this](const Engine::InputActionContext&) { OnResetCar(); }, kStarted, true);
    AddAction(
        "ChangeView", [this](const Engine::InputActionContext&) { OnChangeViewAction(); }, kStarted, true);
    AddAction(
        "ViewDelta",
        [this](const Engine::InputActionContext& c) {
            // A mouse moves the view only while its button drags it; the zero that ends a movement is
            // always taken, so a stale delta cannot spin the view at the next click.
            const bool fromMouse = dynamic_cast<Engine::Mouse*>(c.Device()) != nullptr;
            // A canceled call passes even without the button held, and that is the one that brings
            // the zero.
            if (fromMouse && !ManualCameraRotation && !c.Canceled())
                return;
            ViewDelta = c.ReadVector2();
        },
        kAllPhases, false);
    AddAction("HandBrake", held(handBrake_), kStarted | kCanceled, true);
    AddAction("Boost", held(boost_), kStarted | kCanceled, true);

    if (car)
        car->SetCarControl(this);
    if (Tarvik::GameController* game = GameController())
        pauseHook_ = game->OnChangePause.Add(*this, [this](bool paused) { OnSetPause(paused); });

    return InitializePlayerWithStatistics::Initialize(car);
}

void UserInput::AddAction(std::string_view name, InputActionDelegate actionDelegate, unsigned phases,
                          bool needChangeScheme) {
    if (!PlayerInputActions)
        return;
    Engine::InputAction* action = PlayerInputActions->FindAction(name, true);
    // Each subscription pushes its own undo, and OnDestroy runs them all. The undo refers to the
    // action's handler list itself, so the action set has to outlive this component.
    const auto subscribe = [this](Engine::InputAction::Handlers& handlers, InputActionDelegate callback) {
        const Engine::EventToken token = handlers.Add(*this, std::move(callback));
        OnDestroyAction.push_back([&handlers, token] { handlers.Remove(token); });
    };
    // Hooked to the started phase only, whatever phases the delegate asks for. HandBrake thus
    // makes three subscriptions: the device switch, the press and the release.
    if (needChangeScheme)
        subscribe(action->Started(),
                  [this](const Engine::InputActionContext& c) { OnChangeDevice(c.Device()); });
    if (phases & kStarted)
        subscribe(action->Started(), actionDelegate);
    if (phases & kPerformed)
        subscribe(action->Performed(), actionDelegate);
    if (phases & kCanceled)
        subscribe(action->Canceled(), actionDelegate);
}

float UserInput::Steer(const Engine::InputActionContext& context) const {
    const float raw = context.ReadFloat();
    // A wheel's reading is already proportional to its angle and goes through unshaped; for other
    // devices HorizontalCurve shapes it.
    return SteeringWheelIsActive ? raw : HorizontalCurve.Evaluate(raw);
}

void UserInput::SetHorizontal(float horizontal) {
    SteerLeft = -std::clamp(horizontal, -1.0f, 0.0f);
    SteerRight = std::clamp(horizontal, 0.0f, 1.0f);
}

void UserInput::OnChangeDevice(Engine::InputDevice* device) {
    // This runs at the start of nearly every action, so an unchanged device must cost nothing and
    // must not raise OnChangeDeviceAction.
    if (device == ActiveDevice || !InputIsInitialized)
        return;
    // Has to come before ActiveGamepad is overwritten. Afterwards nothing here refers to the old
    // pad, and its motors would keep their last speed.
    StopMotors(ActiveGamepad);
    const bool wasSteeringWheel = SteeringWheelIsActive;
    ActiveDevice = device;
    ActiveGamepad = dynamic_cast<Engine::Gamepad*>(device);
    GamepadIsActive = ActiveGamepad != nullptr;
    SteeringWheelIsActive = IsSteeringWheel(device);
    const bool wasWheel = wasSteeringWheel;
    FanatecDeviceIsActive = dynamic_cast<FanatecSteeringWheelDevice*>(device) != nullptr;
    // The plug-ins are switched only when the old or the new device is a wheel, so that one player's pad
    // never turns them off under the other player's wheel.
    if (wasWheel || SteeringWheelIsActive) {
        ForceFeedbackWrapper::SetActiveForceFeedback(SteeringWheelIsActive);
        FanatecWrapper::SetActiveFanatecSDK(FanatecDeviceIsActive);
        // InitFanatec sends to the display only if FanatecDeviceIsActive is set, so it runs after
        // the flags and after the plug-in has been switched on.
        if (FanatecDeviceIsActive)
            InitFanatec();
    }
    OnChangeDeviceAction(device);
}

// Only player 1 in split screen gets past these checks. Without a valid user no pairing exists and
// a new device already drives the set; a wheel is paired in Initialize alone.
void UserInput::OnDeviceChange(Engine::InputDevice& device, Engine::InputDeviceChange change) {
    if (change != Engine::InputDeviceChange::Added)
        return;
    if (WorldLoading::IsSplitScreen && AdditionalP2Devices.contains(&device))
        return;
    if (IsSteeringWheel(&device) || !User.Valid())
        return;
    const auto paired = User.PairedDevices();
    if (std::find(paired.begin(), paired.end(), &device) != paired.end())
        return;
    User = Engine::InputUser::PerformPairingWithDevice(device, User);
}

void UserInput::OnResetCar() {
    CarController* car = Car.Get();
    if (!car)
        return;
    // A car going the wrong way may reset at any speed; otherwise it must be slower than 5.
    const bool wrongWay = CarStatistics && CarStatistics->IsWrongDirection();
    if (!wrongWay && car->CurrentSpeed >= 5)
        return;
    const float now = Engine::Time::TimeSinceLevelLoad();
    // LastResetTime starts at 0 and the clock at the scene's load, so the first reset waits for
    // the interval too. With an interval of 3, a press at 2 seconds is ignored. A refused press
    // leaves the timer alone.
    if (now - LastResetTime > B::GameSettings().ResetCarTimeInterval) {
        car->ResetVehicle();
        LastResetTime = now;
    }
}

void UserInput::OnSetPause(bool paused) {
    if (!PlayerInputActions)
        return;
    if (paused) {
        PlayerInputActions->Disable();
        // UpdateVibration sends nothing during a pause, so without this the motors would hum on at
        // the last speed they were given.
        StopMotors(ActiveGamepad);
    } else {
        PlayerInputActions->Enable();
    }
    if (FanatecDeviceIsActive)
        FanatecWrapper::SetActiveFanatecSDK(!paused);
    if (SteeringWheelIsActive)
        ForceFeedbackWrapper::SetActiveForceFeedback(!paused);
}

void UserInput::Start() {
    StartRoutine(WaitAndAdoptMenuDevice());
}

Engine::Routine UserInput::WaitAndAdoptMenuDevice() {
    co_await Engine::Wait::NextFrame();
    // Set before anything can return, so that switching opens even when the menu left no device,
    // and before OnChangeDevice, which drops every call until this is true.
    InputIsInitialized = true;
    // In split screen only the player the menu's device belongs to takes it; with no pairing every device
    // drives the set.
    Engine::InputDevice* device = MenuInputController::LastActiveDevice();
    if (!device)
        co_return;
    if (User.Valid()) {
        const auto paired = User.PairedDevices();
        if (std::find(paired.begin(), paired.end(), device) == paired.end())
            co_return;
    }
    OnChangeDevice(device);
}

void UserInput::Update() {
    UpdateVibration();
    UpdateCameraRotation();
    UpdateSteeringWheel();
}

void UserInput::FixedUpdate() {
    CarController* car = Car.Get();
    if (!car)
        return;
    // A hard suspension hit kicks both motors.
    float m = 0;
    bool any = false;
    for (const auto& handle : car->Wheels) {
        if (const Wheel* wheel = handle.Get()) {
            // The first live wheel sets the value and the others can only raise it. Wheels whose
            // handle is empty are skipped.
            m = any ? std::max(m, wheel->SuspensionPosDiff) : wheel->SuspensionPosDiff;
            any = true;
        }
    }
    if (any && m > 0.3f) {
        // The duration is half the hit, held between 0.3 and 1 second: a hit of 0.5 would give
        // 0.25 and is raised to 0.3, a hit of 1 lasts 0.5, and from 2 upwards it stays at 1.
        const float duration = std::clamp(m * 0.5f, 0.3f, 1.0f);
        SetVibratioLowImpulse(m, duration);
        SetVibratioHighImpulse(m, duration);
    }
    if (SteeringWheelIsActive)
        FixedUpdateSteeringWheel();
    UpdateRevLights();
}

// ---- rumble

bool UserInput::VibrationEnable() const {
    const SettingsProfile::IntRangeProfile* vibration = SettingsProfile::Control::Vibration();
    // UpdateVibration relies on the last test here when it uses ActiveGamepad without checking it.
    // A missing setting counts as off.
    return vibration && vibration->Value() == 1 && ActiveGamepad != nullptr;
}

void UserInput::SetVibratioLowImpulse(float impulse, float duration) {
    StartRoutine(VibrationImpulse(&UserInput::LowVibration, impulse, duration));
}

void UserInput::SetVibratioHighImpulse(float impulse, float duration) {
    StartRoutine(VibrationImpulse(&UserInput::HighVibration, impulse, duration));
}

// The member pointer selects the motor, so one routine serves both levels. An impulse weaker than
// the current level is dropped at once, while an equal one is let through.
Engine::Routine UserInput::VibrationImpulse(float UserInput::*level, float impulse, float duration) {
    if (impulse < this->*level)
        co_return;
    this->*level = impulse;
    co_await Engine::Wait::RealSeconds(duration);
    // Whatever runs by then: an earlier, weaker impulse also ends a later, stronger one.
    this->*level = 0;
}

void UserInput::UpdateVibration() {
    if (!VibrationEnable())
        return;
    const Tarvik::GameController* game = GameController();
    if (game && game->InPause())
        return;
    const CarController* car = Car.Get();
    if (!car)
        return;
    float speedTerm = 0;
    float slip = 0;
    for (const auto& handle : car->Wheels) {
        const Wheel* wheel = handle.Get();
        if (!wheel)
            continue;
        // The term is the car's own normalised speed, the same for every wheel, so one wheel on
        // such ground is enough and no maximum is needed.
        if (wheel->CurrentGroundConfig() && wheel->CurrentGroundConfig()->VibrtationSpeedDependent)
            speedTerm = car->CurrentSpeedNorm;
        // Slip counts only above 1, and the worst wheel decides. A slip of 1.5 asks for 0.45 on
        // the high motor, while 0.9 asks for nothing.
        if (wheel->SlipNormalized > 1)
            slip = std::max(slip, wheel->SlipNormalized);
    }
    const float slipTerm = 0.3f * slip;
    float low = std::max(LowVibration, speedTerm);
    float high = std::max(HighVibration, slipTerm);
    // Boost sets a floor of 0.7 on both motors. A stronger impulse still comes through.
    if (car->InBoost) {
        low = std::max(0.7f, low);
        high = std::max(0.7f, high);
    }
    ActiveGamepad->SetMotorSpeeds(low, high);
}

// ---- the steering wheel

void UserInput::InitSteeringWheel() {
    // Keeps a second call from subscribing to the settings twice.
    if (wheelSetUp_)
        return;
    wheelSetUp_ = true;
    for (SettingsProfile::FloatRangeProfile* setting :
         {SettingsProfile::Control::CommonForceFeedback(), SettingsProfile::Control::WheelCenterForce(),
          SettingsProfile::Control::SuspensionForce(), SettingsProfile::Control::EffectsForce(),
          SettingsProfile::Control::WheelFrictionForce()}) {
        if (!setting)
            continue;
        // The handler captures this, so its undo must run before the component goes;
        // OnDestroySteeringWheel sees to that. The new value is not needed, since InitForces reads
        // all five settings again.
        const Engine::EventToken token = setting->OnChangeAction().Add([this](float v) { InitForces(v); });
        wheelSettingHooks_.push_back([setting, token] { setting->OnChangeAction().Remove(token); });
    }
    InitForces(0);
    for (SettingsProfile::IntRangeProfile* setting :
         {SettingsProfile::Control::FanatecDisplay(), SettingsProfile::Control::FanatecLEDs()}) {
        if (!setting)
            continue;
        const Engine::EventToken token = setting->OnChangeAction().Add([this](int) { InitFanatec(); });
        wheelSettingHooks_.push_back([setting, token] { setting->OnChangeAction().Remove(token); });
    }
    InitFanatec();
    int maxNoise = 3000;
    if (const Tarvik::GameController* game = GameController())
        maxNoise = game->MaxNoiseMagnitude;
    // The noise is drawn once and then replayed, one entry per fixed step, so no random numbers
    // are needed while driving.
    for (float& noise : RoadNoiseMagnitudes)
        noise = static_cast<float>(Engine::Random::Range(-maxNoise, maxNoise));
}

void UserInput::InitForces(float) {
    const auto value = [](const SettingsProfile::FloatRangeProfile* setting) {
        return setting ? setting->Value() : 0.0f;
    };
    // The common strength scales the other four. With common at 0.5, c is 3500, and a friction
    // setting of 0.4 gives a FrictionPower of 1400. A missing setting counts as 0 and switches its
    // term off.
    const float c = value(SettingsProfile::Control::CommonForceFeedback()) * 7000.0f;
    FrictionPower = MathExtentions::RoundToInt(c * value(SettingsProfile::Control::WheelFrictionForce()));
    ConstantWheelsDirectionPower =
        MathExtentions::RoundToInt(c * value(SettingsProfile::Control::WheelCenterForce()));
    SuspensionForcePower = MathExtentions::RoundToInt(c * value(SettingsProfile::Control::SuspensionForce()));
    SurfaceEffectPower = MathExtentions::RoundToInt(c * value(SettingsProfile::Control::EffectsForce()));
}

void UserInput::FixedUpdateSteeringWheel() {
    CarController* car = Car.Get();
    if (!car || car->Wheels.size() < 2)
        return;
    // The first two wheels are taken as the steered pair, with wheel 0 feeding the left side and
    // wheel 1 the right.
    const Wheel* w0 = car->Wheels[0].Get();
    const Wheel* w1 = car->Wheels[1].Get();
    if (!w0 || !w1)
        return;
    const GameBalance::InputSettings& curves = B::InputSettings();
    const float g = curves.WheelsSlipMultiplier.Evaluate(
        (w0->SidewaysSlipNormalized + w1->SidewaysSlipNormalized) * 0.5f);
    const float f = curves.FrictionCurve.Evaluate(car->CurrentSpeed);
    const float y = SpeedToAngularRotationCurve.Evaluate(car->PrevVelocityAngle - car->VelocityAngle);
    // Gives the centring force its direction: the sign of the steer angle against the direction of
    // travel, with zero counted as positive. If y is 0, g is 0.8 and the power is 2000, k is 1600
    // or -1600, and half of that in reverse.
    const float side = car->CurrentSteerAngle - car->VelocityAngle >= 0 ? 1.0f : -1.0f;
    float k = g * (y + side) * static_cast<float>(ConstantWheelsDirectionPower);
    if (car->VehicleDirection() == -1)
        k *= 0.5f;
    // The difference in suspension position between the two wheels saturates at a third, and the
    // difference in its change below at a tenth.
    const float p = std::clamp(((w0->SuspensionPos - 1) - (w1->SuspensionPos - 1)) * 3.0f, -1.0f, 1.0f);
    const float q = std::clamp((w0->SuspensionPosDiff - w1->SuspensionPosDiff) * 10.0f, -1.0f, 1.0f);
    // A stronger jolt is taken over at once, a weaker one only 5 percent per step. After a 1
    // followed by zeros the value runs 1, 0.95, 0.9025, so a short bump can still be felt in the
    // wheel.
    if (std::abs(CurrentSuspensionDiff) < std::abs(q))
        CurrentSuspensionDiff = q;
    else
        CurrentSuspensionDiff += (q - CurrentSuspensionDiff) * 0.05f;

    float maxSpeed = 100;
    float damper = 0.5f;
    if (const Tarvik::GameController* game = GameController()) {
        maxSpeed = game->MaxSpeed;
        damper = game->FFNoiseDamper;
    }
    // The noise is scaled by speed, so it fades out as the car stops. The damper sets how far each
    // step moves towards the new entry: 1 jumps there, 0 holds the old value.
    CurrentRoadNoise += (RoadNoiseMagnitudes[static_cast<std::size_t>(CurrentRoadNoiseMagnitudeIndex)] *
                             (car->CurrentSpeed / maxSpeed) -
                         CurrentRoadNoise) *
                        Engine::Mathf::Clamp01(damper);
    CurrentRoadNoiseMagnitudeIndex =
        (CurrentRoadNoiseMagnitudeIndex + 1) % static_cast<int>(RoadNoiseMagnitudes.size());

    const bool g0 = w0->IsGrounded();
    const bool g1 = w1->IsGrounded();
    // With both wheels in the air the targets stay 0; with one on the ground they are halved.
    float friction = 0;
    float target = 0;
    if (g0 || g1) {
        const float suspension = static_cast<float>(SuspensionForcePower);
        friction = f * static_cast<float>(FrictionPower);
        target = k + p * suspension + CurrentSuspensionDiff * suspension + CurrentRoadNoise;
        if (g0 != g1) {
            friction *= 0.5f;
            target *= 0.5f;
        }
    }
    // Covers 30 percent of the gap per step, so landing or take-off does not jerk the wheel.
    // Towards 1000 from rest it goes 300, 510, 657. Friction is sent without this smoothing.
    CurrentConstantForce += (target - CurrentConstantForce) * 0.3f;

    LeftWheelFFPereodic = w0->CurrentGroundConfig() ? w0->CurrentGroundConfig()->FFPeriodicConfig
                                                    : GroundConfig::ForceFeedbackPereodicConfig{};
    RightWheelFFPereodic = w1->CurrentGroundConfig() ? w1->CurrentGroundConfig()->FFPeriodicConfig
                                                     : GroundConfig::ForceFeedbackPereodicConfig{};
    // The period shrinks from MaxPeriod at rest to MinPeriod at the ground's MaxSpeed. With 200
    // and 50, half that speed gives 125. A MaxSpeed of 0 would divide by zero, so it keeps
    // MaxPeriod.
    const auto periodOf = [car](const GroundConfig::ForceFeedbackPereodicConfig& c) {
        const float t = c.MaxSpeed != 0 ? Engine::Mathf::Clamp01(car->CurrentSpeed / c.MaxSpeed) : 0.0f;
        return c.MaxPeriod + t * (c.MinPeriod - c.MaxPeriod);
    };
    const float leftMagnitude = LeftWheelFFPereodic.MaxMagnitude * static_cast<float>(SurfaceEffectPower);
    const float rightMagnitude = RightWheelFFPereodic.MaxMagnitude * static_cast<float>(SurfaceEffectPower);
    const float e = curves.EffectMagnitudeSpeedCurve.Evaluate(car->CurrentSpeed);

    ForceFeedbackWrapper::SetConditionFrictionForce(static_cast<int>(friction));
    ForceFeedbackWrapper::SetConstantForce(static_cast<int>(CurrentConstantForce));
    // The stronger side sets the magnitude and the shorter period wins. The signed difference
    // passed last is 0 when both wheels are on the same ground.
    const int magnitude = static_cast<int>(std::max(leftMagnitude, rightMagnitude) * e);
    const float period = std::min(periodOf(LeftWheelFFPereodic), periodOf(RightWheelFFPereodic));
    ForceFeedbackWrapper::DoSetPeriodicEffect(magnitude, period, 0,
                                              static_cast<int>(leftMagnitude - rightMagnitude));
}

void UserInput::OnDestroySteeringWheel() {
    // Only plug-ins that this player's own device had switched on are switched off, so the other
    // player's wheel keeps working.
    if (FanatecDeviceIsActive)
        FanatecWrapper::SetActiveFanatecSDK(false);
    if (SteeringWheelIsActive)
        ForceFeedbackWrapper::SetActiveForceFeedback(false);
    for (auto& undo : wheelSettingHooks_)
        undo();
    wheelSettingHooks_.clear();
}

// ---- the wheel's display

void UserInput::UnsubscribeGear() {
    if (!gearHook_)
        return;
    if (CarController* car = Car.Get())
        car->OnChangeGearAction.Remove(gearHook_);
    // Cleared even if the car is already gone, so that a stale token is never used again.
    gearHook_ = {};
}

void UserInput::InitFanatec() {
    const SettingsProfile::IntRangeProfile* leds = SettingsProfile::Control::FanatecLEDs();
    const SettingsProfile::IntRangeProfile* display = SettingsProfile::Control::FanatecDisplay();
    NeedLEDsUpdate = leds && leds->Value() == 1;
    SelectedDIgitType = static_cast<FanatecDigitType>(display ? display->Value() : 0);
    // InitFanatec runs again on each setting change and each switch to such a wheel. Dropping the
    // old hook first keeps the gear handlers from piling up.
    UnsubscribeGear();
    if (!FanatecDeviceIsActive)
        return;
    CarController* car = Car.Get();
    if (SelectedDIgitType == FanatecDigitType::Gear) {
        if (car)
            gearHook_ = car->OnChangeGearAction.Add(*this, [this](int gear) { OnChangeGear(gear); });
        FanatecWrapper::SetChar(0, '[');
        FanatecWrapper::SetChar(2, ']');
        // The event reports only changes, so the present gear is sent by hand. The brackets sit at
        // positions 0 and 2 and the gear at 1, so third gear reads [3].
        if (car)
            OnChangeGear(car->CurrentGear());
    } else {
        FanatecWrapper::SetSpeed(CarSpeed);
    }
}

void UserInput::OnChangeGear(int gear) {
    // The gear hook can still be in place after the player has moved to another device, so the
    // flag is tested here again.
    if (!FanatecDeviceIsActive)
        return;
    // A gear without a character (beyond the ninth) sends nothing.
    const int index = gear + 1;
    if (index < 0 || index >= static_cast<int>(GearChars.size()))
        return;
    FanatecWrapper::SetChar(1, GearChars[static_cast<std::size_t>(index)]);
}

void UserInput::UpdateSteeringWheel() {
    if (!FanatecDeviceIsActive || SelectedDIgitType != FanatecDigitType::Speed)
        return;
    const CarController* car = Car.Get();
    if (!car)
        return;
    const int speed = static_cast<int>(car->SpeedInHour());
    // The speed is cut to a whole number and sent only when that number changes, so going from
    // 99.2 to 99.9 sends nothing.
    if (speed == CarSpeed)
        return;
    CarSpeed = speed;
    FanatecWrapper::SetSpeed(speed);
}

void UserInput::UpdateRevLights() {
    if (!FanatecDeviceIsActive || !NeedLEDsUpdate)
        return;
    const CarController* car = Car.Get();
    if (!car)
        return;
    const float cutOff = car->Engine.CutOffRPM;
    const float r = cutOff > 0 ? Engine::Mathf::Clamp01(car->EngineRPM / cutOff) : 0.0f;
    const float d = 1.0f - 0.9f;
    // Only the top tenth of the range lights the LEDs. With a cut-off of 8000 they start at 7200,
    // and 7600 gives 0.95 and so half the bar. A cut-off of 0 keeps them dark.
    FanatecWrapper::SetLedRevs(Engine::Mathf::Clamp01((r - 0.9f) / d));
}

void UserInput::UpdateCameraRotation() {
    if (Engine::Mouse* mouse = Engine::Mouse::Current()) {
        ManualCameraRotation = mouse->LeftButton().IsPressed();
        // With a mouse present, touches are not looked at; the view then moves through the
        // ViewDelta action, which reads the flag set here.
        return;
    }
    Engine::Touchscreen* screen = Engine::Touchscreen::Current();
    if (!screen)
        return;
    for (int i = Engine::Touchscreen::MaxTouches - 1; i >= 0; --i) {
        const Engine::TouchView touch = screen->Touch(i);
        const Engine::InputControl* press = touch.Press();
        if (!press)
            continue;
        if (ManualCameraRotation) {
            if (press->WasReleasedThisFrame())
                ManualCameraRotation = false;
        } else if (press->WasPressedThisFrame() && !InputHelper::IsPointerOverUIObject(touch)) {
            // A finger on the race display's pedals or buttons drives; any other turns the view.
            ManualCameraRotation = true;
            // The index is not reset when the drag ends, so it means something only while
            // ManualCameraRotation is true.
            RotateTouchIndex = i;
        }
    }
    if (ManualCameraRotation && RotateTouchIndex >= 0) {
        const Engine::TouchView touch = screen->Touch(RotateTouchIndex);
        if (touch.IsInProgress())
            ViewDelta = touch.Delta();
    }
}

void UserInput::OnDestroy() {
    if (PlayerInputActions)
        PlayerInputActions->Disable();
    if (Tarvik::GameController* game = GameController())
        game->OnChangePause.Remove(pauseHook_);
    if (!SettingsProfile::IsMobilePlatform() && User.Valid())
        User.UnpairDevicesAndRemoveUser();
    if (listensToNoDevice_ && PlayerInputActions)
        PlayerInputActions->asset().SetDevices(std::nullopt);  // the set outlives the race
    // The car may be gone before its driver, hence the handle; its events are touched only while
    // it still exists.
    if (CarController* car = Car.Get()) {
        car->CollisionAction.Remove(collisionHook_);
        car->BackFireAction.Remove(backFireHook_);
    }
    UnsubscribeGear();
    StopMotors(ActiveGamepad);
    for (auto& undo : OnDestroyAction)
        undo();
    OnDestroyAction.clear();
    // Runs while the device flags still hold their last values, since they tell it which plug-ins
    // to switch off.
    OnDestroySteeringWheel();
    if (deviceChangeHook_)
        Engine::InputSystem::OnDeviceChange().Remove(deviceChangeHook_);
    InitializePlayerWithStatistics::OnDestroy();
}

}  // namespace Tarvik
