/*
 * Checks how the menus choose and follow the active input device, with the cursor, the arrow and
 * any-key queries, the on-screen controls and the custom composite that belong to menu input. The
 * controller keeps one shared instance, made on first use from the platform information and the
 * stored preferences, so a test must set those up before its first call. From then on device
 * values are queued, an update delivers them, and the controller's state, its announcements and
 * the stored "ActiveDevice" are compared. Detection runs only while input is switched on, hence
 * the early SetInputIsActive(true) in several tests.
 */
#include "engine/input/Cursor.h"
#include "engine/input/Gamepad.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/storage/Preferences.h"
#include "game/input/CustomComposite.h"
#include "game/input/InputHelper.h"
#include "game/input/MenuInputController.h"
#include "game/input/OnScreenControls.h"
#include "game/race/GameController.h"
#include "tests/game/input/WheelFixture.h"
#include "tests/support/Fixtures.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using namespace Testing;
using Tarvik::InputDeviceType;
using Tarvik::MenuInputController;

// Gives each test a fresh runtime, a keyboard and a mouse. The two pointers are not owned here;
// they belong to the input system and must not be used after its reset.
class MenuInputTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        InputSystem::Reset();
        SteeringWheelDevice::RegisterLayouts();
        // Drops the shared instance of an earlier test; otherwise its device and its flag would
        // carry over and the start-up checks would see old state.
        MenuInputController::ResetShared();
        // The first field marks a phone; the test of the touchscreen start sets it to true.
        SystemInfo::Override({false, "en", 8192, 8, 3000});
        Preferences::Reset();
        // The preferences go to a temporary file, so a stored device kind can come only from the
        // test itself.
        Preferences::Open(TempDir() / "preferences.json");
        keyboard = InputSystem::AddDevice<Keyboard>(Keyboard::LayoutName);
        mouse = InputSystem::AddDevice<Mouse>(Mouse::LayoutName);
    }
    void TearDown() override {
        // The scene goes first, while the input system and the preferences that its objects may
        // use are still there.
        Runtime::Reset();
        MenuInputController::ResetShared();
        InputSystem::Reset();
        Preferences::Reset();
        SystemInfo::Reset();
        RuntimeTest::TearDown();
    }
    // Presses and releases a control in two separate updates, so both edges are seen. When it
    // returns, the current frame is the one with the release, which is what a WasReleasedThisFrame
    // check needs.
    static void Tap(InputDevice& device, const char* path) {
        InputSystem::QueueValue(*device.Control(path), 1.0f);
        InputSystem::Update();
        InputSystem::QueueValue(*device.Control(path), 0.0f);
        InputSystem::Update();
    }

    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
};

// Asking for the menu input creates the instance with its Input and UI maps off and AlwaysEnable
// on. F1 therefore works at once, while an arrow key is not noticed as a device until input is
// switched on.
TEST_F(MenuInputTest, SetUpLeavesOnlyPauseAndResetListeningAndStartsFromTheStoredDevice) {
    Tarvik::MainMenuInput* menu = MenuInputController::MenuInput();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(MenuInputController::MenuInput(), menu);  // one instance for the process
    EXPECT_FALSE(menu->Input().enabled());
    EXPECT_FALSE(menu->UI().enabled());
    EXPECT_TRUE(menu->AlwaysEnable().enabled());
    EXPECT_EQ(MenuInputController::CurrentDevice(), InputDeviceType::Keyboard);
    // Starting on the default kind writes nothing; the key appears only after a change of kind.
    EXPECT_FALSE(Preferences::HasKey("ActiveDevice"));

    Tap(*keyboard, "f1");
    EXPECT_TRUE(menu->AlwaysEnable().ResetScene().WasReleasedThisFrame());
    Tap(*keyboard, "upArrow");
    EXPECT_EQ(MenuInputController::LastActiveDevice(), nullptr);  // no detection while input is off
    MenuInputController::SetInputIsActive(true);
    EXPECT_TRUE(MenuInputController::InputIsActive());
    EXPECT_TRUE(menu->Input().enabled());
    EXPECT_TRUE(menu->UI().enabled());
}

// Here the setter is the first call of all, with no MenuInput() before it, so it must create the
// instance and still leave its maps on.
TEST_F(MenuInputTest, FirstWriteCreatesTheInstanceAndTheFlagAgreesWithTheMaps) {
    MenuInputController::SetInputIsActive(true);
    EXPECT_TRUE(MenuInputController::InputIsActive());
    EXPECT_TRUE(MenuInputController::MenuInput()->Input().enabled());
}

