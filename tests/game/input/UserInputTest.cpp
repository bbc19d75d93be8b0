// The player's driver against virtual devices: the port values, device switching and pairing in split
// screen, camera input, resets, and teardown while others still hold it.

#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputUser.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Balance/B.h"
#include "game/input/MenuInputController.h"
#include "game/input/UserInput.h"
#include "game/input/WheelPlugins.h"
#include "game/race/BaseRaceRegimeEntity.h"
#include "game/race/GameController.h"
#include "game/race/WorldLoading.h"
#include "game/race/positioning/CarPositioning.h"
#include "game/settings/ControlSettings.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/Wheel.h"
#include "tests/game/Balance/BalanceFixture.h"
#include "tests/game/input/WheelFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;
using Tarvik::CarController;
using Tarvik::UserInput;

// The per-frame and per-step hooks, run one at a time without stepping the car itself.
struct Hooks : UserInput {
    static void Frame(UserInput& input) { (input.*(&Hooks::Update))(); }
    static void Step(UserInput& input) { (input.*(&Hooks::FixedUpdate))(); }
};

class UserInputTest : public Testing::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        InputSystem::Reset();
        SteeringWheelDevice::RegisterLayouts();
        Tarvik::MenuInputController::ResetShared();
        SystemInfo::Override({false, "en", 8192, 8, 3000});
        Preferences::Reset();
        Preferences::Open(TempDir() / "preferences.json");
        Tarvik::SettingsProfile::Control::Init();
        LoadShippedSettings();
        keyboard = InputSystem::AddDevice<Keyboard>(Keyboard::LayoutName);
        mouse = InputSystem::AddDevice<Mouse>(Mouse::LayoutName);
        Tarvik::WorldLoading::IsSplitScreen = false;
        UserInput::AdditionalP1Devices.clear();
        UserInput::AdditionalP2Devices.clear();

        GameObject& race = GameObject::Create("Race");
        game = &race.AddComponent<Tarvik::GameController>();
        regime = &race.AddComponent<Tarvik::BaseRaceRegimeEntity>();
        game->RegimeEntity = regime;
        auto recording = std::make_unique<Tarvik::RecordingWheelPlugins>();
        plugins = recording.get();
        Tarvik::WheelPlugins::Use(std::move(recording));
    }
    void TearDown() override {
        Runtime::Reset();
        Tarvik::WheelPlugins::Use(nullptr);
        Tarvik::SettingsProfile::Control::Reset();
        Tarvik::MenuInputController::ResetShared();
        Tarvik::WorldLoading::IsSplitScreen = false;
        UserInput::AdditionalP1Devices.clear();
        UserInput::AdditionalP2Devices.clear();
        InputUser::ResetAll();
        InputSystem::Reset();
        Preferences::Reset();
        SystemInfo::Reset();
        BalanceTest::TearDown();
    }

    // A car body with statistics in the race mode; `player` 1 makes it player 2's car.
    CarController& MakeCar(int player = 0) {
        GameObject& o = GameObject::Create(player ? "Car2" : "Car1");
        o.AddComponent<Rigidbody>();
        auto& car = o.AddComponent<CarController>();
        regime->StatisticsList.push_back(
            std::make_shared<Tarvik::CarStatistics>(car, player ? "Player2" : "Player1"));
        if (player)
            game->Player2Car = &car;
        else
            game->Player1Car = &car;
        return car;
    }
    UserInput& Drive(CarController& car) {
        auto& input = GameObject::Create("Player").AddComponent<UserInput>();
        EXPECT_TRUE(input.Initialize(&car));
        RunFrames(2);  // the start routine: input initialised
        return input;
    }
    static void Set(InputDevice& device, const char* path, float value) {
        InputSystem::QueueValue(*device.Control(path), value);
        InputSystem::Update();
    }
    static void Set(InputDevice& device, const char* path, Vector2 value) {
        InputSystem::QueueValue(*device.Control(path), InputValue(value));
        InputSystem::Update();
    }

    // Four wheels under the car, front pair first.
    static std::vector<Tarvik::Wheel*> AddWheels(CarController& car) {
        std::vector<Tarvik::Wheel*> wheels;
        for (int i = 0; i < 4; ++i) {
            GameObject& w = GameObject::Create("Wheel");
            w.GetTransform().SetParent(&car.GetTransform());
            wheels.push_back(&w.AddComponent<Tarvik::Wheel>());
            car.Wheels.emplace_back(wheels.back());
        }
        return wheels;
    }

    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Tarvik::RecordingWheelPlugins* plugins = nullptr;
    Tarvik::GameController* game = nullptr;
    Tarvik::BaseRaceRegimeEntity* regime = nullptr;
};

