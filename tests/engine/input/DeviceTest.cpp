/*
 * Each test adds virtual devices to the shared static InputSystem, and most then queue control
 * values and call Update before reading the controls back. Queued values take effect in Update, so
 * the number of updates between two checks decides what a "this frame" query sees. Connection
 * hooks are checked with a device class that writes its calls to a static list, and rumble with a
 * backend that writes to a list held by the test. The last test lets Runtime::Frame do the
 * updating instead of calling Update itself.
 */
#include "engine/input/Accelerometer.h"
#include "engine/input/ControlPath.h"
#include "engine/input/Touchscreen.h"
#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "tests/engine/input/InputFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using Testing::InputTest;

class DeviceTest : public InputTest {};

TEST_F(DeviceTest, PathsNameControlsAcrossDerivedLayouts) {
    Keyboard& keyboard = AddKeyboard();
    Gamepad& pad = AddGamepad();
    Gamepad& dualShock = AddGamepad(Gamepad::DualShockLayoutName);
    auto* touch = InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
    // Taken after all four devices are added. The counts below depend on exactly this set: one
    // keyboard, two pads and one touchscreen.
    const auto devices = InputSystem::Devices();
    auto count = [&](std::string_view path) { return ControlPath::Resolve(path, devices).size(); };

    EXPECT_EQ(count("<Gamepad>/buttonSouth"), 2u);  // the DualShock pad is a Gamepad
    EXPECT_EQ(count("<DualShockGamepad>/buttonSouth"), 1u);
    EXPECT_EQ(count("<Keyboard>/W"), 1u);  // names without case
    EXPECT_EQ(count("*/{Submit}"), 3u);    // Enter and both south buttons
    EXPECT_EQ(count("*/{Cancel}"), 3u);
    // The wildcard covers the ten touch slots, 0 to 9, which is also why Touch(10) is invalid in
    // the touch test.
    EXPECT_EQ(count("<Touchscreen>/touch*/press"), 10u);
    EXPECT_EQ(count("<Mouse>/scroll/y"), 0u);  // no mouse
    // Paths that match nothing, or do not parse as a control path, give an empty result.
    for (const char* nothing :
         {"", "<Pen>/position", "<XRController>/trigger", "<Keyboard>/noSuchKey", "garbage"})
        EXPECT_EQ(count(nothing), 0u) << nothing;
    // Find searches a single device, so the same wildcard path that matched three controls above
    // gives only this keyboard's Enter.
    EXPECT_EQ(ControlPath::Find("*/{Submit}", keyboard), keyboard.KeyControl(Key::Enter));
    // The path names the general Gamepad layout although the control sits on a DualShock pad, so a
    // binding stored this way also fits other pads.
    EXPECT_EQ(ControlPath::LayoutPath(dualShock.ButtonEast()), "<Gamepad>/buttonEast");
    EXPECT_EQ(ControlPath::LayoutPath(*keyboard.KeyControl(Key::Numpad8)), "<Keyboard>/numpad8");
    EXPECT_EQ(ControlPath::DisplayText("<Keyboard>/upArrow"), "Up Arrow");
    EXPECT_EQ(ControlPath::DisplayText("*/{Submit}"), "Submit");
    EXPECT_EQ(ControlPath::DisplayText(""), "");
    (void)pad;
    (void)touch;
}

TEST_F(DeviceTest, DerivedControlsFollowTheirSources) {
    Keyboard& keyboard = AddKeyboard();
    Gamepad& pad = AddGamepad();
    // A combined control: it reads 1 while only the right key is down, and no value is ever queued
    // for it directly.
    InputControl& ctrl = *keyboard.Control("ctrl");
    Press(keyboard, "rightCtrl");
    EXPECT_EQ(ctrl.ReadFloat(), 1);
    EXPECT_EQ(keyboard.AnyKey().ReadFloat(), 1);
    Release(keyboard, "rightCtrl");
    EXPECT_EQ(ctrl.ReadFloat(), 0);

    // Half axes read 0..1 from the dead-zoned stick; y points up.
    Press(pad, "leftStick", Vector2(-1, 0));
    // Full deflection reads exactly 1. The scaling used for the up axis below would give (1 -
    // 0.125) / 0.8 = 1.09, so the result has to be clamped.
    EXPECT_FLOAT_EQ(pad.Control("leftStick/left")->ReadFloat(), 1);
    EXPECT_EQ(pad.Control("leftStick/right")->ReadFloat(), 0);
    Press(pad, "leftStick", Vector2(0, 0.5f));
    // The dead zone ends at 0.125 and the range above it is 0.8 wide, so half deflection reads
    // 0.375 / 0.8 = 0.46875, and full output is reached at 0.925.
    EXPECT_NEAR(pad.Control("leftStick/up")->ReadFloat(), (0.5f - 0.125f) / 0.8f, 1e-6f);
    // A resting stick's drift reads as zero.
    Press(pad, "leftStick", Vector2(0.08f, -0.08f));
    // The drift has a length of about 0.113, which is below the 0.125 edge of the dead zone.
    EXPECT_EQ(pad.LeftStick().ReadVector2(), Vector2(0, 0));
}