TEST_F(MenuInputTest, PhonesStartOnTheTouchscreenAndAStoredKindIsTakenAsItIs) {
    SystemInfo::Override({true, "en", 8192, 8, 3000});
    MenuInputController::MenuInput();
    EXPECT_EQ(MenuInputController::CurrentDevice(), InputDeviceType::Touchscreen);
    // The kind is read when the instance is created, so the first instance has to go before a
    // stored value can have an effect.
    Runtime::Reset();
    MenuInputController::ResetShared();
    // 3 is the stored number of WheelDevice. It wins over the phone's touchscreen default,
    // although no wheel is connected.
    Preferences::SetInt("ActiveDevice", 3);
    MenuInputController::MenuInput();
    EXPECT_EQ(MenuInputController::CurrentDevice(), InputDeviceType::WheelDevice);
}

// The keyboard is the starting kind, so the visits to the pad, the second pad, the wheel and back
// to the keyboard give four announcements. The repeated tap on the first pad adds none.
TEST_F(MenuInputTest, DevicesAreClassifiedByNameAndOnlyChangesAreAnnouncedAndStored) {
    std::vector<InputDeviceType> announced;
    MenuInputController::OnChangeDevice().Add([&](InputDeviceType t) { announced.push_back(t); });
    MenuInputController::SetInputIsActive(true);
    InputSystem::Update();
    Gamepad* xbox = InputSystem::AddDevice<Gamepad>(Gamepad::XInputLayoutName);
    Gamepad* dualShock = InputSystem::AddDevice<Gamepad>(Gamepad::DualShockLayoutName);
    FanatecSteeringWheelDevice* wheel = AddFanatec();

    Tap(*xbox, "buttonSouth");
    EXPECT_EQ(MenuInputController::LastActiveDevice(), xbox);
    Tap(*xbox, "dpad/left");  // the same device again: nothing
    Tap(*dualShock, "rightShoulder");
    Send(*wheel, FanatecReport().SetButton(3, true));  // Cancel
    Send(*wheel, FanatecReport());
    Tap(*keyboard, "q");
    EXPECT_THAT(announced, ::testing::ElementsAre(InputDeviceType::XBoxGamepad, InputDeviceType::DualShock,
                                                  InputDeviceType::WheelDevice, InputDeviceType::Keyboard));
    // 0 is the number of Keyboard, the last kind announced.
    EXPECT_EQ(Preferences::GetInt("ActiveDevice"), 0);

    // A plain gamepad layout that names no maker counts as an XBox pad.
    EXPECT_EQ(MenuInputController::Classify("Gamepad"), InputDeviceType::XBoxGamepad);
    EXPECT_EQ(MenuInputController::Classify("Touchscreen"), InputDeviceType::Touchscreen);
    EXPECT_EQ(MenuInputController::Classify("FanatecSteeringWheelDevice"), InputDeviceType::WheelDevice);
}

TEST_F(MenuInputTest, TheCursorShowsOnlyForTheMouseAndComesBackWhereItWas) {
    std::vector<InputDeviceType> announced;
    MenuInputController::OnChangeDevice().Add([&](InputDeviceType t) { announced.push_back(t); });
    MenuInputController::SetInputIsActive(true);
    InputSystem::QueueValue(mouse->Position(), InputValue(Vector2(300, 200)));
    InputSystem::Update();
    ASSERT_TRUE(Cursor::Visible());

    Tap(*keyboard, "downArrow");
    EXPECT_FALSE(Cursor::Visible());
    // The position is remembered at the moment of hiding, before the pointer is parked at zero;
    // without it there would be nothing to restore.
    EXPECT_EQ(MenuInputController::MouseLastVisiblePos(), Vector2(300, 200));
    InputSystem::Update();
    EXPECT_EQ(mouse->Position().ReadVector2(), Vector2(0, 0));  // parked while hidden

    InputSystem::QueueValue(mouse->Delta(), InputValue(Vector2(4, 0)));  // moving the mouse: ViewDelta
    InputSystem::Update();
    InputSystem::Update();
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_EQ(mouse->Position().ReadVector2(), Vector2(300, 200));
    EXPECT_EQ(MenuInputController::LastActiveDevice(), mouse);
    // The last active device did change from keyboard to mouse, but both map to the kind Keyboard,
    // so there is neither an announcement nor a stored value.
    EXPECT_TRUE(announced.empty());  // keyboard and mouse are one kind
    EXPECT_FALSE(Preferences::HasKey("ActiveDevice"));

    // In a race that is not paused (the results, say) keys leave the cursor where it is; in pause they
    // hide it again.
    auto& race = GameObject::Create("Race").AddComponent<Tarvik::GameController>();
    Tap(*keyboard, "downArrow");
    EXPECT_TRUE(Cursor::Visible());
    EXPECT_EQ(mouse->Position().ReadVector2(), Vector2(300, 200));
    race.SetInPause(true);
    // The mouse is used again first, so that the key tap below is a change from mouse to keyboard
    // and not a repeat of the keyboard.
    InputSystem::QueueValue(mouse->Delta(), InputValue(Vector2(4, 0)));
    InputSystem::Update();
    InputSystem::Update();
    Tap(*keyboard, "downArrow");
    EXPECT_FALSE(Cursor::Visible());
}