TEST_F(UserInputTest, KeysDriveThePortAndEveryReleaseReadsZero) {
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    EXPECT_EQ(car.CarControl(), &input);
    EXPECT_EQ(car.UserInput.Get(), &input);

    input.HorizontalCurve = AnimationCurve::Linear({{0, 0}, {1, 0.6f}});
    Set(*keyboard, "w", 1);
    Set(*keyboard, "a", 1);
    Set(*keyboard, "space", 1);
    EXPECT_FLOAT_EQ(input.Acceleration(), 1);
    EXPECT_FLOAT_EQ(input.Horizontal(), -0.6f);  // through the curve
    EXPECT_TRUE(input.HandBrake());
    Set(*keyboard, "w", 0);
    Set(*keyboard, "a", 0);
    Set(*keyboard, "space", 0);
    Set(*keyboard, "s", 1);
    EXPECT_FLOAT_EQ(input.Acceleration(), 0);
    EXPECT_FLOAT_EQ(input.Horizontal(), 0);
    EXPECT_FALSE(input.HandBrake());
    EXPECT_FLOAT_EQ(input.BrakeReverse(), 1);
    Set(*keyboard, "f", 1);
    EXPECT_TRUE(input.Boost());
    Set(*keyboard, "f", 0);
    EXPECT_FALSE(input.Boost());

    // The touch controls' entry: both sides from one signed value, clamped.
    struct Case {
        float in, left, right, horizontal;
    };
    for (const Case c :
         {Case{-0.4f, 0.4f, 0, -0.4f}, Case{1.7f, 0, 1, 1}, Case{-3, 1, 0, -1}, Case{0, 0, 0, 0}}) {
        input.SetHorizontal(c.in);
        EXPECT_FLOAT_EQ(input.SteerLeft, c.left) << c.in;
        EXPECT_FLOAT_EQ(input.SteerRight, c.right) << c.in;
        EXPECT_FLOAT_EQ(input.Horizontal(), c.horizontal) << c.in;
    }
}

TEST_F(UserInputTest, PedalsAndButtonsSwitchTheDeviceSteeringDoesNotAndAWheelSteersRaw) {
    auto* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    CarController& car = MakeCar();
    auto& input = GameObject::Create("Player").AddComponent<UserInput>();
    ASSERT_TRUE(input.Initialize(&car));
    Set(*pad, "rightTrigger", 1);  // before the start routine: dropped, not queued
    EXPECT_EQ(input.ActiveDevice, nullptr);
    Set(*pad, "rightTrigger", 0);
    RunFrames(2);
    ASSERT_TRUE(input.InputIsInitialized);

    Set(*pad, "leftStick", Vector2{-1, 0});
    EXPECT_GT(input.SteerLeft, 0.9f);
    EXPECT_EQ(input.ActiveDevice, nullptr);  // steering alone switches nothing
    Set(*pad, "rightTrigger", 1);
    EXPECT_EQ(input.ActiveDevice, pad);
    EXPECT_EQ(input.ActiveGamepad, pad);
    EXPECT_TRUE(input.GamepadIsActive);
    pad->SetMotorSpeeds(0.5f, 0.5f);
    int changes = 0;
    input.OnChangeDeviceAction.Add([&changes](InputDevice*) { ++changes; });
    Set(*keyboard, "s", 1);
    EXPECT_EQ(input.ActiveDevice, keyboard);
    EXPECT_FALSE(input.GamepadIsActive);
    EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0);  // the old pad's motors stop
    Set(*keyboard, "s", 0);
    Set(*keyboard, "s", 1);
    EXPECT_EQ(changes, 1);  // the same device again changes nothing

    Set(*pad, "rightTrigger", 0);
    FanatecSteeringWheelDevice* wheel = Testing::AddFanatec();
    ASSERT_NE(wheel, nullptr);
    Testing::Send(*wheel, Testing::FanatecReport().SetAclPedal(0));
    EXPECT_TRUE(input.SteeringWheelIsActive);
    EXPECT_TRUE(input.FanatecDeviceIsActive);
    input.HorizontalCurve = AnimationCurve::Constant(0.1f);
    Set(*keyboard, "d", 1);
    EXPECT_FLOAT_EQ(input.SteerRight, 1);  // raw while a wheel is the active device, whoever steers
}