TEST_F(DeviceTest, TapWithinOneFrameIsPressedAndReleasedInThatFrame) {
    Keyboard& keyboard = AddKeyboard();
    InputControl& space = *keyboard.KeyControl(Key::Space);
    // Both values are queued before a single Update. Processing has to go through them in order,
    // because keeping just the last value, 0, would lose the press.
    Set(keyboard, "space", 1);
    Set(keyboard, "space", 0);
    Update();
    EXPECT_TRUE(space.WasPressedThisFrame());
    EXPECT_TRUE(space.WasReleasedThisFrame());
    EXPECT_FALSE(space.IsPressed());
    EXPECT_TRUE(keyboard.AnyKeyWasPressedThisFrame());
    // With nothing queued, this update merely ends the frame, which clears the pressed and
    // released flags.
    Update();
    EXPECT_FALSE(space.WasPressedThisFrame());
    EXPECT_FALSE(keyboard.AnyKeyWasPressedThisFrame());
}

TEST_F(DeviceTest, DeltasAddUpWithinAFrameAndReturnToZeroInTheNext) {
    Mouse& mouse = AddMouse();
    // Movements queued for one frame are summed by component: 3 + 2 = 5 and 1 - 4 = -3.
    Set(mouse, "delta", Vector2(3, 1));
    Set(mouse, "delta", Vector2(2, -4));
    Set(mouse, "scroll", Vector2(0, Mouse::ScrollUnitsPerNotch));
    Update();
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(5, -3));
    // One notch is 120 units, and the y part can be read as a control of its own.
    EXPECT_EQ(mouse.Control("scroll/y")->ReadFloat(), 120);
    Set(mouse, "delta", Vector2(1, 1));
    Update();
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(1, 1));  // replaced, not added to the last frame's
    EXPECT_EQ(mouse.Scroll().ReadVector2(), Vector2(0, 0));
    // No new movement is queued, so the delta falls back to zero instead of repeating (1, 1).
    Update();
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(0, 0));

    // Warping the pointer moves the position without a delta.
    mouse.WarpCursorPosition({100, 50});
    Update();
    EXPECT_EQ(mouse.Position().ReadVector2(), Vector2(100, 50));
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(0, 0));
}