// OnDown and OnUp hold for the one frame of the change, while IsPressed holds as long as the key
// is down.
TEST_F(MenuInputTest, ArrowQueriesFollowTheMenuSetAndAreOffWithIt) {
    MenuInputController::SetInputIsActive(true);
    InputSystem::QueueValue(*keyboard->KeyControl(Key::LeftArrow), 1.0f);
    InputSystem::Update();
    EXPECT_TRUE(InputHelper::LeftArrowOnDown());
    EXPECT_TRUE(InputHelper::LeftArrowIsPressed());
    EXPECT_FALSE(InputHelper::RightArrowIsPressed());
    // Nothing is queued: this only starts a new frame with the key still held, which ends OnDown
    // and leaves IsPressed true.
    InputSystem::Update();
    EXPECT_FALSE(InputHelper::LeftArrowOnDown());
    EXPECT_TRUE(InputHelper::LeftArrowIsPressed());
    InputSystem::QueueValue(*keyboard->KeyControl(Key::LeftArrow), 0.0f);
    InputSystem::Update();
    EXPECT_TRUE(InputHelper::LeftArrowOnUp());
    MenuInputController::SetInputIsActive(false);
    // The key itself goes down, yet both queries stay false, because they read the menu's actions
    // and those are now off.
    InputSystem::QueueValue(*keyboard->KeyControl(Key::UpArrow), 1.0f);
    InputSystem::Update();
    EXPECT_FALSE(InputHelper::UpArrowOnDown());
    EXPECT_FALSE(InputHelper::UpArrowIsPressed());
}

TEST_F(MenuInputTest, AnyKeyCountsOneFrameOfTheListedControlsAndAnyTapHolds) {
    Gamepad* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    FanatecSteeringWheelDevice* wheel = AddFanatec();
    InputSystem::Update();
    EXPECT_FALSE(InputHelper::AnyKeyOnDown());
    InputSystem::QueueValue(*keyboard->KeyControl(Key::G), 1.0f);
    InputSystem::Update();
    EXPECT_TRUE(InputHelper::AnyKeyOnDown());
    InputSystem::Update();
    EXPECT_FALSE(InputHelper::AnyKeyOnDown());  // held, but not down in this frame
    for (const char* path : {"buttonEast", "buttonNorth", "buttonSouth", "buttonWest"}) {
        InputSystem::QueueValue(*pad->Control(path), 1.0f);
        InputSystem::Update();
        EXPECT_TRUE(InputHelper::AnyKeyOnDown()) << path;
        // No update follows here, so the release arrives together with the next button's press.
        // The query must still see that press; the last release arrives with the shoulder button
        // below.
        InputSystem::QueueValue(*pad->Control(path), 0.0f);
    }
    InputSystem::QueueValue(*pad->Control("leftShoulder"), 1.0f);
    InputSystem::Update();
    // A shoulder button is not among the listed controls.
    EXPECT_FALSE(InputHelper::AnyKeyOnDown());
    for (int n = 1; n <= 5; n++) {
        Send(*wheel, FanatecReport().SetButton(n, true));
        // Wheel buttons 1 to 4 count and button 5 does not. The empty report after each one
        // releases it, so the next press is new.
        EXPECT_EQ(InputHelper::AnyKeyOnDown(), n <= 4) << n;
        Send(*wheel, FanatecReport());
    }

    EXPECT_FALSE(InputHelper::AnyTap());  // no touchscreen
    auto* screen = InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
    screen->QueueTouch(3, TouchPhase::Began, {5, 5});
    InputSystem::Update();
    // A second frame with the finger still down: unlike AnyKeyOnDown, AnyTap stays true until the
    // touch ends.
    InputSystem::Update();
    EXPECT_TRUE(InputHelper::AnyTap());
    screen->QueueTouch(3, TouchPhase::Ended, {5, 5});
    InputSystem::Update();
    EXPECT_FALSE(InputHelper::AnyTap());
}