TEST_F(UserInputTest, TheMouseTurnsTheViewOnlyWhileDraggingAndItsEndingZeroIsAlwaysTaken) {
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    Set(*mouse, "delta", Vector2{10, 0});
    EXPECT_EQ(input.ViewDelta, Vector2{});  // no button: ignored
    Set(*mouse, "leftButton", 1);
    RunFrames(1);
    EXPECT_TRUE(input.ManualCameraRotation);
    // The last movement comes with the button's release; it ends (back to zero) after the view let go.
    InputSystem::QueueValue(mouse->Delta(), InputValue(Vector2{10, 0}));
    InputSystem::QueueValue(mouse->LeftButton(), 0.0f);
    InputSystem::Update();
    EXPECT_GT(input.ViewDelta.x, 0);
    RunFrames(1);
    EXPECT_FALSE(input.ManualCameraRotation);
    InputSystem::Update();
    EXPECT_EQ(input.ViewDelta, Vector2{});

    auto* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    Set(*pad, "rightStick", Vector2{0, 1});
    EXPECT_GT(input.ViewDelta.y, 0);  // a stick is always taken
}

TEST_F(UserInputTest, ResetsOnlySlowOrWrongWayCarsOncePerInterval) {
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    int resets = 0;
    car.ResetVehicleAction.AddAction([&resets] { ++resets; }, Tarvik::Order::Normal);
    const float interval = Tarvik::B::GameSettings().ResetCarTimeInterval;
    RunFrames(static_cast<int>(interval / 0.02f) + 5);
    const auto press = [this] {
        Set(*keyboard, "r", 1);
        Set(*keyboard, "r", 0);
    };
    car.CurrentSpeed = 20;
    press();
    EXPECT_EQ(resets, 0);
    car.CurrentSpeed = 3;
    press();
    EXPECT_EQ(resets, 1);
    press();
    EXPECT_EQ(resets, 1);  // within the interval
    RunFrames(static_cast<int>(interval / 0.02f) + 5);
    car.CurrentSpeed = 3;
    press();
    EXPECT_EQ(resets, 2);
    EXPECT_GT(input.LastResetTime, interval);

    // Driving the wrong way allows a reset at any speed.
    RunFrames(static_cast<int>(interval / 0.02f) + 5);
    car.CurrentSpeed = 20;
    input.CarStatistics->CarPosition->IsWrongDirection = true;
    press();
    EXPECT_EQ(resets, 3);
}