TEST_F(DeviceTest, TouchesTakeFreeSlotsAndThePrimaryFollowsTheFirstFinger) {
    auto& screen = *InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
    // Finger ids are independent of slot numbers: id 7 takes slot 0 and id 9 takes slot 1, in
    // order of arrival.
    screen.QueueTouch(7, TouchPhase::Began, {10, 20});
    screen.QueueTouch(9, TouchPhase::Began, {30, 40});
    Update();
    EXPECT_TRUE(screen.Touch(0).IsInProgress());
    EXPECT_EQ(screen.Touch(1).TouchId(), 9);
    EXPECT_TRUE(screen.Touch(1).Press()->WasPressedThisFrame());
    // The screen's own position copies the first finger, id 7, and not the latest one.
    EXPECT_EQ(screen.Position().ReadVector2(), Vector2(10, 20));
    screen.QueueTouch(7, TouchPhase::Moved, {12, 25}, {2, 5});
    // Ending id 9 frees slot 1 but leaves the primary touch with id 7.
    screen.QueueTouch(9, TouchPhase::Ended, {30, 40});
    Update();
    EXPECT_EQ(screen.Delta().ReadVector2(), Vector2(2, 5));
    EXPECT_EQ(screen.Touch(0).Delta(), Vector2(2, 5));
    EXPECT_FALSE(screen.Touch(1).IsInProgress());
    EXPECT_TRUE(screen.Touch(1).Press()->WasReleasedThisFrame());
    Update();
    EXPECT_EQ(screen.Delta().ReadVector2(), Vector2(0, 0));
    // A touch takes a slot when it begins. A move for an id that never began is dropped, so slot 1
    // stays free.
    screen.QueueTouch(5, TouchPhase::Moved, {1, 1});  // an unknown finger
    Update();
    EXPECT_FALSE(screen.Touch(1).IsInProgress());
    // The capture has to exist before the bad index is used, or the error it counts would be
    // missed.
    LogCapture log;
    EXPECT_FALSE(screen.Touch(10).Valid());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// A platform device class that records its hooks.
class RecordingDevice : public InputDevice {
public:
    // Static, because the layout's factory creates the devices and the test holds no instance
    // beforehand. The values outlive a test, so a test has to reset both before use.
    static inline std::vector<std::string> calls;
    static inline bool removeOnAdd = false;

protected:
    void FinishSetup() override { calls.push_back("setup"); }
    void OnAdded() override {
        calls.push_back("added");
        // Removes the device while it is still being added, to test that AddDevice copes with a
        // nested removal.
        if (removeOnAdd)
            InputSystem::RemoveDevice(*this);
    }
    void OnRemoved() override { calls.push_back("removed"); }
    void MakeCurrent() override { calls.push_back("current"); }
};

// Builds a layout that matches on interface and manufacturer. Each call of its factory makes a new
// device, so a repeated "setup" in the list means a second object.
InputLayout RecordingLayout() {
    InputLayout layout;
    layout.name = "Recording";
    layout.stateSize = 1;
    layout.create = [] { return std::make_unique<RecordingDevice>(); };
    InputDeviceMatcher matcher;
    matcher.interfaceName = "HID";
    matcher.manufacturer = "Maker";
    layout.matcher = matcher;
    return layout;
}

TEST_F(DeviceTest, LateLayoutsAdoptConnectedDevicesAndReconnectionReusesTheObject) {
    RecordingDevice::calls.clear();
    RecordingDevice::removeOnAdd = false;
    std::vector<std::string> changes;
    InputSystem::OnDeviceChange().Add([&](InputDevice& d, InputDeviceChange c) {
        // Writes "+" for an added device and "-" for any other change, so the list shows the order
        // of the events.
        changes.push_back(d.Name() + (c == InputDeviceChange::Added ? "+" : "-"));
    });
    auto describe = [](const char* manufacturer, const char* serial) {
        InputDeviceDescription d;
        d.interfaceName = "HID";
        d.manufacturer = manufacturer;
        d.serial = serial;
        return d;
    };
    // The manufacturer is in lower case while the matcher says "Maker", so adoption also shows
    // that matching ignores case.
    const InputDeviceDescription wheel = describe("maker", "1");
    EXPECT_EQ(InputSystem::AddDevice(wheel), nullptr);  // no layout yet
    // Registering the layout is enough to create the device: the description refused above was
    // remembered and is now matched.
    InputSystem::RegisterLayout(RecordingLayout());
    ASSERT_EQ(InputSystem::Devices().size(), 1u);
    InputDevice* device = InputSystem::Devices().front();
    EXPECT_EQ(device->Name(), "Recording");
    EXPECT_THAT(RecordingDevice::calls, ::testing::ElementsAre("setup", "added", "current"));

    // Removal goes by description. The device object survives it, so the pointer can still be
    // asked whether it is added.
    InputSystem::RemoveDevice(wheel);
    EXPECT_FALSE(device->Added());
    // The same description, serial included, brings back the same object, so pointers held by
    // callers stay good across a reconnection.
    EXPECT_EQ(InputSystem::AddDevice(wheel), device);
    EXPECT_TRUE(device->Added());
    EXPECT_THAT(changes, ::testing::ElementsAre("Recording+", "Recording-", "Recording+"));

    // A device removed inside its own OnAdded is never announced, and never made current.
    RecordingDevice::calls.clear();
    RecordingDevice::removeOnAdd = true;
    InputSystem::AddDevice(describe("Maker", "2"));
    // Serial "2" counts as another device, so a new object is set up instead of the first one
    // being reused.
    EXPECT_THAT(RecordingDevice::calls, ::testing::ElementsAre("setup", "added", "removed"));
    EXPECT_EQ(changes.size(), 3u);
    // Only the reconnected wheel is left.
    EXPECT_EQ(InputSystem::Devices().size(), 1u);
}

TEST_F(DeviceTest, CurrentFollowsTheDeviceUsedLastAndClearsOnRemoval) {
    Gamepad& first = AddGamepad();
    Gamepad& second = AddGamepad(Gamepad::XInputLayoutName);
    EXPECT_EQ(Gamepad::Current(), &second);  // added last
    Press(first, "buttonNorth");
    EXPECT_EQ(Gamepad::Current(), &first);
    InputSystem::RemoveDevice(second);
    // Removing a pad that is not current leaves the current one alone.
    EXPECT_EQ(Gamepad::Current(), &first);
    InputSystem::RemoveDevice(first);
    // No pad is left at this point, so the test does not show whether another connected pad would
    // take over.
    EXPECT_EQ(Gamepad::Current(), nullptr);
}

TEST_F(DeviceTest, SensorsReportOnlyWhileEnabledInUnitsOfGravity) {
    auto& accelerometer = *InputSystem::AddDevice<Accelerometer>(Accelerometer::LayoutName);
    EXPECT_EQ(Accelerometer::Current(), &accelerometer);
    EXPECT_FALSE(accelerometer.Enabled());
    // Queued while the sensor is disabled, so the value is dropped. It has to be queued again
    // after EnableDevice.
    InputSystem::QueueValue(accelerometer.Acceleration(), InputValue(Vector3(0, 0, -1)));
    Update();
    EXPECT_EQ(accelerometer.Acceleration().ReadValue().AsVector3(), Vector3(0, 0, 0));
    InputSystem::EnableDevice(accelerometer);
    InputSystem::QueueValue(accelerometer.Acceleration(), InputValue(Vector3(0, 0, -1)));
    Update();
    EXPECT_EQ(accelerometer.Acceleration().ReadValue().AsVector3(), Vector3(0, 0, -1));
}

TEST_F(DeviceTest, RumbleHoldsClampedSpeedsUntilChanged) {
    struct Recorder : InputBackend {
        // A borrowed pointer to the test's list. The recorder itself is moved into InputSystem, so
        // the test could not read a list stored inside it.
        std::vector<std::pair<float, float>>* speeds;
        void Poll() override {}
        void SetMotorSpeeds(InputDevice&, float low, float high) override { speeds->emplace_back(low, high); }
    };
    std::vector<std::pair<float, float>> speeds;
    auto recorder = std::make_unique<Recorder>();
    recorder->speeds = &speeds;
    InputSystem::SetBackend(std::move(recorder));
    Gamepad& pad = AddGamepad();
    pad.SetMotorSpeeds(0.25f, 3);
    Update();
    EXPECT_EQ(pad.LowFrequencyMotorSpeed(), 0.25f);
    EXPECT_EQ(pad.HighFrequencyMotorSpeed(), 1);
    pad.ResetHaptics();
    // Exactly two calls reach the backend: the clamped pair, with 3 cut to 1, and the zeros from
    // ResetHaptics. The Update in between sends nothing.
    EXPECT_THAT(speeds, ::testing::ElementsAre(std::pair(0.25f, 1.0f), std::pair(0.0f, 0.0f)));
}

TEST_F(DeviceTest, TheRuntimeUpdatesInputEveryFrameAlsoAtTimeScaleZero) {
    Runtime::Reset();
    InputSystem::Install();
    InputSystem::Install();  // once only
    Time::SetTimeScale(0);
    const auto before = InputSystem::UpdateCount();
    Runtime::Frame(0.02);
    Runtime::Frame(0.02);
    // Two frames give two updates. If the second Install had added another hook, the count would
    // have risen by four.
    EXPECT_EQ(InputSystem::UpdateCount(), before + 2);
    Runtime::Reset();
}

}  // namespace