TEST_F(MenuInputTest, OnScreenControlsDriveAVirtualDeviceAndLetGoWhenDisabled) {
    GameObject& object = GameObject::Create("Controls");
    PointerEventData pointer;
    auto& button = object.AddComponent<OnScreenButtonCustom>();
    // The component is off while its path is set, so that enabling it starts with the path in
    // place.
    button.SetEnabled(false);
    button.m_ControlPath = "<Gamepad>/buttonSouth";
    button.SetEnabled(true);
    ASSERT_NE(button.Control(), nullptr);
    button.OnPointerDown(pointer);
    InputSystem::Update();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(button.Control()->ReadFloat(), 1);
    // Kept before disabling, so the later reads look at the same control whatever the button
    // returns while it is off.
    InputControl* south = button.Control();
    button.SetEnabled(false);
    InputSystem::Update();
    EXPECT_FALSE(button.IsPressed());
    // Disabling the button releases the control; otherwise a finger resting on a hidden button
    // would hold it down.
    EXPECT_EQ(south->ReadFloat(), 0);
    button.OnPointerDown(pointer);  // ignored while disabled
    InputSystem::Update();
    EXPECT_EQ(south->ReadFloat(), 0);

    auto& area = object.AddComponent<OnScreenTriggerEnterExit>();
    area.SetEnabled(false);
    area.m_ControlPath = "<Keyboard>/space";
    area.SetEnabled(true);
    area.OnPointerEnter(pointer);
    InputSystem::Update();
    EXPECT_EQ(area.Control()->ReadFloat(), 1);
    // Contrast with the button above: switching this component off leaves its value at 1, and only
    // the explicit Disable() sets both the value and the control back to 0.
    area.SetEnabled(false);
    EXPECT_EQ(area.value, 1);  // disabling the component keeps the value
    area.SetEnabled(true);
    area.Disable();
    InputSystem::Update();
    EXPECT_EQ(area.value, 0);
    EXPECT_EQ(area.Control()->ReadFloat(), 0);
}

TEST_F(MenuInputTest, TheCustomCompositeScalesTheStickByTheMultiplier) {
    // The composite must be known by name before a set whose binding path mentions it is used.
    CustomComposite::Register();
    auto set = InputActionSet::FromJson(R"json({"name": "Custom", "maps": [{"name": "M",
        "actions": [{"name": "Steer", "type": "Value", "expectedControlType": "Vector2"}],
        "bindings": [
          {"name": "C", "path": "CustomComposite(scaleFactor=2)", "action": "Steer", "isComposite": true},
          {"name": "multiplier", "path": "<Gamepad>/rightTrigger", "action": "Steer", "isPartOfComposite": true},
          {"name": "stick", "path": "<Gamepad>/leftStick", "action": "Steer", "isPartOfComposite": true}]}]})json",
                                        "custom.json");
    ASSERT_NE(set, nullptr);
    Gamepad* pad = InputSystem::AddDevice<Gamepad>(Gamepad::LayoutName);
    InputAction& steer = *set->FindAction("Steer", true);
    steer.Enable();
    InputSystem::QueueValue(pad->LeftStick(), InputValue(Vector2(0, 1)));
    // Both inputs arrive in one update. With the stick at (0, 1), the trigger at 0.5 and a
    // scaleFactor of 2, y is 1 * 0.5 * 2 = 1.
    InputSystem::QueueValue(pad->RightTrigger(), 0.5f);
    InputSystem::Update();
    EXPECT_NEAR(steer.ReadVector2().y, 1, 1e-6f);
    // The text joins the multiplier and the stick with "*" and leaves the scale factor out.
    EXPECT_EQ(steer.BindingDisplayString(0), "Right Trigger*Left Stick");
}

}  // namespace
