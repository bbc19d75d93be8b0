/*
 * Drives the menu set and both players' driving sets with virtual devices and checks the value
 * each action reports. Rows lists which stimulus should give which value. For each row the test
 * connects a fresh desk, enables one set, presses, updates, compares, releases and checks that the
 * action comes to rest. The input system is shared by all of this, so a desk must be connected
 * before its sets are made, and queued input counts only after an update. Actions that performed
 * are collected, and a last pass fails for those without a working row.
 */
#include "engine/input/Gamepad.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touchscreen.h"
#include "game/input/DrivingInput.h"
#include "game/input/MainMenuInput.h"
#include "tests/game/input/WheelFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <string>

namespace {

using namespace Engine;
using namespace Testing;
using Tarvik::MainMenuInput;
using Tarvik::P1Input;
using Tarvik::P2Input;

// The devices of a player's desk: every kind the sets bind.
struct Desk {
    Keyboard* keyboard = nullptr;
    Mouse* mouse = nullptr;
    Gamepad* pad = nullptr;
    Touchscreen* touch = nullptr;
    FanatecSteeringWheelDevice* wheel = nullptr;

    // Resets the shared input system first, so devices and held controls from the previous row do
    // not carry over. The wheel layouts are registered after that reset and before the wheel is
    // added.
    static Desk Connect() {
        InputSystem::Reset();
        SteeringWheelDevice::RegisterLayouts();
        Desk d;
        d.keyboard = InputSystem::AddDevice<Keyboard>(Keyboard::LayoutName);
        d.mouse = InputSystem::AddDevice<Mouse>(Mouse::LayoutName);
        d.pad = InputSystem::AddDevice<Gamepad>(Gamepad::DualShockLayoutName);
        d.touch = InputSystem::AddDevice<Touchscreen>(Touchscreen::LayoutName);
        d.wheel = AddFanatec();
        return d;
    }
};

// One way of driving an action: what to do, and how to let go again.
struct Stimulus {
    // Names the input in failure messages, for example "key w" or "wheel hat 4".
    std::string what;
    std::function<void(Desk&)> press;
    std::function<void(Desk&)> release;
};

// The control is looked up on the desk when the lambda runs, not when the stimulus is built, so
// rows can be made before a desk exists. The key is captured by value because the stimulus
// outlives this call.
Stimulus Key(std::string key) {
    return {"key " + key, [key](Desk& d) { InputSystem::QueueValue(*d.keyboard->Control(key), 1.0f); },
            [key](Desk& d) { InputSystem::QueueValue(*d.keyboard->Control(key), 0.0f); }};
}
// The release sends a zero of the same size as the pressed value: one component for a button or
// trigger, two for a stick.
Stimulus Pad(std::string path, InputValue value = InputValue(1.0f)) {
    return {"pad " + path, [path, value](Desk& d) { InputSystem::QueueValue(*d.pad->Control(path), value); },
            [path, value](Desk& d) {
                InputSystem::QueueValue(*d.pad->Control(path), InputValue::Zero(value.size));
            }};
}
Stimulus MouseOn(std::string path, InputValue value = InputValue(1.0f)) {
    return {"mouse " + path,
            [path, value](Desk& d) { InputSystem::QueueValue(*d.mouse->Control(path), value); },
            [path, value](Desk& d) {
                InputSystem::QueueValue(*d.mouse->Control(path), InputValue::Zero(value.size));
            }};
}
// Without a delta this is a plain tap. With one, Began and Moved are queued together and handled
// by the same update: {100, 100} with {10, 5} moves to {110, 105}. The touch ends at its starting
// point, and all its events share id 1 so that they belong to one finger.
Stimulus Finger(Vector2 at, Vector2 delta = {}) {
    return {"touch",
            [at, delta](Desk& d) {
                d.touch->QueueTouch(1, TouchPhase::Began, at);
                if (delta.Magnitude() > 0)
                    d.touch->QueueTouch(1, TouchPhase::Moved, at + delta, delta);
            },
            [at](Desk& d) { d.touch->QueueTouch(1, TouchPhase::Ended, at); }};
}
// Sends a whole report, not a single control. The edit is applied to a fresh resting report, so
// just the edited part differs from rest, and releasing is simply sending the resting report
// again.
Stimulus Wheel(std::string what, std::function<void(WheelReport&)> edit) {
    return {"wheel " + what,
            [edit](Desk& d) {
                WheelReport report = FanatecReport();
                edit(report);
                InputSystem::QueueState(*d.wheel, report.Bytes());
            },
            [](Desk& d) { InputSystem::QueueState(*d.wheel, FanatecReport().Bytes()); }};
}
Stimulus WheelButton(int n) {
    return Wheel("Button" + std::to_string(n), [n](WheelReport& r) { r.SetButton(n, true); });
}
// The rows use the hat's positions clockwise in eighths of a turn: 0 is up, 2 right, 4 down and 6
// left.
Stimulus WheelHat(int hat) {
    return Wheel("hat " + std::to_string(hat), [hat](WheelReport& r) { r.SetHat(hat); });
}

struct Row {
    const char* set;
    const char* action;
    Stimulus stimulus;
    InputValue expected;  // the action's value once driven
};

// V gives a two-component value and F a single one. Near compares sizes first, so V(1, 0) does not
// match F(1), and the choice in a row also checks the action's value type.
InputValue V(float x, float y) {
    return InputValue(Vector2(x, y));
}
InputValue F(float x) {
    return InputValue(x);
}

// The expected values include each binding's scaling. In the menu, a mouse delta of (10, 5)
// becomes (2, -1): a fifth of the movement, with y flipped. A scroll of 120 becomes -0.12, a
// factor of -0.001, and the two triggers scroll by 0.1 in opposite directions. An action appears
// once for each input that can drive it, so a broken binding is reported by name.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        // Menu set, map "Input".
        {"MainMenuInput", "ViewDelta", MouseOn("delta", V(10, 5)), V(2, -1)},
        {"MainMenuInput", "ViewDelta", Pad("rightStick", V(0.925f, 0)), V(0.6f, 0)},
        {"MainMenuInput", "ViewDelta", Finger({100, 100}, {10, 5}), V(2, -1)},
        {"MainMenuInput", "ScrollDelta", MouseOn("scroll", V(0, 120)), F(-0.12f)},
        {"MainMenuInput", "ScrollDelta", Pad("leftTrigger"), F(0.1f)},
        {"MainMenuInput", "ScrollDelta", Pad("rightTrigger"), F(-0.1f)},
        {"MainMenuInput", "LeftClick", MouseOn("leftButton"), F(1)},
        {"MainMenuInput", "LeftClick", Finger({5, 5}), F(1)},
        {"MainMenuInput", "UpArrow", Key("upArrow"), F(1)},
        {"MainMenuInput", "UpArrow", Pad("dpad/up"), F(1)},
        {"MainMenuInput", "UpArrow", WheelHat(0), F(1)},
        {"MainMenuInput", "DownArrow", Key("downArrow"), F(1)},
        {"MainMenuInput", "DownArrow", Pad("dpad/down"), F(1)},
        {"MainMenuInput", "DownArrow", WheelHat(4), F(1)},
        {"MainMenuInput", "LeftArrow", Key("leftArrow"), F(1)},
        {"MainMenuInput", "LeftArrow", Pad("dpad/left"), F(1)},
        {"MainMenuInput", "LeftArrow", WheelHat(6), F(1)},
        {"MainMenuInput", "RightArrow", Key("rightArrow"), F(1)},
        {"MainMenuInput", "RightArrow", Pad("dpad/right"), F(1)},
        {"MainMenuInput", "RightArrow", WheelHat(2), F(1)},
        {"MainMenuInput", "LeftList", Key("q"), F(1)},
        {"MainMenuInput", "LeftList", Pad("leftShoulder"), F(1)},
        {"MainMenuInput", "LeftList", WheelButton(6), F(1)},
        {"MainMenuInput", "RightList", Key("e"), F(1)},
        {"MainMenuInput", "RightList", Pad("rightShoulder"), F(1)},
        {"MainMenuInput", "RightList", WheelButton(5), F(1)},
        // Map "UI".
        {"MainMenuInput", "Navigate", Pad("dpad/left"), V(-1, 0)},
        {"MainMenuInput", "Navigate", Key("w"), V(0, 1)},
        {"MainMenuInput", "Navigate", Key("downArrow"), V(0, -1)},
        {"MainMenuInput", "Navigate", Key("a"), V(-1, 0)},
        {"MainMenuInput", "Navigate", Key("rightArrow"), V(1, 0)},
        {"MainMenuInput", "Navigate", WheelHat(2), V(1, 0)},
        {"MainMenuInput", "Submit", Key("enter"), F(1)},
        {"MainMenuInput", "Submit", Pad("buttonSouth"), F(1)},
        {"MainMenuInput", "Submit", WheelButton(2), F(1)},
        {"MainMenuInput", "Cancel", Key("escape"), F(1)},
        {"MainMenuInput", "Cancel", Pad("buttonEast"), F(1)},
        {"MainMenuInput", "Cancel", WheelButton(3), F(1)},
        {"MainMenuInput", "Additional", Key("leftCtrl"), F(1)},
        {"MainMenuInput", "Additional", Key("rightCtrl"), F(1)},
        {"MainMenuInput", "Additional", Pad("buttonWest"), F(1)},
        {"MainMenuInput", "Additional", WheelButton(1), F(1)},
        {"MainMenuInput", "Point", MouseOn("position", V(320, 200)), V(320, 200)},
        {"MainMenuInput", "Point", Finger({40, 30}), V(40, 30)},
        {"MainMenuInput", "Click", MouseOn("leftButton"), F(1)},
        {"MainMenuInput", "Click", Finger({40, 30}), F(1)},
        {"MainMenuInput", "ScrollWheel", MouseOn("scroll", V(0, 120)), V(0, 120)},
        {"MainMenuInput", "MiddleClick", MouseOn("middleButton"), F(1)},
        {"MainMenuInput", "RightClick", MouseOn("rightButton"), F(1)},
        // Map "AlwaysEnable".
        {"MainMenuInput", "Pause", Key("escape"), F(1)},
        {"MainMenuInput", "Pause", Pad("start"), F(1)},
        {"MainMenuInput", "Pause", WheelButton(10), F(1)},
        {"MainMenuInput", "ResetScene", Key("f1"), F(1)},
    };
    // The driving sets: each profiled action by every default binding.
    struct Driving {
        // Both players use the same action names, so one entry yields rows for P1Input and
        // P2Input.
        const char* action;
        const char* key1;
        const char* key2;  // nullptr: the empty second slot
        // A path starting with "leftStick/" is not queued as it stands; the loop below turns it
        // into a full push of the whole stick.
        const char* pad;
        std::function<void(WheelReport&)> wheel;
        // The second player has one key per action, on the number pad, and gets no wheel row.
        const char* p2key;
        float wheelValue;
    };
    // The wheel column holds raw report values. A pedal is fully pressed at 0, so SetAclPedal(0)
    // must read as 1. The steering axis runs from 0, full left, to 65535, full right, and each end
    // must give 1 on its own steering action.
    const std::vector<Driving> driving = {
        {"Acceleration", "w", "upArrow", "rightTrigger", [](WheelReport& r) { r.SetAclPedal(0); }, "numpad8",
         1},
        {"BrakeReverse", "s", "downArrow", "leftTrigger", [](WheelReport& r) { r.SetBrakePedal(0); },
         "numpad5", 1},
        {"SteerLeft", "a", "leftArrow", "leftStick/left", [](WheelReport& r) { r.SetWheel(0); }, "numpad4",
         1},
        {"SteerRight", "d", "rightArrow", "leftStick/right", [](WheelReport& r) { r.SetWheel(65535); },
         "numpad6", 1},
        {"HandBrake", "space", nullptr, "buttonEast", [](WheelReport& r) { r.SetButton(3, true); }, "numpad0",
         1},
        {"Boost", "f", "leftAlt", "buttonSouth", [](WheelReport& r) { r.SetButton(2, true); }, "numpadPeriod",
         1},
        {"NextGear", "leftShift", "rightShift", "rightShoulder", [](WheelReport& r) { r.SetButton(5, true); },
         "numpadPlus", 1},
        {"PrevGear", "leftCtrl", "rightCtrl", "leftShoulder", [](WheelReport& r) { r.SetButton(6, true); },
         "numpadMinus", 1},
        {"Lights", "l", nullptr, "leftStickPress", [](WheelReport& r) { r.SetButton(26, true); },
         "numpadMultiply", 1},
        {"LeftTurnSignal", "q", nullptr, "dpad/left", [](WheelReport& r) { r.SetButton(8, true); }, "numpad7",
         1},
        {"RightTurnSignal", "e", nullptr, "dpad/right", [](WheelReport& r) { r.SetButton(7, true); },
         "numpad9", 1},
        {"Alarm", "x", nullptr, "dpad/up", [](WheelReport& r) { r.SetButton(12, true); }, "numpadDivide", 1},
        {"ResetCar", "r", nullptr, "buttonWest", [](WheelReport& r) { r.SetButton(1, true); }, "numpadEnter",
         1},
        {"ChangeView", "c", nullptr, "buttonNorth", [](WheelReport& r) { r.SetButton(4, true); }, "numpad1",
         1},
    };
    // An entry becomes five rows, or six when it has a second key. Acceleration gives w, upArrow,
    // the right trigger and the pedal for the first player, then numpad8 and the right trigger for
    // the second.
    for (const Driving& d : driving) {
        // A stick's half axis reads below 1 until the stick is past its full zone.
        const bool stick = std::string(d.pad).starts_with("leftStick/");
        // "leftStick/left" becomes leftStick pushed to (-1, 0), and the right half becomes (1, 0).
        // Both steering actions still expect +1, since each reports how far the stick is pushed to
        // its own side.
        const InputValue padValue =
            stick ? InputValue(std::string(d.pad).ends_with("left") ? V(-1, 0) : V(1, 0)) : InputValue(1.0f);
        const std::string padPath = stick ? "leftStick" : d.pad;
        rows.push_back({"P1Input", d.action, Key(d.key1), F(1)});
        // The guard is needed because Key takes a std::string, which must not be built from a null
        // pointer.
        if (d.key2 != nullptr)
            rows.push_back({"P1Input", d.action, Key(d.key2), F(1)});
        rows.push_back({"P1Input", d.action, Pad(padPath, padValue), F(1)});
        // The wheel edit is copied into the stimulus, so the row stays usable after the local
        // table is gone.
        rows.push_back({"P1Input", d.action, Wheel(d.action, d.wheel), F(d.wheelValue)});
        rows.push_back({"P2Input", d.action, Key(d.p2key), F(1)});
        rows.push_back({"P2Input", d.action, Pad(padPath, padValue), F(1)});
    }
    // Unlike the menu's ViewDelta, y keeps its sign here: (10, 5) becomes (2, 1).
    rows.push_back({"P1Input", "ViewDelta", MouseOn("delta", V(10, 5)), V(2, 1)});
    // The scale differs between the sets: a stick at 0.925 gives 5 here, 0.6 in the menu and 1 for
    // the second player below.
    rows.push_back({"P1Input", "ViewDelta", Pad("rightStick", V(0, 0.925f)), V(0, 5)});
    rows.push_back({"P1Input", "ViewDelta", WheelHat(4), V(0, -1)});
    rows.push_back({"P1Input", "ViewDelta", WheelHat(6), V(-1, 0)});
    rows.push_back({"P1Input", "ViewDelta", WheelHat(2), V(1, 0)});
    rows.push_back({"P2Input", "ViewDelta", Pad("rightStick", V(0.925f, 0)), V(1, 0)});
    return rows;
}