TEST_F(UserInputTest, EveryButtonSwitchesTheDeviceAndDoesItsJobWhileSticksSwitchNothing) {
    auto* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    game->RaceIsStarted = true;  // gears change only in a race
    int views = 0;
    input.OnChangeViewAction.Add([&views] { ++views; });

    struct Case {
        const char* path;
        bool switches;
    };
    for (const Case c : {Case{"rightTrigger", true}, Case{"leftTrigger", true}, Case{"buttonEast", true},
                         Case{"buttonSouth", true}, Case{"rightShoulder", true}, Case{"leftShoulder", true},
                         Case{"leftStickPress", true}, Case{"dpad/left", true}, Case{"dpad/right", true},
                         Case{"dpad/up", true}, Case{"buttonWest", true}, Case{"buttonNorth", true},
                         Case{"leftStick/x", false}, Case{"rightStick/y", false}}) {
        Set(*keyboard, "s", 1);  // the keyboard is the active device before each case
        Set(*keyboard, "s", 0);
        ASSERT_EQ(input.ActiveDevice, keyboard) << c.path;
        Set(*pad, c.path, 1);
        EXPECT_EQ(input.ActiveDevice, c.switches ? pad : static_cast<InputDevice*>(keyboard)) << c.path;
        Set(*pad, c.path, 0);
    }
    EXPECT_EQ(views, 1);               // buttonNorth
    EXPECT_EQ(car.CurrentGear(), -1);  // leftShoulder shifts down from neutral
    EXPECT_FLOAT_EQ(input.Horizontal(), 0);
}

TEST_F(UserInputTest, WithoutAMouseOneTouchTurnsTheViewUntilItIsLifted) {
    InputSystem::RemoveDevice(*mouse);
    auto& screen = *InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    const auto frame = [&screen](int finger, TouchPhase phase, Vector2 delta) {
        screen.QueueTouch(finger, phase, {100, 100}, delta);
        InputSystem::Update();
        RunFrames(1);
    };
    frame(1, TouchPhase::Began, {});  // slot 0
    EXPECT_TRUE(input.ManualCameraRotation);
    EXPECT_EQ(input.RotateTouchIndex, 0);
    frame(1, TouchPhase::Moved, {3, -2});
    EXPECT_EQ(input.ViewDelta, (Vector2{3, -2}));
    frame(2, TouchPhase::Began, {});        // slot 1, while the first finger turns the view
    EXPECT_EQ(input.ViewDelta, Vector2{});  // the first finger rests
    screen.QueueTouch(1, TouchPhase::Moved, {100, 100}, {1, 1});
    screen.QueueTouch(2, TouchPhase::Moved, {100, 100}, {9, 9});
    InputSystem::Update();
    RunFrames(1);
    EXPECT_EQ(input.RotateTouchIndex, 0);
    EXPECT_EQ(input.ViewDelta, (Vector2{1, 1}));  // only the rotating finger counts
    frame(1, TouchPhase::Ended, {});
    EXPECT_FALSE(input.ManualCameraRotation);
    EXPECT_EQ(input.ViewDelta, (Vector2{1, 1}));  // kept until the next update
    frame(3, TouchPhase::Began, {});              // the free slot 0 again
    EXPECT_TRUE(input.ManualCameraRotation);
    EXPECT_EQ(input.RotateTouchIndex, 0);
    frame(3, TouchPhase::Ended, {});

    // A finger that comes down on the race display (a pedal, a button) drives and leaves the view alone.
    GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    GameObject& canvas = GameObject::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    GameObject& pedal = GameObject::Create("Pedal");
    pedal.GetTransform().SetParent(&canvas.GetTransform(), false);
    auto& rect = pedal.AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({});
    pedal.AddComponent<Engine::Image>();
    RunFrames(1);  // laid out
    frame(4, TouchPhase::Began, {});
    EXPECT_FALSE(input.ManualCameraRotation);
    frame(4, TouchPhase::Moved, {5, 5});
    EXPECT_FALSE(input.ManualCameraRotation);
}

