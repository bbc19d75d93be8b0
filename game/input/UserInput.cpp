#include "game/input/UserInput.h"

#include "engine/input/Gamepad.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "game/Balance/B.h"
#include "game/Balance/GameSettings.h"
#include "game/input/DrivingInput.h"
#include "game/input/MenuInputController.h"
#include "game/input/SteeringWheelDevice.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/settings/ControlSettings.h"
#include "game/settings/SettingsProfile.h"
#include "game/vehicle/CarController.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Tarvik {

namespace {

constexpr unsigned kStarted = 1;
constexpr unsigned kPerformed = 2;
constexpr unsigned kCanceled = 4;
constexpr unsigned kAllPhases = kStarted | kPerformed | kCanceled;

bool IsSteeringWheel(const Engine::InputDevice* device) {
    return dynamic_cast<const SteeringWheelDevice*>(device) != nullptr;
}

void StopMotors(Engine::Gamepad* pad) {
    if (pad)
        pad->SetMotorSpeeds(0, 0);
}

}  // namespace

bool UserInput::Initialize(CarController* car) {
    const bool splitScreen = WorldLoading::IsSplitScreen && !SettingsProfile::IsMobilePlatform();
    const int playerIndex = car ? car->PlayerIndex() : 0;
    bool hookDevices = true;
    if (!splitScreen) {
        // Every connected device drives the set: nothing is paired and there is no user.
        PlayerInputActions = SettingsProfile::Control::P1Input();
        // The wheel's force-feedback set-up joins here when a wheel is connected.
    } else if (playerIndex == 1) {
        PlayerInputActions = SettingsProfile::Control::P2Input();
        if (Engine::Keyboard* keyboard = Engine::Keyboard::Current())
            User = Engine::InputUser::PerformPairingWithDevice(*keyboard, User);
        for (Engine::InputDevice* device : AdditionalP2Devices)
            User = Engine::InputUser::PerformPairingWithDevice(*device, User);
        hookDevices = false;
    } else {
        PlayerInputActions = SettingsProfile::Control::P1Input();
        // The wheel's force-feedback set-up joins the pairing of the wheel.
        if (SteeringWheelDevice* wheel = SteeringWheelDevice::current())
            User = Engine::InputUser::PerformPairingWithDevice(*wheel, User);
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
            listensToNoDevice_ = true;
        }
    }

    // The collision and back-fire rumble subscribe to the car here.
    if (PlayerInputActions)
        PlayerInputActions->Enable();

    const auto value = [](float& target) {
        return [&target](const Engine::InputActionContext& c) { target = c.ReadFloat(); };
    };
    const auto held = [](bool& target) {
        return [&target](const Engine::InputActionContext& c) { target = c.Started(); };
    };
    const auto onCar = [this](void (CarController::*operation)()) {
        return [this, operation](const Engine::InputActionContext&) {
            if (CarController* c = Car.Get())
                (c->*operation)();
        };
    };
    const auto nothing = [](const Engine::InputActionContext&) {};
    AddAction("Acceleration", value(acceleration_), kAllPhases, true);
    AddAction("BrakeReverse", value(brakeReverse_), kAllPhases, true);
    AddAction(
        "SteerLeft", [this](const Engine::InputActionContext& c) { SteerLeft = Steer(c); }, kAllPhases,
        false);
    AddAction(
        "SteerRight", [this](const Engine::InputActionContext& c) { SteerRight = Steer(c); }, kAllPhases,
        false);
    AddAction("NextGear", onCar(&CarController::NextGear), kStarted, true);
    AddAction("PrevGear", onCar(&CarController::PrevGear), kStarted, true);
    // The lamp switch comes with the car's lighting; the action still switches the device.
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
    const auto subscribe = [this](Engine::InputAction::Handlers& handlers, InputActionDelegate callback) {
        const Engine::EventToken token = handlers.Add(*this, std::move(callback));
        OnDestroyAction.push_back([&handlers, token] { handlers.Remove(token); });
    };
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
    return SteeringWheelIsActive ? raw : HorizontalCurve.Evaluate(raw);
}

void UserInput::SetHorizontal(float horizontal) {
    SteerLeft = -std::clamp(horizontal, -1.0f, 0.0f);
    SteerRight = std::clamp(horizontal, 0.0f, 1.0f);
}

void UserInput::OnChangeDevice(Engine::InputDevice* device) {
    if (device == ActiveDevice || !InputIsInitialized)
        return;
    StopMotors(ActiveGamepad);
    ActiveDevice = device;
    ActiveGamepad = dynamic_cast<Engine::Gamepad*>(device);
    GamepadIsActive = ActiveGamepad != nullptr;
    SteeringWheelIsActive = IsSteeringWheel(device);
    FanatecDeviceIsActive = dynamic_cast<FanatecSteeringWheelDevice*>(device) != nullptr;
    // The force-feedback and wheel-display plug-ins follow here, switched only when the old or the new device
    // is a wheel, so that one player's pad never turns them off under the other player's wheel.
    OnChangeDeviceAction(device);
}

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
    const bool wrongWay = CarStatistics && CarStatistics->IsWrongDirection();
    if (!wrongWay && car->CurrentSpeed >= 5)
        return;
    const float now = Engine::Time::TimeSinceLevelLoad();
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
        StopMotors(ActiveGamepad);
    } else {
        PlayerInputActions->Enable();
    }
    // The wheel plug-ins pause and resume with the race here.
}

void UserInput::Start() {
    StartRoutine(WaitAndAdoptMenuDevice());
}

Engine::Routine UserInput::WaitAndAdoptMenuDevice() {
    co_await Engine::Wait::NextFrame();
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
    // Rumble runs before and the wheel's speed display after the camera input, once they exist.
    UpdateCameraRotation();
}

void UserInput::UpdateCameraRotation() {
    if (Engine::Mouse* mouse = Engine::Mouse::Current()) {
        ManualCameraRotation = mouse->LeftButton().IsPressed();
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
        } else if (press->WasPressedThisFrame()) {
            // Touches on the race display's buttons are told apart once the interface toolkit exists.
            ManualCameraRotation = true;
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
    // The car's collision and back-fire rumble are unsubscribed here.
    StopMotors(ActiveGamepad);
    for (auto& undo : OnDestroyAction)
        undo();
    OnDestroyAction.clear();
    // The wheel's force-feedback teardown joins here.
    if (deviceChangeHook_)
        Engine::InputSystem::OnDeviceChange().Remove(deviceChangeHook_);
    InitializePlayerWithStatistics::OnDestroy();
}

}  // namespace Tarvik