struct Sets {
    MainMenuInput menu;
    P1Input p1;
    P2Input p2;
    // A name other than the first two falls through to the second player's set, so a misspelt set
    // name in a row is looked up there. The casts give the three branches one common type, which
    // the conditional needs in order to return a reference.
    Tarvik::ActionSetWrapper& Get(const std::string& name) {
        return name == "MainMenuInput" ? static_cast<Tarvik::ActionSetWrapper&>(menu)
               : name == "P1Input"     ? static_cast<Tarvik::ActionSetWrapper&>(p1)
                                       : static_cast<Tarvik::ActionSetWrapper&>(p2);
    }
};

// Values match when they have the same size and no component is off by more than 1e-5, which
// leaves room for rounding in scaled values such as 120 * -0.001.
bool Near(const InputValue& a, const InputValue& b) {
    if (a.size != b.size)
        return false;
    for (int i = 0; i < a.size; i++) {
        if (std::fabs(a.v[i] - b.v[i]) > 1e-5f)
            return false;
    }
    return true;
}

std::string Text(const InputValue& v) {
    return v.size == 1 ? fmt::format("{}", v.v[0]) : fmt::format("({}, {})", v.v[0], v.v[1]);
}

TEST(ActionSetsTest, VirtualKeyboardPadMouseTouchAndWheelReportsDriveEveryAction) {
    std::set<std::string> driven;
    for (const Row& row : Rows()) {
        // A new desk and new sets for each row keep a failed release in one row from affecting the
        // next.
        Desk desk = Desk::Connect();
        Sets sets;
        Tarvik::ActionSetWrapper& set = sets.Get(row.set);
        // Just the set under test is enabled, since the sets share keys: w drives both Navigate in
        // the menu and Acceleration for the first player.
        set.Enable();
        // This update comes before the callback is added, so whatever connecting the devices sets
        // off is not counted as the stimulus.
        InputSystem::Update();
        InputAction& action = *set.FindAction(row.action, true);
        int performed = 0;
        InputValue seen;
        // An action may perform more than once in an update, as a touch that begins and moves can.
        // The count is therefore checked as at least one, and seen keeps the last value.
        action.Performed().Add([&](const InputActionContext& c) {
            performed++;
            seen = c.ReadValue();
        });
        row.stimulus.press(desk);
        InputSystem::Update();
        const std::string where = std::string(row.set) + " " + row.action + " by " + row.stimulus.what;
        EXPECT_GE(performed, 1) << where;
        EXPECT_TRUE(Near(seen, row.expected))
            << where << ": " << Text(seen) << " instead of " << Text(row.expected);
        // Letting go returns the action to rest. (A wheel at rest reads a hair right of centre: raw 32768 of
        // 65535.)
        row.stimulus.release(desk);
        // Two updates pass before the check, so an action has until the second one to come to
        // rest.
        InputSystem::Update();
        InputSystem::Update();
        // Pass-through actions are exempt from having to return to zero.
        if (action.Type() != InputActionType::PassThrough) {
            // The limit has to let the resting wheel through: 32768 / 65535 * 2 - 1 is about
            // 0.000015, well under 0.0001 but not zero.
            EXPECT_LT(action.ReadValue().Magnitude(), 1e-4f) << where;
        }
        // Being listed in a row is not enough; the action must have performed. Several bindings of
        // one action collapse into a single entry.
        if (performed > 0)
            driven.insert(std::string(row.set) + "/" + row.action);
    }
    // Every action of the three sets was driven, except the two that only tracked controllers could.
    Desk::Connect();
    // These sets are made with all five devices connected again, so an action without controls
    // below really has nothing on the desk to bind to.
    Sets sets;
    for (const char* name : {"MainMenuInput", "P1Input", "P2Input"}) {
        for (InputAction* a : sets.Get(name).Actions()) {
            const std::string key = std::string(name) + "/" + a->Name();
            // Instead of being skipped outright, these actions must have no controls. Should one
            // start to bind to a device on the desk, this fails and the action needs a row.
            if (a->Name().starts_with("TrackedDevice")) {
                EXPECT_TRUE(a->Controls().empty()) << key;
                continue;
            }
            // The key has the same "set/action" form as the entries stored above. An action newly
            // added to one of the sets fails here until Rows has a stimulus that drives it.
            EXPECT_TRUE(driven.count(key)) << key << " was never driven";
        }
    }
}

}  // namespace