TEST_F(UserInputTest, SplitScreenPairsEachPlayersDevicesAndOnlyTheOwnerAdoptsTheMenusDevice) {
    Tarvik::WorldLoading::IsSplitScreen = true;
    auto* pad1 = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    auto* pad2 = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    UserInput::AdditionalP1Devices.insert(pad1);
    UserInput::AdditionalP2Devices.insert(pad2);
    // The menus were last used with player 2's pad.
    Tarvik::MenuInputController::SetInputIsActive(true);
    Set(*pad2, "buttonSouth", 1);
    Set(*pad2, "buttonSouth", 0);
    ASSERT_EQ(Tarvik::MenuInputController::LastActiveDevice(), pad2);
    Tarvik::MenuInputController::SetInputIsActive(false);

    CarController& car1 = MakeCar(0);
    CarController& car2 = MakeCar(1);
    auto& p1 = GameObject::Create("Player1").AddComponent<UserInput>();
    auto& p2 = GameObject::Create("Player2").AddComponent<UserInput>();
    ASSERT_TRUE(p1.Initialize(&car1));
    ASSERT_TRUE(p2.Initialize(&car2));
    RunFrames(2);
    EXPECT_EQ(p1.ActiveDevice, nullptr);  // not paired with player 1: left alone
    EXPECT_EQ(p2.ActiveDevice, pad2);
    EXPECT_TRUE(p2.GamepadIsActive);

    Set(*pad2, "rightTrigger", 1);
    EXPECT_FLOAT_EQ(p2.Acceleration(), 1);
    EXPECT_FLOAT_EQ(p1.Acceleration(), 0);  // player 2's pad drives player 2 only
    Set(*pad1, "rightTrigger", 1);
    EXPECT_FLOAT_EQ(p1.Acceleration(), 1);
    EXPECT_EQ(p2.ActiveDevice, pad2);  // player 1's switch leaves player 2 alone

    // A pad plugged in mid-race joins player 1, unless the menus gave it to player 2.
    auto* late = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    Set(*late, "rightTrigger", 0.7f);
    EXPECT_FLOAT_EQ(p1.Acceleration(), 1);  // the larger of player 1's two pedals
    Set(*pad1, "rightTrigger", 0);
    EXPECT_NEAR(p1.Acceleration(), 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(p2.Acceleration(), 1);
}

TEST_F(UserInputTest, InSplitScreenAPlayerWithoutDevicesDrivesWithNoneUntilTheRaceEnds) {
    Tarvik::WorldLoading::IsSplitScreen = true;
    InputSystem::RemoveDevice(*keyboard);
    auto* pad1 = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    UserInput::AdditionalP1Devices.insert(pad1);
    CarController& car1 = MakeCar(0);
    CarController& car2 = MakeCar(1);
    auto& p1 = GameObject::Create("Player1").AddComponent<UserInput>();
    auto& p2 = GameObject::Create("Player2").AddComponent<UserInput>();
    ASSERT_TRUE(p1.Initialize(&car1));
    ASSERT_TRUE(p2.Initialize(&car2));
    RunFrames(2);
    EXPECT_FALSE(p2.User.Valid());
    Set(*pad1, "rightTrigger", 1);
    EXPECT_FLOAT_EQ(p1.Acceleration(), 1);
    EXPECT_FLOAT_EQ(p2.Acceleration(), 0);  // player 1's pad is not player 2's

    Set(*pad1, "rightTrigger", 0);
    Destroy(p2);
    RunFrames(1);
    const auto& devices = Tarvik::SettingsProfile::Control::P2Input()->asset().Devices();
    EXPECT_FALSE(devices.has_value());  // the shared set listens to every device again
}

TEST_F(UserInputTest, DestroyedMidRaceItReadsAsNoneAndLetsGoOfTheActionsAndThePairing) {
    Tarvik::WorldLoading::IsSplitScreen = true;
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    Handle<UserInput> held = &input;  // as the camera holds it
    ASSERT_TRUE(input.User.Valid());
    const InputUser user = input.User;
    auto& accelerate = Tarvik::SettingsProfile::Control::P1Input()->Input().Acceleration();
    const int subscribers = accelerate.Started().Count();
    ASSERT_GT(subscribers, 0);

    car.SetCarControl(nullptr);
    Destroy(input);
    RunFrames(1);
    EXPECT_FALSE(held);
    EXPECT_EQ(car.CarControl(), nullptr);
    EXPECT_EQ(accelerate.Started().Count(), 0);
    EXPECT_FALSE(user.Valid());
    EXPECT_FALSE(accelerate.Enabled());
    Set(*keyboard, "w", 1);  // nothing left to call
    game->SetInPause(true);
    game->SetInPause(false);
}

TEST_F(UserInputTest, APadOrWheelUnpluggedMidRaceLeavesNoControlHeld) {
    // Unplugged while the pad holds the throttle, the brake, a full left lock, the hand brake and boost:
    // every value falls to zero, the frames after it run, and a pad plugged in later drives.
    CarController& car = MakeCar();
    std::vector<Tarvik::Wheel*> wheels = AddWheels(car);
    UserInput& input = Drive(car);
    auto* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    const auto held = [&] {
        return std::vector<float>{input.Acceleration(), input.BrakeReverse(), input.Horizontal(),
                                  input.HandBrake() ? 1.0f : 0.0f, input.Boost() ? 1.0f : 0.0f};
    };
    for (const char* control : {"rightTrigger", "leftTrigger", "buttonEast", "buttonSouth"})
        Set(*pad, control, 1);
    Set(*pad, "leftStick", Vector2{-1, 0});
    ASSERT_EQ(input.ActiveGamepad, pad);
    ASSERT_EQ(held(), (std::vector<float>{1, 1, -1, 1, 1}));
    wheels[2]->SlipNormalized = 2;
    Hooks::Frame(input);
    ASSERT_GT(pad->HighFrequencyMotorSpeed(), 0);
    InputSystem::RemoveDevice(*pad);
    InputSystem::Update();
    EXPECT_EQ(held(), (std::vector<float>(5, 0)));
    RunFrames(3, 0.02);
    Hooks::Frame(input);
    Hooks::Step(input);

    auto* second = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    Set(*second, "rightTrigger", 1);
    EXPECT_FLOAT_EQ(input.Acceleration(), 1);
    EXPECT_EQ(input.ActiveGamepad, second);
    Set(*second, "rightTrigger", 0);

    // A wheel pulled out with its pedal down and turned to the right: nothing stays pressed, no force is
    // left on, and its display is sent nothing more.
    FanatecSteeringWheelDevice* wheel = Testing::AddFanatec();
    Testing::Send(*wheel, Testing::FanatecReport().SetAclPedal(0).SetWheel(65535));
    ASSERT_TRUE(input.FanatecDeviceIsActive);
    ASSERT_FLOAT_EQ(input.Acceleration(), 1);
    ASSERT_GT(input.Horizontal(), 0.9f);
    InputSystem::RemoveDevice(Testing::FanatecDescription());
    InputSystem::Update();
    EXPECT_FLOAT_EQ(input.Acceleration(), 0);
    EXPECT_FLOAT_EQ(input.Horizontal(), 0);
    plugins->Calls.clear();
    RunFrames(3, 0.02);
    Hooks::Frame(input);
    Hooks::Step(input);
    car.SetCurrentGear(2);
    EXPECT_EQ(plugins->CallsOf("SetChar"), std::vector<std::string>{});
    for (const std::string& call : plugins->CallsOf("SetConstantForce"))
        EXPECT_EQ(call, "SetConstantForce(0)");  // no force is left pulling
    Set(*keyboard, "w", 1);
    EXPECT_FLOAT_EQ(input.Acceleration(), 1);
}

TEST_F(UserInputTest, AGearChangeAfterThePlayersInputIsGoneSendsNothing) {
    Tarvik::SettingsProfile::Control::FanatecDisplay()->SetValue(2);  // the gear
    FanatecSteeringWheelDevice* wheel = Testing::AddFanatec();
    CarController& car = MakeCar();
    AddWheels(car);
    UserInput& input = Drive(car);
    Testing::Send(*wheel, Testing::FanatecReport().SetAclPedal(0));
    ASSERT_TRUE(input.FanatecDeviceIsActive);
    plugins->Calls.clear();
    car.SetCurrentGear(2);
    ASSERT_EQ(plugins->CallsOf("SetChar"), std::vector<std::string>{"SetChar(1,2)"});
    // At the finish a computer driver takes the car over and shifts: the player's input is gone by then.
    Engine::DestroyImmediate(&input.GetGameObject());
    plugins->Calls.clear();
    car.SetCurrentGear(3);
    EXPECT_EQ(plugins->CallsOf("SetChar"), std::vector<std::string>{});
}

TEST_F(UserInputTest, PauseSwitchesTheSetOffAndOnAgain) {
    CarController& car = MakeCar();
    UserInput& input = Drive(car);
    game->SetInPause(true);
    Set(*keyboard, "w", 1);
    EXPECT_FLOAT_EQ(input.Acceleration(), 0);
    game->SetInPause(false);
    Set(*keyboard, "w", 0);
    Set(*keyboard, "w", 1);
    EXPECT_FLOAT_EQ(input.Acceleration(), 1);
}

TEST_F(UserInputTest, PadRumbleFollowsSlipBoostAndImpulsesOnlyWhileSwitchedOn) {
    auto* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    CarController& car = MakeCar();
    std::vector<Tarvik::Wheel*> wheels = AddWheels(car);
    UserInput& input = Drive(car);
    Set(*pad, "buttonSouth", 1);  // the pad becomes the active device
    ASSERT_EQ(input.ActiveGamepad, pad);
    const auto frame = [&](float slip, bool boost) {
        for (Tarvik::Wheel* w : wheels)
            w->SlipNormalized = 0;
        wheels[2]->SlipNormalized = slip;
        car.InBoost = boost;
        Hooks::Frame(input);
        return std::pair(pad->LowFrequencyMotorSpeed(), pad->HighFrequencyMotorSpeed());
    };
    struct Case {
        float slip;
        bool boost;
        float low, high;
    };
    for (const Case c : {Case{1.0f, false, 0, 0}, Case{1.5f, false, 0, 0.45f}, Case{0, true, 0.7f, 0.7f}}) {
        const auto [low, high] = frame(c.slip, c.boost);
        EXPECT_FLOAT_EQ(low, c.low) << c.slip;
        EXPECT_NEAR(high, c.high, 1e-6) << c.slip;
    }

    // A weaker impulse during a stronger one changes nothing; the first one's end clears the level.
    input.SetVibratioLowImpulse(0.8f, 0.1f);
    input.SetVibratioLowImpulse(0.3f, 1.0f);
    EXPECT_FLOAT_EQ(input.LowVibration, 0.8f);
    input.SetVibratioLowImpulse(0.9f, 1.0f);
    EXPECT_FLOAT_EQ(input.LowVibration, 0.9f);
    RunFrames(10, 0.02);
    EXPECT_FLOAT_EQ(input.LowVibration, 0);  // the 0.1 s one ended first

    // Switched off: no speeds are sent, but a backfire still raises the level.
    Tarvik::SettingsProfile::Control::Vibration()->SetValue(0);
    pad->SetMotorSpeeds(0.25f, 0.25f);
    car.BackFireAction();
    EXPECT_FLOAT_EQ(input.LowVibration, 1);
    frame(2, true);
    EXPECT_FLOAT_EQ(pad->LowFrequencyMotorSpeed(), 0.25f);
}

TEST_F(UserInputTest, AWheelGetsItsForcesAndItsDisplayShowsGearSpeedAndRevLights) {
    using Control = Tarvik::SettingsProfile;
    Control::Control::CommonForceFeedback()->SetValue(0.7f);
    Control::Control::WheelFrictionForce()->SetValue(0.5f);
    Control::Control::EffectsForce()->SetValue(0.8f);
    Control::Control::FanatecDisplay()->SetValue(2);  // the gear
    Control::Control::FanatecLEDs()->SetValue(1);
    FanatecSteeringWheelDevice* wheel = Testing::AddFanatec();
    CarController& car = MakeCar();
    AddWheels(car);
    car.Engine.CutOffRPM = 8000;
    car.SetCurrentGear(3);
    UserInput& input = Drive(car);
    EXPECT_EQ(input.FrictionPower, 2450);
    EXPECT_EQ(input.SurfaceEffectPower, 3920);
    Testing::Send(*wheel, Testing::FanatecReport().SetAclPedal(0));
    ASSERT_TRUE(input.FanatecDeviceIsActive);
    const std::vector<std::string> start(plugins->Calls.begin(), plugins->Calls.begin() + 8);
    EXPECT_EQ(start, (std::vector<std::string>{"GetForegroundWindow()", "InitDirectInput(4242)", "Aquire()",
                                               "StartConstantEffects()", "InitDevices()", "SetChar(0,[)",
                                               "SetChar(2,])", "SetChar(1,3)"}));
    plugins->Calls.clear();
    car.SetCurrentGear(-1);
    car.SetCurrentGear(12);  // no character: nothing is sent
    EXPECT_EQ(plugins->Calls, (std::vector<std::string>{"SetChar(1,R)"}));

    // The rev lights cover the top tenth below the cut-off.
    for (const auto& [rpm, revs] :
         {std::pair(7000.0f, "0.000"), std::pair(7600.0f, "0.500"), std::pair(8400.0f, "1.000")}) {
        plugins->Calls.clear();
        car.EngineRPM = rpm;
        Hooks::Step(input);
        EXPECT_EQ(plugins->CallsOf("SetLedRevs"),
                  std::vector<std::string>{std::string("SetLedRevs(") + revs + ")"});
    }
    // Both front wheels in the air: no friction, and the constant force decays by 30 % a step.
    input.CurrentConstantForce = 1000;
    plugins->Calls.clear();
    Hooks::Step(input);
    EXPECT_EQ(plugins->CallsOf("SetConditionFrictionForce"),
              std::vector<std::string>{"SetConditionFrictionForce(0)"});
    EXPECT_EQ(plugins->CallsOf("SetConstantForce"), std::vector<std::string>{"SetConstantForce(700)"});

    // The speed display sends a whole number once until it changes.
    Control::Control::FanatecDisplay()->SetValue(1);
    plugins->Calls.clear();
    car.CurrentSpeed = 87.9f / 3.6f;
    Hooks::Frame(input);
    Hooks::Frame(input);
    car.SetCurrentGear(2);  // no gear subscription is left
    EXPECT_EQ(plugins->Calls, (std::vector<std::string>{"SetSpeed(87)"}));

    // Pause switches both plug-ins off, and resuming sends friction 10 without starting again.
    plugins->Calls.clear();
    game->SetInPause(true);
    game->SetInPause(false);
    EXPECT_EQ(plugins->Calls,
              (std::vector<std::string>{"OffDevices()", "StopConstantEffects()",
                                        "SetConditionFrictionForce(10)", "StartConstantEffects()"}));
}

TEST(WheelPluginsTest, APeriodicEffectStartsAndStopsOnlyOnAChange) {
    auto recording = std::make_unique<Tarvik::RecordingWheelPlugins>();
    Tarvik::RecordingWheelPlugins& plugins = *recording;
    Tarvik::WheelPlugins::Use(std::move(recording));
    Tarvik::ForceFeedbackWrapper::DoSetPeriodicEffect(100, 50, 0, 0);
    Tarvik::ForceFeedbackWrapper::DoSetPeriodicEffect(120, 40, 0, 5);
    Tarvik::ForceFeedbackWrapper::DoSetPeriodicEffect(0, 40, 0, 0);
    EXPECT_EQ(plugins.Calls,
              (std::vector<std::string>{"StartPeriodicEffect()", "SetPeriodicEffect(100,50,0,0)",
                                        "SetPeriodicEffect(120,40,0,5)", "StopPeriodicEffect()",
                                        "SetPeriodicEffect(0,40,0,0)"}));
    Tarvik::WheelPlugins::Use(nullptr);
}

}  // namespace
